// X servers for window tests: one Xvfb per screen geometry, started on first
// use with a display number of its own choosing and stopped when the test
// process ends. The servers listen on no TCP port and never reset when their
// last client leaves, so a test may connect again at once.
#pragma once

#include <string>

namespace zvtest {

// The display (":N") of a server with the screen "WxHxD", or nullptr with
// *why saying why none could be had.
const char* XvfbDisplay(const std::string& screen, std::string* why);

// The same for a server of its own that runs the window manager openbox
// (started, not yet waited for: the caller sees it come up on the display).
const char* XvfbDisplayWithWm(const std::string& screen, std::string* why);

}  // namespace zvtest
