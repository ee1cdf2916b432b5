#include "interface/ui/menu_items.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using K = MenuKind;

constexpr MenuEntry I(int id, const char* text) { return {K::Item, id, text}; }
constexpr MenuEntry Sub(int id, const char* text) { return {K::Submenu, id, text}; }
constexpr MenuEntry Sep{K::Separator, 0, nullptr};
constexpr MenuEntry End{K::End, 0, nullptr};

constexpr MenuEntry kGame[] = {
    I(10001, "&Load game...\tF5"),
    I(10002, "Play via &netplay...\tF6"),
    Sep,
    I(10008, "&Pause game\tPause"),
    I(10007, "&Map game inputs...\tF4"),
    I(10009, "&Set dipswitches..."),
    Sep,
    I(10003, "&Replay input..."),
    I(10004, "Recor&d input..."),
    I(10005, "S&top replay/record"),
    Sub(MenuSubPlain, "S&tate"),
    I(10020, "&Load...\tF11"),
    I(10021, "&Save...\tF12"),
    Sep,
    I(10022, "&Auto load/save"),
    End,
    Sep,
    I(10006, "&Exit game\tF7"),
    I(10010, "E&xit emulator"),
};

constexpr MenuEntry kVideo[] = {
    Sub(MenuSubPlain, "&Output"),
    I(10121, "Default (SDL)"),
    I(10122, "Enhanced (OpenGL)"),
    I(10123, "Software effects"),
    End,
    Sub(MenuSubBlitterOptions, "&Blitter options"),
    End,
    Sub(MenuSubStretch, "&Stretch"),
    I(10110, "&Normal stretch"),
    I(10111, "&Full stretch"),
    I(10112, "Correct &aspect ratio"),
    End,
    Sub(MenuSubPlain, "&Monitor aspect"),
    I(10190, "&Desktop (square pixels)"),
    Sep,
    I(10191, "&4:3"),
    I(10192, "&5:4"),
    I(10193, "16:1&0"),
    I(10194, "16:&9"),
    End,
    Sub(MenuSubPlain, "&Gamma correction"),
    I(10150, "&Enable gamma correction"),
    Sep,
    I(10151, "&Darken midtones\t(1.25)"),
    I(10152, "&Lighten midtones\t(0.80)"),
    I(10153, "&Other Gamma value..."),
    Sep,
    I(10154, "Use video &hardware when possible"),
    I(10155, "Use video hardware &exclusively"),
    I(10156, "Use &software exclusively"),
    End,
    Sep,
    I(10102, "Enter &fullscreen mode\tF9"),
    Sub(MenuSubWindowSize, "&Window size"),
    I(10170, "&Auto"),
    Sep,
    I(10171, "&Single size"),
    I(10172, "&Double size"),
    I(10173, "&Triple size"),
    I(10174, "&Quadruple size"),
    Sep,
    I(10179, "&Maximum size"),
    End,
    Sep,
    I(10100, "Use &triple buffering"),
    Sub(MenuSubResolution, "Fullscreen &resolution"),
    I(10130, "&Arcade"),
    Sep,
    I(10136, "&Single size"),
    I(10137, "&Double size"),
    I(10138, "&Triple size"),
    I(10139, "&Quadruple size"),
    Sep,
    I(10131, "400 x 300"),
    I(10132, "640 x 480"),
    I(10133, "1024 x 768"),
    I(10134, "1280 x 960"),
    I(10135, "&Other..."),
    End,
    Sub(MenuSubBitDepth, "Full Screen Bit&depth"),
    I(10141, "&16bit"),
    I(10142, "&24bit"),
    I(10143, "&32bit"),
    End,
    I(10180, "Force 60Hz refresh rate"),
};

constexpr MenuEntry kAudio[] = {
    I(10220, "11025Hz samplerate"),
    I(10221, "22050Hz samplerate"),
    I(10222, "44100Hz samplerate"),
    Sep,
    I(10231, "2-point 1st order interpolation"),
    I(10233, "4-point 3rd order interpolation"),
    Sep,
    I(10201, "Use Low-pass filter"),
    Sub(MenuSubPlain, "Sound logging"),
    I(19006, "Log to file..."),
    I(19007, "Stop logging"),
    End,
    Sep,
    I(10200, "Buffer size..."),
};

constexpr MenuEntry kMisc[] = {
    I(10300, "Auto pause"),
    I(10301, "Always process keyboard input"),
    I(10302, "Display mode indicator"),
    I(10303, "Modeless menu"),
    Sub(MenuSubPlain, "Thread &priority"),
    I(10310, "Realtime"),
    I(10311, "High"),
    I(10312, "Above normal"),
    I(10313, "Normal"),
    I(10314, "Below normal"),
    I(10315, "Low"),
    End,
    Sep,
    I(10318, "Save snapshot\tF10"),
    I(10317, "Shot factory...\tF8"),
    I(10306, "Enable cheats..."),
    Sep,
    I(10330, "Associate with extensions (desktop entry)"),
    I(10331, "Disassociate from extensions (desktop entry)"),
    Sep,
    I(10332, "Save input mapping now"),
    I(10333, "Auto-save input mapping"),
    Sep,
    I(10334, "Save settings to .ini now"),
    I(10335, "Reload settings from .ini"),
    Sep,
    I(10320, "Generate ClrMAME Pro dat"),
    I(10321, "Generate RomCenter dat"),
};

constexpr MenuEntry kHelp[] = {
    I(10501, "View &readme.txt"),
    I(10502, "Zorvane &homepage"),
    I(10503, "Zorvane &forums"),
    Sep,
    I(10504, "&About Zorvane"),
};

constexpr MenuEntry kBuffering[] = {
    Sub(MenuSubPlain, "Buffering &method"),
    I(10160, "&Autodetect"),
    I(10161, "&Video memory"),
    I(10162, "&System memory"),
    End,
};

constexpr MenuEntry kDDrawOptions[] = {
    I(20001, "&No effects"),
    I(20002, "&Scanlines"),
    I(20003, "Scanlines &50%"),
    Sep,
    I(20105, "&Rotate scanlines"),
    Sep,
    kBuffering[0], kBuffering[1], kBuffering[2], kBuffering[3], kBuffering[4],
};

constexpr MenuEntry kD3DOptions[] = {
    I(20101, "&Enable bi-linear filtering"),
    I(20105, "&Rotate scanlines and RGB effects"),
    I(20106, "Pr&e-scale image"),
    Sep,
    I(20002, "Enable &Scanlines"),
    I(20107, "Set scanline &intensity..."),
    I(20102, "Enable phosphor &feedback"),
    I(20108, "Set &phosphor feedback intensity..."),
    Sep,
    I(20001, "&No effects"),
    I(20103, "RGB &effects"),
    I(20104, "&3D projection"),
    Sep,
    I(20121, "&Auto size scanlined RGB preset"),
    I(20122, "Small faint RGB mask"),
    I(20123, "Large faint RGB dot mask"),
    I(20124, "Large faint RGB mask"),
    I(20125, "Small MAME rgbtiny"),
    I(20126, "Large MAME rgbtiny"),
    I(20127, "Aperture grille"),
    I(20128, "Large oversaturated RGB dot"),
    I(20129, "Huge oversaturated pattern"),
    Sep,
    I(20109, "Set 3&D projection properties..."),
    Sep,
    I(20110, "Force &16-bit emulation"),
    I(20111, "Use OpenGL texture &management"),
};

constexpr MenuEntry kSoftOptions[] = {
    I(20201, "&Software stretch"),
    I(20202, "&AdvanceMAME 2xScale"),
    I(20203, "Super&Eagle\t(16-bit only)"),
    I(20204, "2xSaI\t(16-bit only)"),
    I(20205, "Super2xSaI\t(16-bit only)"),
    Sep,
    I(20206, "Autosize &image"),
    I(20207, "Directly access video memory"),
    Sep,
    kBuffering[0], kBuffering[1], kBuffering[2], kBuffering[3], kBuffering[4],
};

constexpr std::span<const MenuEntry> kPopups[MenuPopupCount] = {kGame, kVideo, kAudio, kMisc, kHelp};
constexpr const char* kTitles[MenuPopupCount] = {"&Game", "&Video", "&Audio", "&Misc", "&Help"};
constexpr std::span<const MenuEntry> kOptions[3] = {kDDrawOptions, kD3DOptions, kSoftOptions};

// Commands the handler takes that no item sends: interpolation 0 and 5, and
// the Direct3D presets 16-23.
constexpr int kHidden[] = {10230, 10235, 20130, 20131, 20132, 20133, 20134, 20135, 20136, 20137};

const std::vector<int>& AllCommands() {
  static const std::vector<int> all = [] {
    std::vector<int> ids;
    auto add = [&](std::span<const MenuEntry> menu) {
      for (const MenuEntry& e : menu) {
        if (e.kind == K::Item && std::find(ids.begin(), ids.end(), e.id) == ids.end()) ids.push_back(e.id);
      }
    };
    for (auto p : kPopups) add(p);
    for (auto o : kOptions) add(o);
    for (int id : kHidden) ids.push_back(id);
    return ids;
  }();
  return all;
}

}  // namespace

std::span<const MenuEntry> MenuPopup(int index) {
  return index >= 0 && index < MenuPopupCount ? kPopups[index] : std::span<const MenuEntry>{};
}

const char* MenuPopupTitle(int index) { return index >= 0 && index < MenuPopupCount ? kTitles[index] : ""; }

std::span<const MenuEntry> MenuOptionMenu(int output) {
  return output >= 0 && output < 3 ? kOptions[output] : std::span<const MenuEntry>{};
}

const char* MenuItemText(int id) {
  for (auto menus : {std::span<const std::span<const MenuEntry>>(kPopups), std::span<const std::span<const MenuEntry>>(kOptions)}) {
    for (auto menu : menus) {
      for (const MenuEntry& e : menu) {
        if (e.kind == K::Item && e.id == id) return e.text;
      }
    }
  }
  return nullptr;
}

bool MenuHasItem(int id) { return MenuItemText(id) != nullptr; }

std::span<const int> MenuAllCommands() { return AllCommands(); }
