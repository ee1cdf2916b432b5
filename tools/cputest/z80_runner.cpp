// Z80 runners of cputest: the single-step suite (cputest z80) and CP/M
// exercisers such as ZEXDOC (cputest zex).
//
// Single step: every test's initial state goes into the register block and a
// flat 64 KB RAM mapped for reads, writes and fetches; one instruction runs
// (Z80DebugStep); registers, RAM, port accesses and the cycle count are compared
// with the test's final state. The comparisons this core makes differently by
// design are masked, each with its reason (see CputestZ80Help).
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cpu/z80/z80.h"
#include "cpu/z80/z80_debug.h"
#include "cputest/cputest.h"

namespace {

// ---------------------------------------------------------------------------
// Masks: what the core models differently from the suite, by design.

const char* const kReasonUndoc53 = "undocumented F bits 5 and 3: cleared or computed by the core's own rule";
const char* const kReasonBlockIo = "block I/O P/V, H and C: the core's rule (P/V 0 per pass, 1 after the last; H and C from C +/- 1)";
const char* const kReasonBlockRepeat = "repeating block move or compare: F bits 5 and 3, which the chip takes from PC while repeating";
const char* const kReasonAluImm = "ALU with an immediate operand charges 8 cycles";
const char* const kReasonIndexBit = "DD CB / FD CB BIT charges 16 after the prefix steps (24 in all)";
const char* const kReasonIndexCbR = "DD CB / FD CB advances R by 3 (prefix, step and handler)";
const char* const kReasonHaltPc = "HALT keeps PC on the HALT opcode (the suite moves it past)";
const char* const kReasonHaltBudget = "HALT takes the rest of the budget at once ((budget AND 3) - 4 after a prefix's charge)";
const char* const kReasonBlockR = "a repeating block pass advances R by 3";
const char* const kReasonEi = "EI: the next instruction runs in the same step (a NOP placed after it)";
const char* const kReasonMemptr = "MEMPTR (wz) is not modelled";
const char* const kReasonQ = "Q and the LD A,I/R latch (q, p) are not modelled";

// The defaults compare everything exactly, and a null reason means that mask is not in use. Flag
// bits outside nFlagMask are dropped from the comparison, while nCycleExtra and nRExtra are added
// to the wanted values, so the core is still held to an exact number there.
struct Masks {
  uint8_t nFlagMask = 0xFF;  // F bits compared
  const char* szFlagReason = nullptr;
  int nCycleExtra = 0;  // the core's charge minus the suite's
  const char* szCycleReason = nullptr;
  int nRExtra = 0;
  const char* szRReason = nullptr;
  bool bHalt = false;
  bool bEi = false;
};

// Classifies the instruction at pc by its bytes.
Masks Classify(const uint8_t* ram, uint16_t pc, const KobzContext& in) {
  // Judges from the registers and RAM as they stand before the step. RunOne must therefore call it
  // first: the instruction may change BC, HL or even its own bytes.
  Masks m;
  // The cast wraps the address, so an opcode at 0xFFFF finds its next byte at 0x0000.
  auto at = [&](int k) { return ram[static_cast<uint16_t>(pc + k)]; };
  uint8_t op = at(0);
  int idx = 0;
  // One index prefix is skipped. A second DD or FD, or an ED after it, stays in op and reaches the
  // default case of the switch, with no mask.
  if (op == 0xDD || op == 0xFD) {
    idx = 1;
    op = at(1);
  }
  if (op == 0xCB) {
    // With an index prefix the displacement comes before the last opcode byte: DD CB 05 46 has
    // 0x46 at pc+3, while plain CB 46 has it at pc+1. Here 0x46 >> 6 is 1, which is BIT.
    const uint8_t cb = idx ? at(3) : at(idx + 1);
    if (idx) {
      m.nRExtra = 1;
      m.szRReason = kReasonIndexCbR;
      if ((cb >> 6) == 1) {
        m.nCycleExtra = 4;
        m.szCycleReason = kReasonIndexBit;
      }
    }
    // RES and SET (2 and 3) leave the flags alone, so F stays fully compared for them.
    if ((cb >> 6) <= 1) {  // rotates, shifts and BIT
      m.nFlagMask = static_cast<uint8_t>(~0x28);
      m.szFlagReason = kReasonUndoc53;
    }
    return m;
  }
  if (op == 0xED && !idx) {
    const uint8_t ed = at(1);
    // Matches A0-A3, A8-AB, B0-B3 and B8-BB. The low three bits give the kind: 0 load, 1 compare,
    // 2 input, 3 output.
    const bool block = ed >= 0xA0 && ed <= 0xBB && (ed & 7) <= 3;
    if (block) {
      if ((ed & 7) >= 2) {
        // Leaves 0xC2, so S, Z and N are still compared for block I/O.
        m.nFlagMask = static_cast<uint8_t>(~(0x28 | 0x04 | 0x10 | 0x01));
        m.szFlagReason = kReasonBlockIo;
      }
      // From 0xB0 on these are the repeating forms. Whether this pass repeats is worked out from
      // the initial state, since the last pass behaves like the plain instruction and needs no R
      // or repeat mask.
      if (ed >= 0xB0) {
        const uint16_t bc = static_cast<uint16_t>(in.nC | (in.nB << 8));
        const uint8_t v = ram[static_cast<uint16_t>(in.nL | (in.nH << 8))];
        bool repeats;
        // The counter is decremented before it is tested, so 1 is the last pass, while 0 wraps to
        // 0xFFFF and goes on. A compare also stops when the byte at HL equals A, and block I/O
        // counts in B alone.
        if ((ed & 7) == 0) repeats = bc != 1;
        else if ((ed & 7) == 1) repeats = bc != 1 && v != in.nA;
        else repeats = in.nB != 1;
        if (repeats) {
          m.nRExtra = 1;
          m.szRReason = kReasonBlockR;
          // Block I/O has already set a wider mask that includes bits 5 and 3, and it must not be
          // narrowed here.
          if (!m.szFlagReason) {
            m.nFlagMask = static_cast<uint8_t>(~0x28);
            m.szFlagReason = kReasonBlockRepeat;
          }
        }
      }
      return m;
    }
    if ((ed & 0xC7) == 0x40 || ed == 0x67 || ed == 0x6F) {  // IN r,(C), RRD, RLD
      m.nFlagMask = static_cast<uint8_t>(~0x28);
      m.szFlagReason = kReasonUndoc53;
    }
    return m;
  }
  // Also reached after an index prefix, with op taken from the second byte, so prefixed forms get
  // the same masks. The first group is the rotates of A, SCF and CCF. The second is the immediate
  // ALU group, where the suite's 7 cycles become 8.
  switch (op) {
    case 0x07: case 0x0F: case 0x17: case 0x1F: case 0x37: case 0x3F:
      m.nFlagMask = static_cast<uint8_t>(~0x28);
      m.szFlagReason = kReasonUndoc53;
      break;
    case 0xC6: case 0xCE: case 0xD6: case 0xDE: case 0xE6: case 0xEE: case 0xF6: case 0xFE:
      m.nCycleExtra = 1;
      m.szCycleReason = kReasonAluImm;
      break;
    default:
      break;
  }
  m.bHalt = op == 0x76;
  m.bEi = op == 0xFB;
  return m;
}

// ---------------------------------------------------------------------------
// The test bus: a flat RAM and a port log.

uint8_t gRam[0x10000];
// Lets RunOne test all of RAM with one memcmp and scan byte by byte only when something was left
// over.
const uint8_t kZeros[0x10000] = {};

struct PortAccess {
  uint16_t nPort;
  uint8_t nValue;
  char cKind;  // 'r' or 'w'
};
std::vector<PortAccess> gPortsGiven;  // the suite's list; 'r' values feed IN
std::vector<PortAccess> gPortsSeen;
// Index of the next entry of gPortsGiven that TestIn looks at. RunOne sets it back to 0 for each
// test.
std::size_t gNextIn = 0;

// Feeds IN from the suite's list, passing over writes: with a write at 0 and a read at 1, the
// first IN takes entry 1 and leaves gNextIn at 2. Once the reads run out it returns 0xFF, and the
// extra access is still logged, so the count check in RunOne reports it.
uint8_t TestIn(uint16_t nPort) {
  uint8_t v = 0xFF;
  while (gNextIn < gPortsGiven.size() && gPortsGiven[gNextIn].cKind != 'r') ++gNextIn;
  if (gNextIn < gPortsGiven.size()) v = gPortsGiven[gNextIn++].nValue;
  gPortsSeen.push_back({nPort, v, 'r'});
  return v;
}
void TestOut(uint16_t nPort, uint8_t nValue) { gPortsSeen.push_back({nPort, nValue, 'w'}); }

// Done once for a whole run: the tests change only the contents of gRam, not the mapping.
void SetupBus() { Z80DebugMapFlatRam(gRam, nullptr, nullptr, TestIn, TestOut); }

// A missing key or a value of the wrong type throws, which CputestZ80 turns into a "malformed
// test" failure. Fields not set here stay 0.
KobzContext StateFromJson(const nlohmann::json& j) {
  KobzContext c{};
  auto u8 = [&](const char* k) { return static_cast<uint8_t>(j.at(k).get<unsigned>()); };
  auto u16 = [&](const char* k) { return static_cast<uint16_t>(j.at(k).get<unsigned>()); };
  c.nA = u8("a");
  c.nF = u8("f");
  c.nB = u8("b");
  c.nC = u8("c");
  c.nD = u8("d");
  c.nE = u8("e");
  c.nH = u8("h");
  c.nL = u8("l");
  c.nIX = u16("ix");
  c.nIY = u16("iy");
  c.nPC = u16("pc");
  c.nSP = u16("sp");
  c.nAF2 = u16("af_");
  c.nBC2 = u16("bc_");
  c.nDE2 = u16("de_");
  c.nHL2 = u16("hl_");
  c.nR = u8("r");
  c.nI = u8("i");
  c.nIFF1 = u8("iff1");
  c.nIFF2 = u8("iff2");
  c.nIM = u16("im");
  return c;
}

// szWhy holds the first difference only. CputestZ80 counts the masks only when the test passed.
struct Outcome {
  bool bPass = true;
  std::string szWhy;
  std::vector<const char*> masks;
};

// Later differences are ignored, so the order of the checks in RunOne decides which one is
// reported: registers, cycles, RAM, then ports.
void Differ(Outcome& o, const std::string& what, unsigned got, unsigned want) {
  if (!o.bPass) return;
  o.bPass = false;
  char buf[128];
  std::snprintf(buf, sizeof buf, "%s: got 0x%X, expected 0x%X", what.c_str(), got, want);
  o.szWhy = buf;
}

// Expects gRam to be all zero on entry and leaves it so on a normal return, which is what makes
// the stray write check work. If it throws, the caller has to clear the RAM.
Outcome RunOne(const nlohmann::json& t) {
  Outcome o;
  const auto& ini = t.at("initial");
  const auto& fin = t.at("final");

  for (const auto& e : ini.at("ram")) gRam[e[0].get<unsigned>() & 0xFFFF] = static_cast<uint8_t>(e[1].get<unsigned>());
  gPortsGiven.clear();
  gPortsSeen.clear();
  gNextIn = 0;
  // A test without "ports" expects no access at all, because the list was emptied above.
  if (t.contains("ports")) {
    for (const auto& p : t.at("ports")) {
      gPortsGiven.push_back({static_cast<uint16_t>(p[0].get<unsigned>()), static_cast<uint8_t>(p[1].get<unsigned>()),
                             p[2].get<std::string>()[0]});
    }
  }

  const KobzContext in = StateFromJson(ini);
  KobzContext want = StateFromJson(fin);
  // Must stay before the step, while gRam still holds the initial bytes.
  const Masks m = Classify(gRam, in.nPC, in);

  Z80DebugSetState(in);
  nZ80IrqData = -1;
  const int cycles = Z80DebugStep();
  const KobzContext got = Z80DebugGetState();

  // The suite lists one entry per cycle, so the length of the list is the expected count.
  int wantCycles = static_cast<int>(t.at("cycles").size());
  if (m.bHalt) {
    // The core stays on the HALT opcode; the suite has moved past it.
    want.nPC = static_cast<uint16_t>(want.nPC - 1);
    // Counted only when the core did stay on the opcode. Any other PC fails in the register table
    // below.
    if (got.nPC == want.nPC) o.masks.push_back(kReasonHaltPc);
    if (cycles != wantCycles) o.masks.push_back(kReasonHaltBudget);
    // Takes the core's own count as the wanted one, so the cycle check below cannot fail for HALT.
    wantCycles = cycles;
  }
  if (m.bEi) {
    // The byte after EI is 0 in the test RAM: a NOP runs with it.
    want.nPC = static_cast<uint16_t>(want.nPC + 1);
    // R counts in its low seven bits and keeps bit 7: 0x7F becomes 0x00 and 0xFF becomes 0x80.
    want.nR = static_cast<uint8_t>((want.nR & 0x80) | ((want.nR + 1) & 0x7F));
    wantCycles += 4;
    o.masks.push_back(kReasonEi);
  }
  if (m.szRReason) {
    want.nR = static_cast<uint8_t>((want.nR & 0x80) | ((want.nR + m.nRExtra) & 0x7F));
    o.masks.push_back(m.szRReason);
  }
  if (m.szCycleReason) {
    wantCycles += m.nCycleExtra;
    o.masks.push_back(m.szCycleReason);
  }
  // Counted only when a masked bit really differs, unlike the R and cycle masks, which count
  // whenever they adjust the wanted value.
  if (m.szFlagReason && ((got.nF ^ want.nF) & ~m.nFlagMask)) o.masks.push_back(m.szFlagReason);
  // The core has no such registers to compare, so a test in which they change is only counted, not
  // failed.
  if (fin.at("wz") != ini.at("wz")) o.masks.push_back(kReasonMemptr);
  if (fin.at("q") != ini.at("q") || fin.at("p") != ini.at("p")) o.masks.push_back(kReasonQ);

  if (got.nA != want.nA) Differ(o, "a", got.nA, want.nA);
  // The mask decides whether F fails, but the message shows both whole bytes, so masked bits may
  // differ in it too.
  if ((got.nF ^ want.nF) & m.nFlagMask) Differ(o, "f", got.nF, want.nF);
  const struct {
    const char* name;
    unsigned got, want;
  } regs[] = {{"b", got.nB, want.nB},       {"c", got.nC, want.nC},       {"d", got.nD, want.nD},
              {"e", got.nE, want.nE},       {"h", got.nH, want.nH},       {"l", got.nL, want.nL},
              {"ix", got.nIX, want.nIX},    {"iy", got.nIY, want.nIY},    {"pc", got.nPC, want.nPC},
              {"sp", got.nSP, want.nSP},    {"af_", got.nAF2, want.nAF2}, {"bc_", got.nBC2, want.nBC2},
              {"de_", got.nDE2, want.nDE2}, {"hl_", got.nHL2, want.nHL2}, {"i", got.nI, want.nI},
              {"r", got.nR, want.nR},       {"iff1", got.nIFF1, want.nIFF1}, {"iff2", got.nIFF2, want.nIFF2},
              {"im", got.nIM, want.nIM}};
  for (const auto& r : regs) {
    if (r.got != r.want) Differ(o, r.name, r.got, r.want);
  }
  if (cycles != wantCycles) Differ(o, "cycles", static_cast<unsigned>(cycles), static_cast<unsigned>(wantCycles));

  // RAM: every listed byte, then nothing else changed.
  for (const auto& e : fin.at("ram")) {
    const unsigned a = e[0].get<unsigned>() & 0xFFFF;
    const unsigned v = e[1].get<unsigned>();
    if (gRam[a] != v) Differ(o, "ram[" + std::to_string(a) + "]", gRam[a], v);
  }
  // Must come after the listed bytes are compared. With the addresses of both lists cleared,
  // anything still set in gRam was written where the test names no byte.
  for (const auto& e : fin.at("ram")) gRam[e[0].get<unsigned>() & 0xFFFF] = 0;
  for (const auto& e : ini.at("ram")) gRam[e[0].get<unsigned>() & 0xFFFF] = 0;
  if (std::memcmp(gRam, kZeros, sizeof gRam) != 0) {
    for (unsigned a = 0; a < 0x10000; ++a) {
      if (gRam[a]) {
        Differ(o, "stray write ram[" + std::to_string(a) + "]", gRam[a], 0);
        // Clears the byte even when an earlier difference is already recorded, since the next test
        // needs empty RAM.
        gRam[a] = 0;
      }
    }
  }

  if (gPortsSeen.size() != gPortsGiven.size()) {
    Differ(o, "port accesses", static_cast<unsigned>(gPortsSeen.size()), static_cast<unsigned>(gPortsGiven.size()));
  }
  // Accesses are matched by position, so their order counts too. When the counts differ, only the
  // common part is walked.
  for (std::size_t i = 0; i < gPortsSeen.size() && i < gPortsGiven.size(); ++i) {
    const auto& s = gPortsSeen[i];
    const auto& g = gPortsGiven[i];
    if (s.cKind != g.cKind) Differ(o, "port access kind", static_cast<unsigned>(s.cKind), static_cast<unsigned>(g.cKind));
    if (s.nPort != g.nPort) Differ(o, "port", s.nPort, g.nPort);
    if (s.nValue != g.nValue) Differ(o, "port value", s.nValue, g.nValue);
  }
  return o;
}

// ---------------------------------------------------------------------------
// CP/M stand-in for the exercisers.

constexpr uint16_t kBdosEntry = 0xFE00;
constexpr uint8_t kBdosPort = 0x00;
// Copy of all console output, which CputestZex splits into lines after the run to count the
// results.
std::string gConsole;

void ConsolePut(char c) {
  std::fputc(c, stdout);
  gConsole.push_back(c);
}

// BDOS through OUT (0),A at the BDOS entry: C = 2 prints E, C = 9 prints the
// '$'-terminated string at DE.
void BdosOut(uint16_t nPort, uint8_t) {
  // OUT (n),A puts A on the upper half of the port address, so only the low byte identifies the
  // port.
  if ((nPort & 0xFF) != kBdosPort) return;
  const uint16_t nFunction = Z80DebugGet(Z80Reg::C);
  // Other functions print nothing and simply return to the program through the RET after the OUT.
  if (nFunction == 2) {
    ConsolePut(static_cast<char>(Z80DebugGet(Z80Reg::E)));
  } else if (nFunction == 9) {
    uint16_t a = Z80DebugGet(Z80Reg::DE);
    // The count ends the loop after 64 KB if no '$' is found, as the 16-bit address would
    // otherwise wrap for ever.
    for (int n = 0; n < 0x10000 && gRam[a] != '$'; ++n, ++a) ConsolePut(static_cast<char>(gRam[a]));
  }
  // Flushed on each call so that the output of a long run appears as it is made.
  std::fflush(stdout);
}

}  // namespace

void CputestZ80Help() {
  std::printf(
      "\ncputest z80: registers (main and alternate sets, IX, IY, SP, PC, I, R, IFF1, IFF2, IM),\n"
      "RAM, port accesses and cycles are compared. Masked, and counted when they apply:\n");
  // These are the same strings that the tally counts by. A new reason has to be added to this list
  // by hand to show up in the help.
  for (const char* r : {kReasonUndoc53, kReasonBlockIo, kReasonBlockRepeat, kReasonAluImm, kReasonIndexBit,
                        kReasonIndexCbR, kReasonHaltPc, kReasonHaltBudget, kReasonBlockR, kReasonEi, kReasonMemptr, kReasonQ}) {
    std::printf("  - %s\n", r);
  }
  std::printf(
      "\ncputest zex FILE.com: runs a CP/M exerciser (loaded at 0x100; BDOS functions 2 and 9;\n"
      "JP 0 ends it), prints its output and counts its OK and ERROR lines.\n");
}

int CputestZ80(const std::vector<std::string>& args, const cputest::Options& opt) {
  const std::vector<std::string> files = cputest::ExpandPaths(args);
  cputest::Tally total;
  SetupBus();
  // RunOne relies on starting with empty RAM.
  std::memset(gRam, 0, sizeof gRam);
  for (const auto& path : files) {
    cputest::Tally t;
    nlohmann::json tests;
    try {
      tests = cputest::LoadJsonFile(path);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "cputest: %s\n", e.what());
      // An unreadable file counts as one failed test, so the exit code shows it, and the run goes
      // on with the next file.
      ++t.failed;
      cputest::PrintFileLine(path, t);
      total.Add(t);
      continue;
    }
    int shown = 0;
    for (const auto& test : tests) {
      Outcome o;
      try {
        o = RunOne(test);
      } catch (const std::exception& e) {
        o.bPass = false;
        o.szWhy = std::string("malformed test: ") + e.what();
        // The test may have thrown halfway, with its bytes still in RAM, and they would look like
        // stray writes in the next one.
        std::memset(gRam, 0, sizeof gRam);
      }
      if (o.bPass) {
        ++t.passed;
        for (const char* r : o.masks) t.Mask(r);
      } else {
        ++t.failed;
        // The limit applies per file, as shown starts at 0 for each. Failures beyond it are
        // counted but not printed.
        if (opt.verbose && shown < opt.maxShownFailures) {
          ++shown;
          std::printf("  %s: %s\n", test.value("name", std::string("?")).c_str(), o.szWhy.c_str());
        }
      }
    }
    cputest::PrintFileLine(path, t);
    total.Add(t);
  }
  return cputest::PrintSummary(total);
}

// Runs the program until it rests on the HALT at 0, then judges it only by the text it printed.
int CputestZex(const std::vector<std::string>& args, const cputest::Options&) {
  if (args.size() != 1) {
    std::fprintf(stderr, "cputest: zex takes one FILE.com\n");
    return 2;
  }
  std::ifstream f(args[0], std::ios::binary);
  if (!f) {
    std::fprintf(stderr, "cputest: cannot open %s\n", args[0].c_str());
    return 2;
  }
  const std::vector<uint8_t> program((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The program may fill 0x100 up to just below the BDOS entry: 0xFE00 - 0x100 = 0xFD00, or 64768
  // bytes.
  if (program.empty() || program.size() > kBdosEntry - 0x100) {
    std::fprintf(stderr, "cputest: %s is empty or too large for the CP/M stand-in\n", args[0].c_str());
    return 2;
  }

  std::memset(gRam, 0, sizeof gRam);
  std::memcpy(gRam + 0x100, program.data(), program.size());
  // The run loop ends when it finds PC at 0 with this byte still in place, which works because the
  // core keeps PC on a HALT.
  gRam[0x0000] = 0x76;  // warm boot: JP 0 ends on this HALT
  gRam[0x0005] = 0xC3;  // JP to the BDOS entry; the word at 6 is also the stack top
  // Low byte first, so address 5 holds C3 00 FE, a jump to 0xFE00.
  gRam[0x0006] = kBdosEntry & 0xFF;
  gRam[0x0007] = kBdosEntry >> 8;
  gRam[kBdosEntry] = 0xD3;  // OUT (0),A
  gRam[kBdosEntry + 1] = kBdosPort;
  gRam[kBdosEntry + 2] = 0xC9;  // RET

  Z80DebugMapFlatRam(gRam, nullptr, nullptr, nullptr, BdosOut);
  Z80Reset();
  // Set after the reset, which puts a Z80's PC at 0. The other way round the start address would
  // be lost.
  Z80DebugSet(Z80Reg::PC, 0x100);
  gConsole.clear();

  while (!(Z80DebugGet(Z80Reg::PC) == 0 && gRam[0] == 0x76)) Z80Run(10'000'000);
  std::printf("\n");

  long passed = 0, failed = 0;
  std::size_t start = 0;
  while (start < gConsole.size()) {
    std::size_t end = gConsole.find('\n', start);
    // A last line without a newline is still counted.
    if (end == std::string::npos) end = gConsole.size();
    std::string line = gConsole.substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    // ERROR is looked for first and anywhere in the line, while OK must end it once trailing CRs
    // and spaces are stripped.
    if (line.find("ERROR") != std::string::npos) ++failed;
    else if (line.size() >= 2 && line.ends_with("OK")) ++passed;
    start = end + 1;
  }
  const bool complete = gConsole.find("Tests complete") != std::string::npos;
  // A program that jumps to 0 early would otherwise pass on the lines it did print.
  if (!complete) {
    std::printf("the exerciser did not report 'Tests complete'\n");
    ++failed;
  }
  std::printf("%ld passed, %ld failed\n", passed, failed);
  std::fflush(stdout);
  // At least one OK line is required, so a run that reports no results does not succeed.
  return failed == 0 && passed > 0 ? 0 : 1;
}
