// The sets of zvrun's test build: the board test kit's "tghouls" (CPS1) and "tcps2"
// as whole drivers (the engine started and stopped with them, frame, redraw
// and state scan slots filled), their ROM lists carrying the CRC-32 of the
// images ZvrunSetRom gives, so that renamed zip entries are found by CRC.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zvtest {

// Installs the two sets as the driver list. Call before EmuLibInit.
void ZvrunInstallSets();
// The image of ROM `index` of set `shortName` (the fixture machine program
// and sound programs, a fixed pattern for graphics and samples); empty past the last.
std::vector<uint8_t> ZvrunSetRom(const std::string& shortName, int index);
// The ROM names of the set, in list order.
std::vector<std::string> ZvrunSetRomNames(const std::string& shortName);

}  // namespace zvtest
