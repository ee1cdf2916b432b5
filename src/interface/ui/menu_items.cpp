/*
 * Holds the menus as constant flat tables and hands out views of them, so nothing is built or
 * freed at run time. Nesting exists only as the order of entries: a Submenu entry opens a level
 * and its End closes it. The bar code walks a table from front to back and asks elsewhere for item
 * texts, ticks and greying, using the id in each entry. Popups are looked up by bar position,
 * option menus by video output number.
 */
#include "interface/ui/menu_items.h"

#include "interface/shell/menu_ids.h"

namespace {

using K = MenuKind;

// An item: its text is its command's.
constexpr MenuEntry I(int id) { return {K::Item, id, nullptr}; }
// Needs a matching End later in the same table. The drawing code counts Submenu and End entries to
// find where the level stops, so a forgotten End would pull the rest of the table into the
// submenu.
constexpr MenuEntry Sub(int id, const char* text) { return {K::Submenu, id, text}; }
constexpr MenuEntry Sep{K::Separator, 0, nullptr};
constexpr MenuEntry End{K::End, 0, nullptr};

// For the State submenu the Submenu entry is at index 10 and its End at 15: entries 11 to 14 are
// drawn inside it, and the walk goes on at 16, the separator.
constexpr MenuEntry kGame[] = {
    I(CmdLoadGame),
    I(CmdNetplay),
    Sep,
    I(CmdPause),
    I(CmdMapInputs),
    I(CmdDips),
    Sep,
    I(CmdReplayInput),
    I(CmdRecordInput),
    I(CmdStopReplay),
    Sub(MenuSubPlain, "S&tate"),
    I(CmdStateLoad),
    I(CmdStateSave),
    Sep,
    I(CmdStateAuto),
    End,
    Sep,
    I(CmdExitGame),
    I(CmdExitEmulator),
};

// The blitter submenu is an empty pair because the bar recognises its id and draws the selected
// output's option menu instead; entries put between the two would not be shown. Submenus with an
// id of their own can be greyed as a whole.
constexpr MenuEntry kVideo[] = {
    Sub(MenuSubPlain, "&Output"),
    I(CmdOutputDefault),
    I(CmdOutputEnhanced),
    I(CmdOutputSoftware),
    End,
    Sub(MenuSubBlitterOptions, "&Blitter options"),
    End,
    Sub(MenuSubStretch, "&Stretch"),
    I(CmdStretchNormal),
    I(CmdStretchFull),
    I(CmdStretchAspect),
    End,
    Sub(MenuSubPlain, "&Monitor aspect"),
    I(CmdAspectDesktop),
    Sep,
    I(CmdAspect4x3),
    I(CmdAspect5x4),
    I(CmdAspect16x10),
    I(CmdAspect16x9),
    End,
    Sub(MenuSubPlain, "&Gamma correction"),
    I(CmdGammaEnable),
    Sep,
    I(CmdGammaDarken),
    I(CmdGammaLighten),
    I(CmdGammaOther),
    Sep,
    I(CmdGammaHardware),
    I(CmdGammaHardwareOnly),
    I(CmdGammaSoftware),
    End,
    Sep,
    I(CmdFullscreen),
    Sub(MenuSubWindowSize, "&Window size"),
    I(CmdWindowAuto),
    Sep,
    I(CmdWindowSingle),
    I(CmdWindowDouble),
    I(CmdWindowTriple),
    I(CmdWindowQuadruple),
    Sep,
    I(CmdWindowMaximum),
    End,
    Sep,
    I(CmdTripleBuffer),
    Sub(MenuSubResolution, "Fullscreen &resolution"),
    I(CmdResArcade),
    Sep,
    I(CmdResSingle),
    I(CmdResDouble),
    I(CmdResTriple),
    I(CmdResQuadruple),
    Sep,
    I(CmdResPreset1),
    I(CmdResPreset2),
    I(CmdResPreset3),
    I(CmdResPreset4),
    I(CmdResOther),
    End,
    Sub(MenuSubBitDepth, "Full Screen Bit&depth"),
    I(CmdDepth16),
    I(CmdDepth24),
    I(CmdDepth32),
    End,
    I(CmdForce60Hz),
};

constexpr MenuEntry kAudio[] = {
    I(CmdRate11025),
    I(CmdRate22050),
    I(CmdRate44100),
    Sep,
    I(CmdInterpolation2Point),
    I(CmdInterpolation4Point),
    Sep,
    I(CmdLowPass),
    Sub(MenuSubPlain, "Sound logging"),
    I(CmdWavStart),
    I(CmdWavStop),
    End,
    Sep,
    I(CmdSoundBuffer),
};

constexpr MenuEntry kMisc[] = {
    I(CmdAutoPause),
    I(CmdAlwaysKeyboard),
    I(CmdModeIndicator),
    I(CmdModelessMenu),
    Sub(MenuSubPlain, "Thread &priority"),
    I(CmdPriorityRealtime),
    I(CmdPriorityHigh),
    I(CmdPriorityAboveNormal),
    I(CmdPriorityNormal),
    I(CmdPriorityBelowNormal),
    I(CmdPriorityLow),
    End,
    Sep,
    I(CmdSnapshot),
    I(CmdShotFactory),
    I(CmdEnableCheats),
    Sep,
    I(CmdAssociate),
    I(CmdDisassociate),
    Sep,
    I(CmdSaveInputs),
    I(CmdAutoSaveInputs),
    Sep,
    I(CmdSaveIni),
    I(CmdReloadIni),
    Sep,
    I(CmdDatClrMame),
    I(CmdDatRomCenter),
};

constexpr MenuEntry kHelp[] = {
    I(CmdReadme),
    I(CmdHomepage),
    I(CmdForums),
    Sep,
    I(CmdAbout),
};

// Shared by two option menus, which copy it entry by entry. A new entry here must also be added to
// both copies, with End still last.
constexpr MenuEntry kBuffering[] = {
    Sub(MenuSubPlain, "Buffering &method"),
    I(CmdBufferAuto),
    I(CmdBufferVideo),
    I(CmdBufferSystem),
    End,
};

constexpr MenuEntry kDDrawOptions[] = {
    I(CmdOptNoEffects),
    I(CmdOptScanlines),
    I(CmdOptScanlinesHalf),
    Sep,
    I(CmdOptRotate),
    Sep,
    kBuffering[0], kBuffering[1], kBuffering[2], kBuffering[3], kBuffering[4],
};

// Some commands here, such as CmdOptRotate, also stand in another output's menu, so their texts
// are looked up by id and output together.
constexpr MenuEntry kD3DOptions[] = {
    I(CmdOptBilinear),
    I(CmdOptRotate),
    I(CmdOptPrescale),
    Sep,
    I(CmdOptScanlines),
    I(CmdOptScanIntensity),
    I(CmdOptPhosphor),
    I(CmdOptPhosphorIntensity),
    Sep,
    I(CmdOptNoEffects),
    I(CmdOptRgbEffects),
    I(CmdOpt3DProjection),
    Sep,
    I(CmdOptRgbAuto),
    I(CmdOptRgbPreset8),
    I(CmdOptRgbPreset9),
    I(CmdOptRgbPreset10),
    I(CmdOptRgbPreset11),
    I(CmdOptRgbPreset12),
    I(CmdOptRgbPreset13),
    I(CmdOptRgbPreset14),
    I(CmdOptRgbPreset15),
    Sep,
    I(CmdOptProjectionSettings),
    Sep,
    I(CmdOptForce16Bit),
    I(CmdOptTextureManagement),
};

constexpr MenuEntry kSoftOptions[] = {
    I(CmdSoftStretch),
    I(CmdSoftScale2x),
    I(CmdSoftSuperEagle),
    I(CmdSoft2xSaI),
    I(CmdSoftSuper2xSaI),
    Sep,
    I(CmdSoftAutosize),
    I(CmdSoftDirectAccess),
    Sep,
    kBuffering[0], kBuffering[1], kBuffering[2], kBuffering[3], kBuffering[4],
};

// Both this table and kTitles are indexed by bar position, so a popup and its title must move
// together.
constexpr std::span<const MenuEntry> kPopups[MenuPopupCount] = {kGame, kVideo, kAudio, kMisc, kHelp};
constexpr const char* kTitles[MenuPopupCount] = {"&Game", "&Video", "&Audio", "&Misc", "&Help"};
constexpr std::span<const MenuEntry> kOptions[3] = {kDDrawOptions, kD3DOptions, kSoftOptions};

}  // namespace

// An index outside 0 to 4 gives an empty span, which a caller can walk without a special case.
std::span<const MenuEntry> MenuPopup(int index) {
  return index >= 0 && index < MenuPopupCount ? kPopups[index] : std::span<const MenuEntry>{};
}

const char* MenuPopupTitle(int index) { return index >= 0 && index < MenuPopupCount ? kTitles[index] : ""; }

// The empty result for an unknown output also serves as a signal: the enabling rule greys the
// blitter submenu on it.
std::span<const MenuEntry> MenuOptionMenu(int output) {
  return output >= 0 && output < 3 ? kOptions[output] : std::span<const MenuEntry>{};
}

bool MenuHasItem(int id) {
  for (auto menus : {std::span<const std::span<const MenuEntry>>(kPopups), std::span<const std::span<const MenuEntry>>(kOptions)}) {
    for (auto menu : menus) {
      for (const MenuEntry& e : menu) {
        // The kind is tested as well as the id because separators and End entries carry id 0 and
        // submenus carry negative ids; none of these count as commands. Flat tables let this one
        // loop reach nested items too.
        if (e.kind == K::Item && e.id == id) return true;
      }
    }
  }
  return false;
}
