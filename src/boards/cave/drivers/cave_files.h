// The entry points of the seven Cave driver files, for their descriptors.
#pragma once

// The signatures match the function pointers that cave_sets.cpp gathers into role records, so a
// change to one role has to be made for every board.
int DdonpachInit();
int DdonpachExit();
int DdonpachFrame();
int DdonpachRedraw();
int DdonpachScan(int nAction, int* pnMin);

int DonpachiInit();
int DonpachiExit();
int DonpachiFrame();
int DonpachiRedraw();
int DonpachiScan(int nAction, int* pnMin);

int DfeveronInit();
int DfeveronExit();
int DfeveronFrame();
int DfeveronRedraw();
int DfeveronScan(int nAction, int* pnMin);

int EspradeInit();
int EspradeExit();
int EspradeFrame();
int EspradeRedraw();
int EspradeScan(int nAction, int* pnMin);

int UopokoInit();
int UopokoExit();
int UopokoFrame();
int UopokoRedraw();
int UopokoScan(int nAction, int* pnMin);

int GuwangeInit();
int GuwangeExit();
int GuwangeFrame();
int GuwangeRedraw();
int GuwangeScan(int nAction, int* pnMin);

int SailormnInit();
// A second start-up for the sailormn file: its set runs on SailormnExit, SailormnFrame,
// SailormnRedraw and SailormnScan, so it must leave the state they work on.
int AgalletInit();
int SailormnExit();
int SailormnFrame();
int SailormnRedraw();
int SailormnScan(int nAction, int* pnMin);
