// 68000 single-step suite runner: each test's one instruction runs on a CPU
// whose whole 24-bit space is RAM, and the registers, SR, PC and the listed
// RAM bytes are compared with the test's final state.
#include <cstdio>
#include <string>
#include <vector>

#include "cpu/m68000/m68k_debug.h"
#include "cputest/cputest.h"

namespace {

using nlohmann::json;

// Reasons a test is skipped: behaviour this CPU model does not emulate.
const char* const kSkipDataAddressError =
    "address error on a data access (word or long at an odd address): not emulated, data alignment is not checked";
const char* const kSkipProgramAddressError =
    "address error on an odd jump, branch or return target: emulated with the ordinary 6-byte frame, not the "
    "chip's 14-byte frame";
const char* const kSkipPcRelativeAddressError =
    "address error on a PC-relative operand read (d16(PC) or d8(PC,Xn) at an odd address): not emulated, data "
    "alignment is not checked";
const char* const kSkipTrace =
    "trace exception (T bit set before the instruction, the chip reads the trace vector): the T bit is kept but "
    "raises nothing";

// Reasons a comparison is masked: results the 68000 leaves undefined.
const char* const kMaskChk =
    "CHK: Z, V and C (in SR and in the stacked SR), and N when it does not trap, are undefined on the 68000";
const char* const kMaskDivOverflow = "DIVU/DIVS overflow: N and Z are undefined on the 68000";
const char* const kMaskBcd = "ABCD/SBCD/NBCD: N and V are undefined on the 68000";

constexpr uint32_t kSrN = 0x08, kSrZ = 0x04, kSrV = 0x02, kSrC = 0x01;

std::vector<uint8_t>& Ram() {
  static std::vector<uint8_t> ram(0x1000000);
  return ram;
}

bool StartCpu() {
  static bool started = false;
  if (started) return true;
  if (M68kStartFlatRam(Ram().data(), static_cast<uint32_t>(Ram().size())) != 0) return false;
  started = true;
  return true;
}

uint32_t U32(const json& j, const char* key) { return j.at(key).get<uint32_t>(); }

void LoadState(const json& s) {
  static const char* const kD[8] = {"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7"};
  static const char* const kA[7] = {"a0", "a1", "a2", "a3", "a4", "a5", "a6"};
  for (int i = 0; i < 8; ++i) M68kLive.nD[i] = U32(s, kD[i]);
  for (int i = 0; i < 7; ++i) M68kLive.nA[i] = U32(s, kA[i]);
  const uint32_t sr = U32(s, "sr");
  M68kSetSr(sr);
  M68kLive.nSsp = U32(s, "ssp");
  M68kLive.nUsp = U32(s, "usp");
  M68kLive.nA[7] = (sr & 0x2000) ? M68kLive.nSsp : M68kLive.nUsp;
  M68kLive.nPendingIrq = 0;
  M68kLive.nVbr = 0;
  M68kLive.nCpuType = 0;
  // The suite's PC is the prefetch address, two words past the opcode.
  M68kSetFullPc((U32(s, "pc") - 4) & 0xFFFFFF);
  std::vector<uint8_t>& ram = Ram();
  for (const json& cell : s.at("ram")) ram[(cell.at(0).get<uint32_t>() & 0xFFFFFF) ^ 1] = cell.at(1).get<uint8_t>();
}

void ClearRam(const json& s) {
  std::vector<uint8_t>& ram = Ram();
  for (const json& cell : s.at("ram")) ram[(cell.at(0).get<uint32_t>() & 0xFFFFFF) ^ 1] = 0;
}

// Whether the instruction reads its source operand PC-relative: source field
// d16(PC) or d8(PC,Xn), outside the branches (whose low byte is a
// displacement) and the instructions that only take the operand's address.
bool ReadsPcRelative(uint32_t op) {
  const uint32_t ea = op & 0x3F;
  if (ea != 0x3A && ea != 0x3B) return false;
  if ((op & 0xF000) == 0x6000 || (op & 0xF000) == 0x7000) return false;  // Bcc, BRA, BSR; MOVEQ
  if ((op & 0xFF80) == 0x4E80) return false;                            // JSR, JMP
  if ((op & 0xF1C0) == 0x41C0 || (op & 0xFFC0) == 0x4840) return false;  // LEA, PEA
  return true;
}

// Why a test cannot be compared, or nullptr.
const char* SkipReason(const json& t) {
  const bool traced = (U32(t.at("initial"), "sr") & 0x8000) != 0;
  for (const json& tr : t.at("transactions")) {
    const std::string kind = tr.at(0).get<std::string>();
    if (kind == "re" || kind == "we") {
      const uint32_t fc = tr.at(2).get<uint32_t>();
      if (fc != 2 && fc != 6) return kSkipDataAddressError;
      return ReadsPcRelative(t.at("initial").at("prefetch").at(0).get<uint32_t>()) ? kSkipPcRelativeAddressError
                                                                                  : kSkipProgramAddressError;
    }
    // A supervisor data read of vector 9 (address 0x24) is the trace exception.
    if (traced && kind == "r" && tr.at(2).get<uint32_t>() == 5 && (tr.at(3).get<uint32_t>() & 0xFFFFFC) == 0x24)
      return kSkipTrace;
  }
  return nullptr;
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find(".json");
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool HasWrites(const json& t) {
  for (const json& tr : t.at("transactions"))
    if (tr.at(0).get<std::string>() == "w") return true;
  return false;
}

// What is not compared for one test: SR bits, and bits of one RAM byte (the
// low byte of a stacked SR).
struct Masks {
  uint32_t sr = 0;
  uint32_t ramAddress = 0;
  uint32_t ramBits = 0;
  const char* reason = nullptr;
};

Masks MasksFor(const std::string& file, const json& t) {
  Masks m;
  if (StartsWith(file, "CHK")) {
    m.reason = kMaskChk;
    m.sr = kSrZ | kSrV | kSrC;
    if (HasWrites(t)) {
      // Trapped: the flags are in the frame's SR word at the new stack top.
      m.ramAddress = (U32(t.at("final"), "ssp") + 1) & 0xFFFFFF;
      m.ramBits = kSrZ | kSrV | kSrC;
    } else {
      m.sr |= kSrN;  // N is defined only when CHK traps
    }
    return m;
  }
  if (StartsWith(file, "ABCD") || StartsWith(file, "SBCD") || StartsWith(file, "NBCD")) {
    m.reason = kMaskBcd;
    m.sr = kSrN | kSrV;
    return m;
  }
  if (StartsWith(file, "DIVU") || StartsWith(file, "DIVS")) {
    if (U32(t.at("final"), "sr") & kSrV) {
      m.reason = kMaskDivOverflow;
      m.sr = kSrN | kSrZ;
    }
  }
  return m;
}

struct Diff {
  std::vector<std::string> lines;
  void Check(const char* what, uint32_t got, uint32_t want) {
    if (got != want) {
      char buf[128];
      std::snprintf(buf, sizeof buf, "%s: got 0x%08X, want 0x%08X", what, got, want);
      lines.emplace_back(buf);
    }
  }
};

Diff Compare(const json& f, const Masks& m) {
  const uint32_t srMask = m.sr;
  static const char* const kD[8] = {"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7"};
  static const char* const kA[7] = {"a0", "a1", "a2", "a3", "a4", "a5", "a6"};
  Diff d;
  for (int i = 0; i < 8; ++i) d.Check(kD[i], M68kLive.nD[i], U32(f, kD[i]));
  for (int i = 0; i < 7; ++i) d.Check(kA[i], M68kLive.nA[i], U32(f, kA[i]));
  d.Check("usp", M68kLive.nUsp, U32(f, "usp"));
  d.Check("ssp", M68kLive.nSsp, U32(f, "ssp"));
  d.Check("sr", M68kGetSr() & ~srMask, U32(f, "sr") & ~srMask);
  // The suite's PC is two words ahead of the next opcode, except while STOP
  // waits: then the chip has not fetched past STOP's operand.
  const uint32_t ahead = (M68kLive.nPendingIrq & 0x80) ? 0 : 4;
  d.Check("pc", (M68kLive.nPc + ahead) & 0xFFFFFF, U32(f, "pc") & 0xFFFFFF);
  const std::vector<uint8_t>& ram = Ram();
  for (const json& cell : f.at("ram")) {
    const uint32_t a = cell.at(0).get<uint32_t>() & 0xFFFFFF;
    char what[32];
    std::snprintf(what, sizeof what, "ram[0x%06X]", a);
    const uint32_t keep = (m.ramBits && a == m.ramAddress) ? ~m.ramBits : ~0u;
    d.Check(what, ram[a ^ 1] & keep, cell.at(1).get<uint32_t>() & keep);
  }
  return d;
}

void RunFile(const std::string& path, const cputest::Options& opt, cputest::Tally& total) {
  cputest::Tally tally;
  json tests;
  try {
    tests = cputest::LoadJsonFile(path);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), e.what());
    ++tally.failed;
    cputest::PrintFileLine(path, tally);
    total.Add(tally);
    return;
  }
  const std::string file = BaseName(path);
  int shown = 0;
  for (const json& t : tests) {
    if (const char* why = SkipReason(t)) {
      tally.Skip(why);
      continue;
    }
    const json& in = t.at("initial");
    const json& out = t.at("final");
    LoadState(in);
    nM68000CyclesLeft = 0;
    M68kStep();
    const Masks masks = MasksFor(file, t);
    const Diff d = Compare(out, masks);
    if (d.lines.empty()) {
      ++tally.passed;
      if (masks.reason) tally.Mask(masks.reason);
    } else {
      ++tally.failed;
      if (opt.verbose && shown < opt.maxShownFailures) {
        ++shown;
        std::printf("  FAIL %s\n", t.at("name").get<std::string>().c_str());
        for (const std::string& l : d.lines) std::printf("    %s\n", l.c_str());
      }
    }
    ClearRam(in);
    ClearRam(out);
  }
  cputest::PrintFileLine(path, tally);
  total.Add(tally);
}

}  // namespace

int CputestM68000(const std::vector<std::string>& args, const cputest::Options& opt) {
  if (!StartCpu()) {
    std::fprintf(stderr, "cputest: cannot start the 68000\n");
    return 2;
  }
  cputest::Tally total;
  for (const std::string& path : cputest::ExpandPaths(args)) RunFile(path, opt, total);
  return cputest::PrintSummary(total);
}

void CputestM68000Help() {
  std::printf("\nm68000: tests skipped (behaviour this 68000 model does not emulate):\n");
  for (const char* r : {kSkipDataAddressError, kSkipPcRelativeAddressError, kSkipProgramAddressError, kSkipTrace}) std::printf("  - %s\n", r);
  std::printf("m68000: comparisons masked (results the 68000 leaves undefined):\n");
  for (const char* r : {kMaskChk, kMaskDivOverflow, kMaskBcd}) std::printf("  - %s\n", r);
  std::printf("m68000: cycle counts and bus order are not compared.\n");
}
