/*
 * Checks how the input layer turns keys and joystick readings into numeric codes. The decode tests
 * pass InpTestJoyCode a reading built by hand and the key test walks the scancode table, so none
 * of these opens a device. The InpDevices tests drive SDL's virtual joysticks and event queue,
 * start a pass with InpNewFrame and then query codes and axis values. The last test queries the
 * layer while it is closed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "interface/media/inp_keys.h"
#include "interface/media/inp_layer.h"

namespace {

// A reading with nothing held. Zeroed axes and buttons are at rest already, but hat angle 0 means
// up, so the hats must be set to centred explicitly.
InpJoyReading Released() {
  InpJoyReading r{};
  for (uint32_t& h : r.nHat) h = InpHatCentred;
  return r;
}

TEST(InpDecode, AxisDirectionsNeedMoreThanHalfTheRange) {
  // The limit is exclusive on both sides: 0x8000, half of 0x10000, stays inactive while 0x8001
  // counts. Axis n owns code 2n for negative and 2n + 1 for positive, so axis 3 uses 6 and 7.
  struct Case {
    int32_t value;
    int negative, positive;
  } cases[] = {{0x8000, 0, 0},   {0x8001, 0, 1},   {-0x8000, 0, 0},  {-0x8001, 1, 0},
               {0x10000, 0, 1},  {-0x10000, 1, 0}, {0, 0, 0}};
  for (int axis = 0; axis < 8; axis++) {
    for (const Case& c : cases) {
      InpJoyReading r = Released();
      r.nAxis[axis] = c.value;
      EXPECT_EQ(InpTestJoyCode(r, axis * 2), c.negative) << axis << " " << c.value;
      EXPECT_EQ(InpTestJoyCode(r, axis * 2 + 1), c.positive) << axis << " " << c.value;
      EXPECT_EQ(InpTestJoyCode(r, ((axis + 1) % 8) * 2 + 1), 0);  // other axes rest
    }
  }
}

TEST(InpDecode, HatDirectionsMeetAtTheDiagonals) {
  // Angles are hundredths of a degree clockwise from up. Each direction spans 90 degrees with both
  // ends included, so only an exact diagonal gives two: 4500 is right and up, 4501 right alone. Up
  // wraps through 0, from 31500 to 4500.
  struct Case {
    uint32_t angle;
    int left, right, up, down;
  } cases[] = {{0, 0, 0, 1, 0},         {4500, 0, 1, 1, 0},     {4501, 0, 1, 0, 0},     {9000, 0, 1, 0, 0},
               {13500, 0, 1, 0, 1},     {18000, 0, 0, 0, 1},    {22500, 1, 0, 0, 1},    {27000, 1, 0, 0, 0},
               {31499, 1, 0, 0, 0},     {31500, 1, 0, 1, 0},    {35999, 0, 0, 1, 0},
               {InpHatCentred, 0, 0, 0, 0}};
  for (int hat = 0; hat < 4; hat++) {
    for (const Case& c : cases) {
      InpJoyReading r = Released();
      r.nHat[hat] = c.angle;
      const int base = 0x10 + hat * 4;
      EXPECT_EQ((std::vector<int>{InpTestJoyCode(r, base), InpTestJoyCode(r, base + 1), InpTestJoyCode(r, base + 2),
                                  InpTestJoyCode(r, base + 3)}),
                (std::vector<int>{c.left, c.right, c.up, c.down}))
          << hat << " " << c.angle;
    }
  }
}

TEST(InpDecode, ButtonsAndControlsBetween) {
  InpJoyReading r = Released();
  for (uint8_t& b : r.nButton) b = 0x80;
  for (int c = 0; c < 0x100; c++) EXPECT_EQ(InpTestJoyCode(r, c), c >= 0x80 && c < 0xA0) << c;
  r.nButton[3] = 0x7F;  // only bit 7 counts
  EXPECT_EQ(InpTestJoyCode(r, 0x83), 0);
}

TEST(InpKeys, TableCoversEveryNamedAndDefaultKey) {
  // Collects the codes that the scancodes yield, then asks that each named code is among them. Two
  // swapped keys would still pass that, so the pairs further down pin single keys, and
  // out-of-range scancodes to 0.
  std::set<int> reached;
  for (int s = 0; s < SDL_NUM_SCANCODES; s++) reached.insert(InpKeyFromScancode(s));
  std::vector<int> named;
  for (int c = 0x01; c <= 0x53; c++) named.push_back(c);
  for (int c : {0x56, 0x57, 0x58, 0x9C, 0x9D, 0xB5, 0xB7, 0xB8, 0xC5, 0xC7, 0xC8, 0xC9, 0xCB, 0xCD, 0xCF, 0xD0,
                0xD1, 0xD2, 0xD3, 0xDB, 0xDC, 0xDD}) {
    named.push_back(c);
  }
  for (int c : named) EXPECT_TRUE(reached.count(c)) << "no key gives code " << c;

  struct Case {
    int sdl;
    int code;
  } cases[] = {{SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_A, 0x1E},      {SDL_SCANCODE_Z, 0x2C},
               {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_LCTRL, 0x1D},  {SDL_SCANCODE_LALT, 0x38},
               {SDL_SCANCODE_RALT, 0xB8},   {SDL_SCANCODE_F2, 0x3C},     {SDL_SCANCODE_F12, 0x58},
               {SDL_SCANCODE_KP_8, 0x48},   {SDL_SCANCODE_KP_2, 0x50},   {SDL_SCANCODE_KP_ENTER, 0x9C},
               {SDL_SCANCODE_UP, 0xC8},     {SDL_SCANCODE_DOWN, 0xD0},   {SDL_SCANCODE_LEFT, 0xCB},
               {SDL_SCANCODE_RIGHT, 0xCD},  {SDL_SCANCODE_PAUSE, 0xC5},  {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
               {SDL_SCANCODE_UNKNOWN, 0},   {-1, 0},
               {SDL_NUM_SCANCODES, 0}};
  for (const Case& c : cases) EXPECT_EQ(InpKeyFromScancode(c.sdl), c.code) << c.sdl;
}

// The layer over SDL's own devices: virtual joysticks attached before it
// opens and key events pushed into SDL's queue.
struct InpDevices : ::testing::Test {
  static constexpr int kJoys = 2;
  std::vector<SDL_Joystick*> joys;
  int base = 0;  // the slot of the first virtual joystick (real ones come first)

  InpDevices() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    for (int i = 0; i < kJoys; i++) {
      const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_ARCADE_STICK, 8, 32, 4);
      EXPECT_GE(index, 0) << SDL_GetError();
      joys.push_back(SDL_JoystickOpen(index));
      EXPECT_NE(joys.back(), nullptr) << SDL_GetError();
    }
    EXPECT_EQ(InpOpen(), 0);
    // The virtual sticks hold the last slots: with one real stick plugged in, the count is 3 and
    // base is 1.
    base = nInpJoyCount - kJoys;
    EXPECT_GE(base, 0);
  }
  // The layer closes before its devices go. Detach reads the instance ID from a handle that is
  // still open, so it precedes SDL_JoystickClose. The flush drops key events a test pushed but
  // never read, keeping them from a later test.
  ~InpDevices() override {
    InpClose();
    for (SDL_Joystick* js : joys) {
      if (!js) continue;
      Detach(js);
      SDL_JoystickClose(js);
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
  }
  // Finds the stick by instance ID because device indices shift as sticks come and go. A stick the
  // test has already detached matches nothing, so a second call is harmless.
  static void Detach(SDL_Joystick* js) {
    for (int i = 0; i < SDL_NumJoysticks(); i++) {
      if (SDL_JoystickGetDeviceInstanceID(i) == SDL_JoystickInstanceID(js)) SDL_JoystickDetachVirtual(i);
    }
  }
  // Joystick codes start at 0x4000 with 0x100 per slot: with base 0, button 2 of the second stick
  // is 0x4182.
  int Code(int joy, int control) const { return 0x4000 + (base + joy) * 0x100 + control; }
  // Only queues the event; the layer learns of the key when it reads the queue. A failed ASSERT
  // leaves this helper, not the calling test.
  static void Key(SDL_Scancode s, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = s;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
};

TEST_F(InpDevices, AxesHatsAndButtonsReachTheirCodes) {
  SDL_JoystickSetVirtualAxis(joys[0], 1, 32767);
  SDL_JoystickSetVirtualAxis(joys[0], 0, -32768);
  // 16384 scales to 32769 (16384 * 0x10000 / 32767), one above the 0x8000 limit, so code 0x0F just
  // becomes active.
  SDL_JoystickSetVirtualAxis(joys[0], 7, 16384);
  SDL_JoystickSetVirtualHat(joys[0], 2, SDL_HAT_RIGHTUP);
  SDL_JoystickSetVirtualButton(joys[0], 31, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(joys[1], 0, SDL_PRESSED);
  InpNewFrame();
  EXPECT_EQ(InpAxisValue(base, 1), 0x10000);
  EXPECT_EQ(InpAxisValue(base, 0), -0x10000);
  EXPECT_EQ(InpAxisValue(base, 7), 32769);
  EXPECT_EQ(InpAxisValue(base, 3), 0);
  struct Case {
    int joy, control, active;
  } cases[] = {{0, 0x03, 1}, {0, 0x02, 0}, {0, 0x00, 1}, {0, 0x01, 0}, {0, 0x0F, 1}, {0, 0x0E, 0},
               {0, 0x18, 0}, {0, 0x19, 1}, {0, 0x1A, 1}, {0, 0x1B, 0}, {0, 0x11, 0}, {0, 0x9F, 1},
               {0, 0x80, 0}, {1, 0x80, 1}, {1, 0x9F, 0}, {1, 0x03, 0}, {0, 0x20, 0}, {0, 0xA0, 0}};
  for (const Case& c : cases) EXPECT_EQ(InpCodeState(Code(c.joy, c.control)), c.active) << c.joy << " " << c.control;
}

TEST_F(InpDevices, CodesOutsideTheDevicesAreNeverActive) {
  // With every button held, a code wrongly wrapped or masked onto a real slot would read 1. The
  // computed code below is button 0 of the first slot past the end.
  for (SDL_Joystick* js : joys) {
    for (int b = 0; b < 32; b++) SDL_JoystickSetVirtualButton(js, b, SDL_PRESSED);
  }
  InpNewFrame();
  for (int code : {-1, 0x100, 0x3FFF, 0x8000, 0x8080, 0x4000 + nInpJoyCount * 0x100 + 0x80, 0x7FFF}) {
    EXPECT_EQ(InpCodeState(code), 0) << code;
  }
  EXPECT_EQ(InpAxisValue(nInpJoyCount, 0), 0);
  EXPECT_EQ(InpAxisValue(-1, 0), 0);
  EXPECT_EQ(InpAxisValue(base, 8), 0);
  EXPECT_EQ(InpAxisValue(base, -1), 0);
}

TEST_F(InpDevices, EachDeviceIsReadOncePerPass) {
  SDL_JoystickSetVirtualButton(joys[0], 4, SDL_PRESSED);
  SDL_JoystickSetVirtualAxis(joys[0], 2, 32767);
  Key(SDL_SCANCODE_LCTRL, true);
  InpNewFrame();
  EXPECT_EQ(InpCodeState(Code(0, 0x84)), 1);
  EXPECT_EQ(InpCodeState(0x1D), 1);
  // Stick and keyboard have both been queried in this pass, so these changes must stay hidden
  // until the next InpNewFrame. Axis 2 is held too, although only a button was asked for: a stick
  // is read as a whole.
  SDL_JoystickSetVirtualButton(joys[0], 4, SDL_RELEASED);
  SDL_JoystickSetVirtualAxis(joys[0], 2, 0);
  Key(SDL_SCANCODE_LCTRL, false);
  EXPECT_EQ(InpCodeState(Code(0, 0x84)), 1);  // the pass keeps its reading
  EXPECT_EQ(InpAxisValue(base, 2), 0x10000);
  EXPECT_EQ(InpCodeState(0x1D), 1);
  InpNewFrame();
  EXPECT_EQ(InpCodeState(Code(0, 0x84)), 0);
  EXPECT_EQ(InpAxisValue(base, 2), 0);
  EXPECT_EQ(InpCodeState(0x1D), 0);
}

TEST_F(InpDevices, KeyEventsReachTheirCodesThroughTheTable) {
  struct Case {
    SDL_Scancode sdl;
    int code;
  } cases[] = {{SDL_SCANCODE_UP, 0xC8}, {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_KP_4, 0x4B}, {SDL_SCANCODE_RALT, 0xB8}};
  for (const Case& c : cases) {
    Key(c.sdl, true);
    InpNewFrame();
    EXPECT_EQ(InpCodeState(c.code), 1) << c.code;
    EXPECT_EQ(InpFirstActive(0), c.code);
    Key(c.sdl, false);
    InpNewFrame();
    EXPECT_EQ(InpCodeState(c.code), 0) << c.code;
  }
  EXPECT_EQ(InpFirstActive(0), -1);
}

// Keys come first, then joystick by joystick its axes, hats and buttons.
TEST_F(InpDevices, FirstActiveTakesKeysThenJoysticksInOrder) {
  EXPECT_EQ(InpFirstActive(0), -1);
  // InpFirstActive takes a fresh reading itself, so no InpNewFrame is needed between steps.
  // Earlier inputs stay held while each new one comes sooner in the search, for example hat 1 down
  // (0x10 + 4 + 3 = 0x17) ahead of button 9 (0x89).
  SDL_JoystickSetVirtualButton(joys[1], 2, SDL_PRESSED);
  EXPECT_EQ(InpFirstActive(0), Code(1, 0x82));
  SDL_JoystickSetVirtualButton(joys[0], 9, SDL_PRESSED);
  EXPECT_EQ(InpFirstActive(0), Code(0, 0x89));
  SDL_JoystickSetVirtualHat(joys[0], 1, SDL_HAT_DOWN);
  EXPECT_EQ(InpFirstActive(0), Code(0, 0x17));
  SDL_JoystickSetVirtualAxis(joys[0], 4, 32767);
  EXPECT_EQ(InpFirstActive(0), Code(0, 0x09));
  SDL_JoystickSetVirtualAxis(joys[0], 1, -32768);
  EXPECT_EQ(InpFirstActive(0), Code(0, 0x02));
  Key(SDL_SCANCODE_SPACE, true);
  Key(SDL_SCANCODE_A, true);
  EXPECT_EQ(InpFirstActive(0), 0x1E);  // the lower key code of the two
  Key(SDL_SCANCODE_SPACE, false);
  Key(SDL_SCANCODE_A, false);
}

// After a rebase an axis counts only more than 0x4000 away from where it
// rested, and still beyond half its range.
TEST_F(InpDevices, RebaseKeepsRestingAxesFromBeingCaptured) {
  SDL_JoystickSetVirtualAxis(joys[0], 6, 32767);  // a slider resting at its end
  EXPECT_EQ(InpFirstActive(0), Code(0, 0x0D));    // the baselines start at 0
  EXPECT_EQ(InpFirstActive(1), Code(0, 0x0D));    // found before the rebase
  EXPECT_EQ(InpFirstActive(0), -1);
  // The baseline is now 0x10000, and calls with 0 leave it there, so all rows are measured from
  // it: 0xE002 is 0x1FFE away, 0xB001 is 0x4FFF away.
  struct Case {
    int16_t sdl;
    int result;
  } cases[] = {{28672, -1},   // 0xE002: less than 0x4000 away
               {22528, 0x0D},  // 0xB001: far enough and beyond 0x8000
               {16000, -1},    // far enough, but not beyond 0x8000
               {-20000, 0x0C}};
  for (const Case& c : cases) {
    SDL_JoystickSetVirtualAxis(joys[0], 6, c.sdl);
    EXPECT_EQ(InpFirstActive(0), c.result < 0 ? -1 : Code(0, c.result)) << c.sdl;
  }
}

TEST_F(InpDevices, UnpluggedJoystickReadsReleased) {
  SDL_JoystickSetVirtualButton(joys[0], 0, SDL_PRESSED);
  SDL_JoystickSetVirtualAxis(joys[0], 0, 32767);
  SDL_JoystickSetVirtualButton(joys[1], 1, SDL_PRESSED);
  InpNewFrame();
  ASSERT_EQ(InpCodeState(Code(0, 0x80)), 1);
  Detach(joys[0]);
  InpNewFrame();
  EXPECT_EQ(InpCodeState(Code(0, 0x80)), 0);
  EXPECT_EQ(InpCodeState(Code(0, 0x01)), 0);
  EXPECT_EQ(InpAxisValue(base, 0), 0);
  EXPECT_EQ(InpCodeState(Code(1, 0x81)), 1);  // the others keep their slots
  // Rebasing must also cope with the lost stick, whose button 0 was held and would otherwise be
  // found first.
  EXPECT_EQ(InpFirstActive(1), Code(1, 0x81));
  for (int a = 0; a < 8; a++) EXPECT_EQ(InpAxisValue(base, a), 0);
}

TEST(InpClosed, EveryQueryAnswersInactive) {
  // Closing must return 0 even when nothing is open, as the second close below confirms.
  InpClose();
  EXPECT_EQ(InpNewFrame(), 0);
  EXPECT_EQ(InpCodeState(0x1E), 0);
  EXPECT_EQ(InpCodeState(0x4080), 0);
  EXPECT_EQ(InpAxisValue(0, 0), 0);
  EXPECT_EQ(InpFirstActive(1), -1);
  EXPECT_EQ(InpClose(), 0);
}

}  // namespace
