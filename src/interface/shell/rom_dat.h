// Data files for ROM managers: every listed set with its ROMs' names, sizes
// and CRC-32s, which sets are clones of which and which ROMs they share.
#pragma once

#include <string>

inline constexpr int DatClrMamePro = 0;
inline constexpr int DatRomCenter = 1;

// The file's host path in the data folder for the format.
std::string AppDatPath(int format);

// Writes the clrmamepro (0) or RomCenter (1) file for the whole driver list,
// replacing an existing one only once the new one is complete. Returns -1
// when the file cannot be written, else 0. nEmuActiveDriver is restored.
int AppWriteDat(int format);
