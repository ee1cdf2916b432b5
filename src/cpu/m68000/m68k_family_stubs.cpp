// Empty registration functions of the instruction families that are not
// written yet; each goes away when its family file defines the real one.
#include "cpu/m68000/m68k_core.h"

void M68kAddArithPatterns(M68000PatternList&) {}
void M68kAddMulDivPatterns(M68000PatternList&) {}
void M68kAddLogicPatterns(M68000PatternList&) {}
void M68kAddShiftPatterns(M68000PatternList&) {}
