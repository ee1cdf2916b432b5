// The dialogs in a real window: an X server of the test's own (Xvfb), an SDL
// window with Mesa's OpenGL, Dear ImGui drawing through its OpenGL back-end.
// Each dialog is opened by the function its menu command calls, shown for a
// few frames, photographed beside the test output and closed as the user
// closes it; the tests then check what the settings and bindings became.
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/emu.h"
#include "interface/media/aud_output.h"
#include "interface/media/media_shell.h"
#include "interface/media/vid_layer.h"
#include "interface/shell/app_config.h"
#include "interface/shell/app_fixture.h"
#include "interface/shell/app_start.h"
#include "interface/shell/bind.h"
#include "interface/shell/bind_lines.h"
#include "interface/shell/key_capture.h"
#include "interface/shell/map_inputs.h"
#include "interface/shell/png_write.h"
#include "interface/shell/rom_check.h"
#include "interface/shell/rom_scan.h"
#include "interface/shell/shell_fixture.h"
#include "interface/shell/shots.h"
#include "interface/ui/dialogs.h"
#include "interface/ui/gamesel_dlg.h"
#include "interface/ui/rom_paths_dlg.h"
#include "interface/ui/rom_scan_dlg.h"
#include "interface/ui/settings_dlg.h"
#include "interface/ui/tool_dialogs.h"
#include "interface/ui/ui_frame.h"
#include "interface/ui/ui_texture.h"
#include "support/display_leaks.h"
#include "support/test_drivers.h"
#include "support/xvfb.h"

namespace {

// The few GL calls the test makes itself, looked up through SDL.
using GlReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
using GlGenTextures = void (*)(int, unsigned*);
using GlBindTexture = void (*)(unsigned, unsigned);
using GlTexImage2D = void (*)(unsigned, int, int, int, int, int, unsigned, unsigned, const void*);
using GlTexParameteri = void (*)(unsigned, unsigned, int);
using GlDeleteTextures = void (*)(int, const unsigned*);
using GlPixelStorei = void (*)(unsigned, int);
using GlClear = void (*)(unsigned);
using GlClearColor = void (*)(float, float, float, float);
using GlViewport = void (*)(int, int, int, int);
// The values of the OpenGL enums used below, under local names, because no GL header is included.
constexpr unsigned kRgb = 0x1907, kUnsignedByte = 0x1401, kTexture2D = 0x0DE1, kMinFilter = 0x2801,
                   kMagFilter = 0x2800, kNearest = 0x2600, kUnpackAlignment = 0x0CF5, kPackAlignment = 0x0D05,
                   kColourBit = 0x4000;

// The order of these members must match the initialiser list in Window's constructor, which fills
// them by position. Several share similar signatures only by chance, so the order there deserves
// care.
struct Gl {
  GlReadPixels readPixels;
  GlGenTextures genTextures;
  GlBindTexture bindTexture;
  GlTexImage2D texImage2D;
  GlTexParameteri texParameteri;
  GlDeleteTextures deleteTextures;
  GlPixelStorei pixelStorei;
  GlClear clear;
  GlClearColor clearColor;
  GlViewport viewport;
};
// All pointers are null until the window has been made, so nothing may draw or make a texture
// before Window::Get has succeeded.
Gl gl{};

// SDL needs a current GL context for this lookup to be of use, so it is called after
// SDL_GL_MakeCurrent. T must match the real signature of the function, as the cast checks nothing.
template <typename T>
T Proc(const char* name) {
  return reinterpret_cast<T>(SDL_GL_GetProcAddress(name));
}

// Takes tightly packed RGB rows, top row first as Dear ImGui shows them, and returns the GL name
// carried in an ImTextureID, the form its OpenGL back-end expects. The caller releases it through
// FreeTexture.
ImTextureID MakeTexture(const uint8_t* rgb, int w, int h) {
  unsigned t = 0;
  gl.genTextures(1, &t);
  gl.bindTexture(kTexture2D, t);
  // GL's default minifying filter wants mipmaps, and none are supplied here. Without this setting
  // the texture would be incomplete and would not show the picture.
  gl.texParameteri(kTexture2D, kMinFilter, kNearest);
  gl.texParameteri(kTexture2D, kMagFilter, kNearest);
  // Rows are w * 3 bytes without padding. At GL's default alignment of 4, a picture 161 pixels
  // wide would be read at 484 bytes a row instead of 483 and come out slanted.
  gl.pixelStorei(kUnpackAlignment, 1);
  gl.texImage2D(kTexture2D, 0, static_cast<int>(kRgb), w, h, 0, kRgb, kUnsignedByte, rgb);
  return reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(t));
}

void FreeTexture(ImTextureID id) {
  const auto t = static_cast<unsigned>(reinterpret_cast<uintptr_t>(id));
  gl.deleteTextures(1, &t);
}

// The same size as the X screen asked for below. Window, viewport, read-back and PNG all use it,
// so they must change together.
constexpr int kW = 1024, kH = 768;

// One SDL window with its GL context and Dear ImGui context, shared by all tests of the program.
// Frame draws and keeps a copy of the pixels in last; Shot and Colours work on that copy and so
// need at least one Frame before them.
class Window {
 public:
  // Makes the window on the first call and hands out the same one afterwards; it is not deleted
  // between tests. A failure is remembered too, so later tests skip with the same reason instead
  // of trying again. The reason is written to why only when null is returned.
  static Window* Get(std::string* why) {
    static Window* w = nullptr;
    static std::string failure;
    if (!w && failure.empty()) {
      const char* display = zvtest::XvfbDisplay("1024x768x24", &failure);
      if (display) {
        // SDL reads DISPLAY when its video part starts, so it must be set before the constructor
        // runs.
        setenv("DISPLAY", display, 1);
        auto* made = new Window;
        if (made->ok) {
          w = made;
        } else {
          failure = SDL_GetError();
        }
      }
    }
    if (!w) *why = failure;
    return w;
  }
  // One interface frame: events, the dialogs (or draw), render, present.
  void Frame(void (*draw)()) {
    SDL_Event e;
    {
      // The scope ends with the event loop, so allocations made by the dialogs' own drawing stay
      // outside it.
      zvtest::SystemAllocations system;
      while (SDL_PollEvent(&e)) ImGui_ImplSDL2_ProcessEvent(&e);
    }
    // Dear ImGui requires this order: the renderer back-end prepares its device objects and font
    // texture, the platform back-end passes on size, time and input, and only then may the new
    // frame begin.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    draw();
    ImGui::Render();
    gl.viewport(0, 0, kW, kH);
    gl.clearColor(0.15f, 0.25f, 0.2f, 1.0f);
    gl.clear(kColourBit);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // The pixels are read before the swap, because the back buffer's contents are undefined after
    // it. A frame takes 1024 * 768 * 3 = 2359296 bytes, stored bottom row first.
    last.assign(static_cast<size_t>(kW) * kH * 3, 0);
    gl.pixelStorei(kPackAlignment, 1);
    gl.readPixels(0, 0, kW, kH, kRgb, kUnsignedByte, last.data());
    SDL_GL_SwapWindow(window);
  }
  // The last frame as a PNG beside the test output; false when not written.
  bool Shot(const std::string& name) const {
    const std::string path = std::string(ZV_UI_SHOT_DIR) + "/" + name + ".png";
    // GL's rows run bottom to top.
    const auto fill = [this](int y, std::span<uint8_t> row) {
      // PNG row 0 is taken from GL row 767, which starts at byte 767 * 3072 = 2356224.
      std::copy_n(last.data() + static_cast<size_t>(kH - 1 - y) * kW * 3, row.size(), row.data());
    };
    return PngWriteFile(path, PngRgb8(kW, kH), fill) == PngWritten::Done;
  }
  // Distinct colours in the last frame (a dialog on screen has many).
  size_t Colours() const {
    std::vector<uint32_t> seen;
    // Looks at one pixel in 97, about 8100 of them, so the result is a lower bound. As 97 does not
    // divide the width of 1024, the sampled columns shift from row to row instead of forming fixed
    // stripes.
    for (size_t i = 0; i + 2 < last.size(); i += 3 * 97) {
      const uint32_t c = last[i] << 16 | last[i + 1] << 8 | last[i + 2];
      if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    }
    return seen.size();
  }
  std::vector<uint8_t> last;

 private:
  Window() {
    // What the window system allocates for itself while it starts.
    zvtest::SystemAllocations system;
    // Each early return leaves ok false, and Get then takes the reason from SDL_GetError.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    // SDL applies these attributes when it creates the window and context, so they have to come
    // first. Version 3.3 core matches the "#version 330 core" shaders asked for below.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    window = SDL_CreateWindow("dialogs", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) return;
    context = SDL_GL_CreateContext(window);
    if (!context) return;
    SDL_GL_MakeCurrent(window, context);
    // Listed in the order of Gl's members, and looked up now that the context is current.
    gl = {Proc<GlReadPixels>("glReadPixels"),       Proc<GlGenTextures>("glGenTextures"),
          Proc<GlBindTexture>("glBindTexture"),     Proc<GlTexImage2D>("glTexImage2D"),
          Proc<GlTexParameteri>("glTexParameteri"), Proc<GlDeleteTextures>("glDeleteTextures"),
          Proc<GlPixelStorei>("glPixelStorei"),     Proc<GlClear>("glClear"),
          Proc<GlClearColor>("glClearColor"),       Proc<GlViewport>("glViewport")};
    ImGui::CreateContext();
    // No settings file is written or read, so window positions do not carry over from one run to
    // the next.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui_ImplSDL2_InitForOpenGL(window, context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // From here on the interface code makes and frees its pictures through this context.
    pUiTextureCreate = MakeTexture;
    pUiTextureFree = FreeTexture;
    ok = true;
  }
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool ok = false;
};

// The modal runners go through pUiRunFrame: each frame draws the open
// dialogs, as the window's do, then what the runner adds; then the script
// acts.
Window* win = nullptr;
// Called after each modal frame with its number, counted from 1. It often captures a test's locals
// by reference, so it must not outlive them.
std::function<void(int)> script;
// Counts frames of modal runs only. A test that runs a second dialog must set it back to 0, or the
// script's frame numbers would not match.
int frameNo = 0;
// Window::Frame takes a plain function pointer, so the lambda below cannot capture, and the
// runner's extra drawing reaches it through this global.
void (*frameDraw)() = nullptr;
// Returns false from frame 500 on, which bounds a run whose script never closes its dialog.
bool RunFrame(void (*draw)()) {
  frameDraw = draw;
  win->Frame([] {
    UiDrawDialogs();
    if (frameDraw) frameDraw();
  });
  ++frameNo;
  if (script) script(frameNo);
  return frameNo < 500;
}

// Base of the window tests: it fetches the shared window, gives each test a data folder of its own
// and routes modal dialogs through RunFrame.
class Dialogs : public ::testing::Test {
 protected:
  zvshell::HomeScope home;
  void SetUp() override {
    std::string why;
    win = Window::Get(&why);
    // The skip returns from this SetUp only. A derived SetUp carries on after the call and has to
    // look at win itself.
    if (!win) GTEST_SKIP() << "no X server for the window tests: " << why;
    pUiRunFrame = RunFrame;
    frameNo = 0;
    AppBuildVersionText();
  }
  void TearDown() override {
    pUiRunFrame = nullptr;
    // The script may refer to locals of the test that has just ended, so it is dropped here.
    script = nullptr;
  }
  // For modeless dialogs: draws directly, without running the script or advancing frameNo.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) win->Frame(UiDrawDialogs);
  }
  void Shot(const std::string& name) {
    // An empty frame has just the clear colour, so more than 4 colours shows that a dialog was
    // really drawn.
    EXPECT_TRUE(win->Shot(name));
    EXPECT_GT(win->Colours(), 4u) << name;
  }
};

// Data of length len whose CRC-32 is crc: zeros, then four bytes that bring
// the register to the value wanted.
std::vector<uint8_t> WithCrc(uint32_t len, uint32_t crc) {
  std::vector<uint8_t> data(len, 0);
  // Four bytes are needed to steer the CRC; shorter data stays all zeros, whatever crc was asked
  // for.
  if (len < 4) return data;
  // zlib returns the CRC with all bits inverted, so the inversion gives the raw register after the
  // leading zeros.
  const uint32_t prefix = ~static_cast<uint32_t>(crc32(0, data.data(), len - 4));
  // Likewise the raw register the whole data must end with.
  uint32_t x = ~crc;
  // Undoes 32 steps of the reflected CRC-32. A forward step shifts right and, if a 1 fell out,
  // XORs in the polynomial, whose top bit is set; so a set top bit tells that the lost bit was 1,
  // and both the XOR and that bit are put back.
  for (int i = 0; i < 32; ++i) x = (x & 0x80000000u) ? ((x ^ 0xEDB88320u) << 1) | 1 : x << 1;
  // Four message bytes are in effect XORed into the register before its 32 steps, so this word
  // turns prefix into x. Example: len 4 and crc 0xFFFFFFFF give prefix 0xFFFFFFFF and x 0, hence
  // the bytes FF FF FF FF, whose CRC-32 is 0xFFFFFFFF.
  const uint32_t w = prefix ^ x;
  // The reflected CRC takes the lowest byte first.
  for (int i = 0; i < 4; ++i) data[len - 4 + i] = static_cast<uint8_t>(w >> (8 * i));
  return data;
}

TEST_F(Dialogs, GameSelectListsTheCpsSetsWithTheirAvailability) {
  zvshell::FakeShell shell;
  ASSERT_GT(nEmuDriverListLen, 200u);
  EmuLibInit();
  // The CPS parent with the fewest ROM bytes, made into an archive.
  uint32_t best = EmuNoDriver;
  uint64_t bestBytes = ~0ull;
  for (uint32_t d = 0; d < nEmuDriverCount; ++d) {
    // The EmuDrv calls answer for the active driver, so the loop has to select each one in turn.
    nEmuActiveDriver = d;
    // Clones and sets that need a board ROM are passed over, because they depend on a second
    // archive; sets marked as not working would bring up a question on OK.
    if (EmuDrvGetText(EmuTextParent) || EmuDrvGetText(EmuTextBoardRom) || !EmuDrvIsWorking()) continue;
    if ((EmuDrvGetHardwareCode() >> 24) != EmuHwCapcom) continue;
    uint64_t bytes = 0;
    EmuRomInfo ri{};
    for (int i = 0; EmuDrvGetRomInfo(&ri, i) == 0; ++i) bytes += ri.nLen;
    if (bytes < bestBytes) best = d, bestBytes = bytes;
  }
  ASSERT_NE(best, EmuNoDriver);
  nEmuActiveDriver = best;
  const std::string shortName = EmuDrvGetText(EmuTextShortName);
  std::vector<zvshell::ZipFile> files;
  EmuRomInfo ri{};
  for (int i = 0; EmuDrvGetRomInfo(&ri, i) == 0; ++i) {
    if (ri.nType == 0) continue;
    char* name = nullptr;
    ASSERT_EQ(EmuDrvGetRomName(&name, i, 0), 0);
    // The contents are made up, but length and CRC-32 are those the driver lists, which is enough
    // for the scan to count the set as available.
    files.push_back({name, WithCrc(ri.nLen, ri.nCrc)});
  }
  zvshell::WriteZip(home.Path("roms/" + shortName + ".zip"), files);
  char saved[AppRomPathLen];
  std::memcpy(saved, szAppRomPaths[0], AppRomPathLen);
  std::snprintf(szAppRomPaths[0], AppRomPathLen, "roms/");
  bRomRescan = 1;
  RomListInit();
  ASSERT_TRUE(bRomListValid);
  EXPECT_EQ(pRomAvailable[best], 1);
  bAvbOnly = 0;
  nLoadMenuShowX = 0;
  bLoadMenuAutoExpand = 0;

  // The window's scan dialog, which "Rescan Roms" shows over the selection.
  zvshell::HostScope host;
  host.ops.pRomScanDialog = UiRunScanDialog;
  // Neither the -1 of a cancelled dialog nor a driver index, so a result that was never assigned
  // would show.
  int result = -2;
  // The script is a timeline: the full tree at frame 2, the filter switched at 4 and checked at 6,
  // then the rescan. An assertion that fails in here leaves the lambda only, and the dialog runs
  // on.
  script = [&](int frame) {
    if (frame == 2) {
      const auto& items = GameSelDlgItems();
      size_t usable = 0, cps = 0;
      for (const GameSelItem& it : items) {
        usable += it.bUsable;
        cps += 1;
      }
      EXPECT_GT(cps, 200u);
      EXPECT_EQ(usable, 1u);
      ASSERT_TRUE(GameSelDlgSelectDriver(best));
      EXPECT_EQ(GameSelDlgInfo().szRomName, shortName);
    }
    if (frame == 4) {
      Shot("game_select");
      GameSelDlgToggleAvailableOnly();
    }
    if (frame == 6) {
      EXPECT_EQ(GameSelDlgItems().size(), 1u);
      ASSERT_TRUE(GameSelDlgSelectDriver(best));
      Shot("game_select_available");
      // "Rescan Roms": the scan's dialog over this one, then the tree again.
      GameSelDlgRescan();
      EXPECT_TRUE(GameSelDlgItems().empty() || RomScanDlgIsOpen());
    }
    if (frame == 7) Shot("game_select_rescan");
    // How many frames the scan takes is not fixed, so this waits for its dialog to close and the
    // tree to fill again. After GameSelDlgOk the dialog is no longer open and the block does not
    // run twice.
    if (frame > 7 && !RomScanDlgIsOpen() && GameSelDlgIsOpen() && !GameSelDlgItems().empty()) {
      EXPECT_EQ(GameSelDlgItems().size(), 1u);
      EXPECT_EQ(pRomAvailable[best], 1);
      ASSERT_TRUE(GameSelDlgSelectDriver(best));
      GameSelDlgOk();
    }
  };
  result = DlgSelectGame();
  EXPECT_EQ(result, static_cast<int>(best));
  EXPECT_FALSE(UiModalOpen());

  // Cancel gives -1.
  frameNo = 0;
  script = [](int frame) {
    if (frame == 2) GameSelDlgCancel();
  };
  EXPECT_EQ(DlgSelectGame(), -1);
  bAvbOnly = 0;
  // The path, the filter and the ROM list are globals, so they are put back or freed for the tests
  // that follow.
  std::memcpy(szAppRomPaths[0], saved, AppRomPathLen);
  RomListFree();
  bRomListValid = 0;
  EmuLibExit();
}

TEST_F(Dialogs, PreviewShowsBesideTheTreeAndNotWorkingAsksFirst) {
  zvshell::FakeShell shell;
  // Driver 0 is the parent and driver 1 its clone, which counts as not working.
  zvshell::FakeDrivers drivers({zvshell::FakeSet("alpha", "Alpha Game"),
                                zvshell::FakeSet("alphaj", "Alpha Game (Japan)", "a clone", "alpha", nullptr, 0)});
  RomListFree();
  RomListInit();  // no archives: nothing usable, so the folders dialog comes first
  bAvbOnly = 0;
  nLoadMenuShowX = 0;
  // A 160 x 120 preview of the parent, in stripes.
  {
    const auto stripes = [](int y, std::span<uint8_t> row) {
      // Stripes 20 pixels wide: red is 0 for x from 0 to 19, 255 from 20 to 39 and so on, while
      // blue rises with y up to 238.
      for (int x = 0; x < 160; ++x) row[x * 3] = (x / 20) % 2 ? 255 : 0, row[x * 3 + 1] = 64, row[x * 3 + 2] = y * 2;
    };
    ASSERT_EQ(PngWriteFile(home.Path("previews/alpha.png"), PngRgb8(160, 120), stripes), PngWritten::Done);
  }
  script = [&](int frame) {
    if (frame == 2) {
      EXPECT_TRUE(UiModalOpen());
      Shot("game_select_rom_paths");
      // Cancel the folders dialog through its own button's call.
      RomPathsDlgCancel();
    }
    if (frame == 4) {
      ASSERT_TRUE(GameSelDlgSelectDriver(1));
      // The only picture is the parent's alpha.png, so a preview for the clone shows that the
      // lookup falls back to the parent.
      ASSERT_NE(GameSelDlgPreview(), nullptr);
      EXPECT_FALSE(GameSelDlgPreview()->bVertical);
      EXPECT_EQ(GameSelDlgInfo().szParent, "alpha");
    }
    if (frame == 6) {
      Shot("game_select_preview");
      // The fake message box answers at once with this value: 0 is No and leaves the dialog open,
      // 1 is Yes and lets the set through.
      shell.media.messageBoxAnswer = 0;
      GameSelDlgOk();  // not working: No keeps the dialog
      EXPECT_TRUE(GameSelDlgIsOpen());
      shell.media.messageBoxAnswer = 1;
      GameSelDlgOk();
    }
  };
  EXPECT_EQ(DlgSelectGame(), 1);
  ASSERT_EQ(shell.media.boxes.size(), 2u);
  EXPECT_EQ(shell.media.boxes[0], "Warning!: This game isn't working.  Load it anyway?");
  RomListFree();
  bRomListValid = 0;
}

// A running test set with inputs of every kind.
uint8_t bytes[16];
// The tests use positions in this table as record numbers: 1 is Start, 2 Up, 6 the paddle and 7
// the DIP byte.
const EmuInputInfo kInputs[] = {{"P1 Coin", EmuInputDigital, &bytes[0], "p1 coin"},
                                {"P1 Start", EmuInputDigital, &bytes[1], "p1 start"},
                                {"P1 Up", EmuInputDigital, &bytes[2], "p1 up"},
                                {"P1 Low Punch", EmuInputDigital, &bytes[3], "p1 fire 1"},
                                {"P1 Mid Punch", EmuInputDigital, &bytes[4], "p1 fire 2"},
                                {"P1 High Punch", EmuInputDigital, &bytes[5], "p1 fire 3"},
                                {"P1 Paddle", EmuInputAnalog, &bytes[6], "p1 x-axis"},
                                {"Dip A", EmuInputDip, &bytes[7], "dip"}};
// Gives a non-zero result past the last entry, which is how a caller finds the end. out may be
// null when only that is wanted.
int InputInfo(EmuInputInfo* out, unsigned i) {
  if (i >= std::size(kInputs)) return 1;
  if (out) *out = kInputs[i];
  return 0;
}

// Adds a loaded game with one driver and fresh bindings. The scope member is declared after
// driver, which it points to, so it is destroyed first.
class RunningSet : public Dialogs {
 protected:
  zvshell::FakeShell shell;
  zvshell::HostScope host;
  EmuDriver driver{};
  std::unique_ptr<zvtest::DriverListScope> scope;
  void SetUp() override {
    Dialogs::SetUp();
    // Needed because a skip in the base SetUp does not stop this one.
    if (!win) return;
    driver.szShortName = "inputs";
    driver.szFullName = "Inputs";
    driver.nPlayers = 1;
    driver.pGetInputInfo = InputInfo;
    scope = std::make_unique<zvtest::DriverListScope>(std::vector<const EmuDriver*>{&driver});
    nEmuActiveDriver = 0;
    nEmuMaxPlayers = 1;
    // Must follow the driver list, the active driver and the player count, as the binding records
    // are built for that set.
    ASSERT_EQ(BindInit(), 0);
    bGameLoaded = 1;
  }
  // Runs after a skipped SetUp as well, when scope is still empty. The dialogs go before the
  // bindings they show, and the bindings before the driver list.
  void TearDown() override {
    UiDestroyToolDialogs();
    DlgShotsFactoryClose();
    BindExit();
    bGameLoaded = 0;
    bPaused = 0;
    scope.reset();
    Dialogs::TearDown();
  }
  // Leaves exactly the row of this record selected, or none if no row has it. The editor that
  // DlgMapInputsEdit opens depends on the kind of the selected record.
  void Select(uint32_t record) {
    for (MapInputsRow& r : MapInputsDlg.rows) r.bSelected = r.nRecord == record;
  }
};

int heldCode = -1;
// Stands in for the input layer's search for a pressed key: it reports heldCode, with -1 for
// nothing pressed.
int FirstActive(int) { return heldCode; }

TEST_F(RunningSet, MapGameInputsAndItsEditorsOpenShowAndClose) {
  host.ops.pInpFirstActive = FirstActive;
  pBindRecords[2].nKind = BindSwitch, pBindRecords[2].nCode = 0xC8;
  pBindRecords[7].nKind = BindConstant, pBindRecords[7].SetConst(0x1F);
  ASSERT_EQ(UiDlgMapInputs(), 0);
  Frames(3);
  ASSERT_TRUE(MapInputsDlg.bOpen);
  EXPECT_FALSE(UiModalOpen());  // modeless: the game goes on
  pBindRecords[2].nValue = 1;
  bytes[2] = 1;
  // The window shows a copy of the state, so the changed value reaches its rows only through this
  // refresh.
  UiDlgMapInputsRefresh();
  EXPECT_EQ(MapInputsDlg.rows[2].szState, "ON");
  EXPECT_EQ(MapInputsDlg.rows[2].szMapped, "Up Arrow");
  DlgMapInputsPlayerChanged(0);
  Frames(2);
  Shot("map_inputs");

  // "Press a key for...": a key pressed and released is taken.
  Select(1);
  DlgMapInputsEdit();
  // One poll with nothing held, one with the key down and one after its release: the dialog stays
  // open while the key is down and closes on the release.
  heldCode = -1;
  Frames(2);
  UiDlgPressKeyPoll();
  heldCode = 0x1F;  // S
  UiDlgPressKeyPoll();
  Frames(2);
  Shot("press_a_key");
  EXPECT_EQ(PressKeyDlg.szTitle, "Press a key for P1 Start");
  heldCode = -1;
  UiDlgPressKeyPoll();
  EXPECT_FALSE(PressKeyDlg.bOpen);
  EXPECT_STREQ(BindDescribe(pBindRecords[1]), "switch 0x1F");
  // Opened again and closed with "Close": the binding stays.
  DlgMapInputsEdit();
  Frames(1);
  DlgPressKeyClose();
  EXPECT_STREQ(BindDescribe(pBindRecords[1]), "switch 0x1F");

  // "Edit Constant" on the DIP byte.
  Select(7);
  DlgMapInputsEdit();
  Frames(2);
  Shot("edit_constant");
  // The constant appears as hex digits without a prefix, and typed text is read the same way, so
  // "2a" becomes 0x2A.
  EXPECT_STREQ(EditConstantDlg.szEdit, "1f");
  DlgEditConstantChanged("2a");
  DlgEditConstantClose();
  EXPECT_EQ(pBindRecords[7].Const(), 0x2A);

  // "Configure Custom Macro" on the built-in macro made custom.
  ASSERT_EQ(nBindMacros, 1u);
  // Macro records follow the input records, so the first macro has the index nBindInputs.
  pBindRecords[nBindInputs].nKind = BindCustomMacro;
  Select(nBindInputs);
  DlgMapInputsEdit();
  Frames(2);
  Shot("custom_macro");
  // The list is one ahead of the inputs: selection 7 stands for input 6, whose byte is bytes[6].
  // Cancel must leave the slot null, and OK must store the pointer.
  MacroDlg.nSel[3] = 7;  // P1 Paddle
  DlgMacroCancel();
  EXPECT_EQ(pBindRecords[nBindInputs].pInputs[3], nullptr);
  DlgMapInputsEdit();
  MacroDlg.nSel[3] = 7;
  DlgMacroOk();
  EXPECT_EQ(pBindRecords[nBindInputs].pInputs[3], &bytes[6]);

  // "OK" of the map window closes it.
  DlgMapInputsClose();
  Frames(1);
  EXPECT_FALSE(MapInputsDlg.bOpen);
}

TEST_F(RunningSet, ShotsFactoryPausesMasksAndRestores) {
  bPaused = 0;
  nEmuLayerMask = 0xFF;
  nEmuSpriteMask = 0xFF;
  ASSERT_EQ(UiDlgShotsFactory(), 0);
  // A second opening is refused with 1 while the first is still open.
  EXPECT_EQ(UiDlgShotsFactory(), 1);
  EXPECT_EQ(bPaused, 1);
  // Between them the two commands clear bit 2 in both masks: 0xFF without 0x04 is 0xFB.
  DlgShotsFactoryCommand(1092);
  DlgShotsFactoryCommand(1087);
  Frames(3);
  Shot("shots_factory");
  EXPECT_EQ(nEmuSpriteMask, 0xFB);
  EXPECT_EQ(nEmuLayerMask, 0xFB);
  // Closing puts back the masks and the pause state found at opening.
  DlgShotsFactoryCommand(ShotsDone);
  Frames(1);
  EXPECT_EQ(nEmuLayerMask, 0xFF);
  EXPECT_EQ(nEmuSpriteMask, 0xFF);
  EXPECT_EQ(bPaused, 0);
}

// The settings dialogs, each from its runner, closed by OK or Cancel.
TEST_F(RunningSet, SettingsDialogsApplyOnOkAndRestoreOnCancel) {
  // The member initialisers copy the globals when saved is created, before any dialog changes
  // them.
  struct Saved {
    float gamma = nGamma;
    int scan = nVidScanIntensity, fb = nVidFeedbackIntensity, over = nVidFeedbackOverSaturation;
    float angle = fVidScreenAngle, curve = fVidScreenCurvature;
    int w = nVidWidth, h = nVidHeight, seg = nAudSegCount;
  } saved;
  // Runs one dialog: act is called on frame 3 after the screenshot, and a dialog that act left
  // open is cancelled on frame 4. The script holds act by reference, so it is valid only until
  // dialog returns.
  auto run = [&](int (*dialog)(), const char* shot, std::function<void()> act) {
    frameNo = 0;
    script = [&, shot](int frame) {
      if (frame == 3) {
        Shot(shot);
        act();
      }
      if (frame == 4) {
        if (SettingsDlgIsOpen()) SettingsDlgCancel();
      }
    };
    return dialog();
  };

  nGamma = 1.25f;
  // The slider changes nGamma at once, while the dialog is open; the cancel on frame 4 returns -1
  // and brings back 1.25.
  EXPECT_EQ(run(DlgGamma, "gamma", [] {
              EXPECT_EQ(SettingsDlgSliderPos(0), 12501);
              SettingsDlgSlider(0, 20000);
              EXPECT_STREQ(SettingsDlgEditText(0), "2.00");
              EXPECT_FLOAT_EQ(nGamma, 2.0f);
            }),
            -1);
  EXPECT_FLOAT_EQ(nGamma, 1.25f);
  EXPECT_EQ(run(DlgGamma, "gamma_ok", [] {
              SettingsDlgEdit(0, "0.8");
              // Below 1 the slider is not simply 10000 times the gamma: 0.8 sits at 7500, not
              // 8000, which agrees with 20000 - 10000 / 0.8.
              EXPECT_EQ(SettingsDlgSliderPos(0), 7500);
              SettingsDlgOk();
            }),
            1);
  EXPECT_FLOAT_EQ(nGamma, 0.8f);

  nVidScanIntensity = 0x404040;
  run(DlgScanIntensity, "scan_intensity", [] {
    // The entry is limited to 255 and used for all three colour bytes, so 300 gives 0xFFFFFF.
    SettingsDlgEdit(0, "300");
    EXPECT_EQ(nVidScanIntensity, 0xFFFFFF);
    // A leading zero makes the number octal: "010" is 8, hence 0x080808.
    SettingsDlgEdit(0, "010");
    EXPECT_EQ(nVidScanIntensity, 0x080808);
    SettingsDlgOk();
  });
  EXPECT_EQ(nVidScanIntensity, 0x080808);

  nVidFeedbackIntensity = 20, nVidFeedbackOverSaturation = 10;
  run(DlgFeedback, "feedback", [] {
    SettingsDlgEdit(1, "200");
    EXPECT_EQ(nVidFeedbackOverSaturation, 127);
    SettingsDlgSlider(0, 99);
    EXPECT_EQ(nVidFeedbackIntensity, 99);
  });
  EXPECT_EQ(nVidFeedbackIntensity, 20);
  EXPECT_EQ(nVidFeedbackOverSaturation, 10);

  fVidScreenAngle = 0.1f, fVidScreenCurvature = 0.2f;
  run(DlgProjection, "projection", [] {
    // The angle is typed in degrees and kept in radians. 150 is limited to 120, which is 2.0943951
    // radians and slider position 12000, a hundredth of a degree per step.
    SettingsDlgEdit(0, "150");
    EXPECT_FLOAT_EQ(fVidScreenAngle, 2.0943951f);
    EXPECT_EQ(SettingsDlgSliderPos(0), 12000);
    SettingsDlgOk();
  });
  EXPECT_FLOAT_EQ(fVidScreenAngle, 2.0943951f);
  EXPECT_FLOAT_EQ(fVidScreenCurvature, 0.2f);

  // Of these four modes the dialog lists two: 800 x 600 appears once for its two depths, and the
  // 8-bit mode is left out. Index 1 is therefore 1024 x 768.
  pUiDisplayModes = [] {
    return std::vector<DisplayMode>{{800, 600, 32}, {800, 600, 16}, {640, 480, 8}, {1024, 768, 24}};
  };
  nVidWidth = 320, nVidHeight = 240;
  run(DlgResolution, "resolution", [] {
    EXPECT_EQ(SettingsDlgResolutions().size(), 2u);
    // Selecting alone changes nothing: the width is still 320 after the cancel, and only OK takes
    // the new size over.
    SettingsDlgSelectResolution(1);
  });
  EXPECT_EQ(nVidWidth, 320);
  run(DlgResolution, "resolution_ok", [] {
    SettingsDlgSelectResolution(1);
    SettingsDlgOk();
  });
  EXPECT_EQ(nVidWidth, 1024);
  EXPECT_EQ(nVidHeight, 768);

  nAudSegCount = 6;
  // No OK is pressed here, yet the runner gives 1 and the count stays at 64, the upper limit
  // applied to the typed 99.
  EXPECT_EQ(run([] { return DlgSoundBuffer(0); }, "sound_buffer", [] { SettingsDlgEdit(0, "99"); }), 1);
  EXPECT_EQ(nAudSegCount, 64);

  EXPECT_EQ(run(DlgAbout, "about", [] { SettingsDlgLicense(); }), 1);
  EXPECT_FALSE(UiModalOpen());

  pUiDisplayModes = nullptr;
  // These settings are globals shared with the other tests, so the values from before the first
  // dialog are put back.
  nGamma = saved.gamma, nVidScanIntensity = saved.scan, nVidFeedbackIntensity = saved.fb;
  nVidFeedbackOverSaturation = saved.over, fVidScreenAngle = saved.angle, fVidScreenCurvature = saved.curve;
  nVidWidth = saved.w, nVidHeight = saved.h, nAudSegCount = saved.seg;
}

}  // namespace
