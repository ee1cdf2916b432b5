// Stand-ins for the twelve driver files' functions until the board files
// join this folder: every start fails, every input list is empty and the
// other roles do nothing. Remove this file (and its library in
// CMakeLists.txt) once the board files are built here.
#include "boards/toaplan/drivers/toa_files.h"

// Fails with 1, the same value ToaKbashInit in toa_kbash.cpp returns when its block can't be set
// up. Nothing has been allocated at this point, so a failed start leaves nothing to free.
int ToaTekipakiInit() { return 1; }
// Returns 0 without touching any state, so it can follow the failed start or be called twice.
int ToaTekipakiExit() { return 0; }
int ToaTekipakiFrame() { return 0; }
int ToaTekipakiRedraw() { return 0; }
// The unnamed parameters are ignored: *pnMin keeps the caller's value. The 0 matches what
// ToaKbashScan returns on both of its paths, so the result doesn't tell a caller that nothing was
// scanned.
int ToaTekipakiScan(int, int*) { return 0; }
// Returns 1 already for index 0 and leaves the record unwritten, so a caller has to check the
// result before it reads the record.
int ToaTekipakiInputInfo(EmuInputInfo*, unsigned) { return 1; }
int ToaDogyuunInit() { return 1; }
int ToaDogyuunExit() { return 0; }
int ToaDogyuunFrame() { return 0; }
int ToaDogyuunRedraw() { return 0; }
int ToaDogyuunScan(int, int*) { return 0; }
int ToaDogyuunInputInfo(EmuInputInfo*, unsigned) { return 1; }
int ToaTruxton2Init() { return 1; }
int ToaTruxton2Exit() { return 0; }
int ToaTruxton2Frame() { return 0; }
int ToaTruxton2Redraw() { return 0; }
int ToaTruxton2Scan(int, int*) { return 0; }
int ToaTruxton2InputInfo(EmuInputInfo*, unsigned) { return 1; }
// The kVfive roles in toa_sets.cpp serve vfive, grindstm and grindsta, so this one result decides
// the start of three sets.
int ToaVfiveInit() { return 1; }
int ToaVfiveExit() { return 0; }
int ToaVfiveFrame() { return 0; }
int ToaVfiveRedraw() { return 0; }
int ToaVfiveScan(int, int*) { return 0; }
int ToaVfiveInputInfo(EmuInputInfo*, unsigned) { return 1; }
int ToaKbashInit() { return 1; }
int ToaKbashExit() { return 0; }
int ToaKbashFrame() { return 0; }
int ToaKbashRedraw() { return 0; }
int ToaKbashScan(int, int*) { return 0; }
int ToaKbashInputInfo(EmuInputInfo*, unsigned) { return 1; }
int ToaBatsugunInit() { return 1; }
int ToaBatsugunExit() { return 0; }
int ToaBatsugunFrame() { return 0; }
int ToaBatsugunRedraw() { return 0; }
int ToaBatsugunScan(int, int*) { return 0; }
int ToaBatsugunInputInfo(EmuInputInfo*, unsigned) { return 1; }
int ToaSnowbro2Init() { return 1; }
int ToaSnowbro2Exit() { return 0; }
int ToaSnowbro2Frame() { return 0; }
int ToaSnowbro2Redraw() { return 0; }
int ToaSnowbro2Scan(int, int*) { return 0; }
int ToaSnowbro2InputInfo(EmuInputInfo*, unsigned) { return 1; }
int ToaMahoudaiInit() { return 1; }
int ToaMahoudaiExit() { return 0; }
int ToaMahoudaiFrame() { return 0; }
int ToaMahoudaiRedraw() { return 0; }
int ToaMahoudaiScan(int, int*) { return 0; }
int ToaMahoudaiInputInfo(EmuInputInfo*, unsigned) { return 1; }
int ToaShippumdInit() { return 1; }
int ToaShippumdExit() { return 0; }
int ToaShippumdFrame() { return 0; }
int ToaShippumdRedraw() { return 0; }
int ToaShippumdScan(int, int*) { return 0; }
int ToaShippumdInputInfo(EmuInputInfo*, unsigned) { return 1; }
int ToaBattlegInit() { return 1; }
int ToaBattlegExit() { return 0; }
int ToaBattlegFrame() { return 0; }
int ToaBattlegRedraw() { return 0; }
int ToaBattlegScan(int, int*) { return 0; }
int ToaBattlegInputInfo(EmuInputInfo*, unsigned) { return 1; }
int ToaBatriderInit() { return 1; }
int ToaBatriderExit() { return 0; }
int ToaBatriderFrame() { return 0; }
int ToaBatriderRedraw() { return 0; }
int ToaBatriderScan(int, int*) { return 0; }
int ToaBatriderInputInfo(EmuInputInfo*, unsigned) { return 1; }
int ToaBbakraidInit() { return 1; }
int ToaBbakraidExit() { return 0; }
int ToaBbakraidFrame() { return 0; }
int ToaBbakraidRedraw() { return 0; }
int ToaBbakraidScan(int, int*) { return 0; }
// The parameter types have to stay those of toa_files.h. A different list would declare an
// overload and leave the function whose address kBbakraid takes undefined.
int ToaBbakraidInputInfo(EmuInputInfo*, unsigned) { return 1; }
