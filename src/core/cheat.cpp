/*
 * Each call tests the shared table pointer and then its own entry, so a table may leave entries
 * null; the int calls then give 0.
 */
#include "core/cheat.h"

const CheatServices* pCheatServices = nullptr;

int CheatClear() {
  return pCheatServices && pCheatServices->pClear ? pCheatServices->pClear() : 0;
}

int CheatReapply() {
  return pCheatServices && pCheatServices->pReapply ? pCheatServices->pReapply() : 0;
}

void CheatFreeList() {
  if (pCheatServices && pCheatServices->pFreeList) pCheatServices->pFreeList();
}
