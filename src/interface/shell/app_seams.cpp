/*
 * Forwards each shell call through the function table at pAppSeams, testing first the table and
 * then the entry, so a null table and a half-filled one behave alike. What differs between the
 * calls is the fallback: a neutral result that lets the caller carry on, a failure code where
 * success would be a false report, or the built-in function for the bindings and the per-game
 * file. No result is cached, so the table can be installed or changed between calls.
 */
#include "interface/shell/app_seams.h"

#include "interface/shell/app_media.h"
#include "interface/shell/bind.h"
#include "interface/shell/bind_defaults.h"
#include "interface/shell/bind_lines.h"

// Null until a table is installed. Only the pointer is held here, so the table it names has to
// stay alive as long as calls can be made.
const AppSeamOps* pAppSeams = nullptr;

// The fallback is 1 because 0 means loaded: without an entry the caller has to learn that no state
// came in.
int SeamStateLoadFile(const char* name, int whole) {
  return pAppSeams && pAppSeams->pStateLoadFile ? pAppSeams->pStateLoadFile(name, whole) : 1;
}
int SeamStatePerGameFile(int save) {
  return pAppSeams && pAppSeams->pStatePerGameFile ? pAppSeams->pStatePerGameFile(save) : 0;
}
int SeamStateMenuSave(int slot) {
  return pAppSeams && pAppSeams->pStateMenuSave ? pAppSeams->pStateMenuSave(slot) : 0;
}
int SeamStateMenuLoad(int slot) {
  return pAppSeams && pAppSeams->pStateMenuLoad ? pAppSeams->pStateMenuLoad(slot) : 0;
}
// As with loading a state, 0 would claim that playback is running, so the fallback is 1.
int SeamReplayStartPlayback(const char* name) {
  return pAppSeams && pAppSeams->pReplayStartPlayback ? pAppSeams->pReplayStartPlayback(name) : 1;
}
// Non-zero would mean the recording has ended, so the fallback 0 never signals an end.
int SeamReplayReadFrame() {
  return pAppSeams && pAppSeams->pReplayReadFrame ? pAppSeams->pReplayReadFrame() : 0;
}
int SeamReplayWriteFrame() {
  return pAppSeams && pAppSeams->pReplayWriteFrame ? pAppSeams->pReplayWriteFrame() : 0;
}
int SeamReplayEnd() {
  return pAppSeams && pAppSeams->pReplayEnd ? pAppSeams->pReplayEnd() : 0;
}
int SeamCheatLoadGameFile() {
  return pAppSeams && pAppSeams->pCheatLoadGameFile ? pAppSeams->pCheatLoadGameFile() : 0;
}
// The fallback is the real BindInit, so its result counts: 1 when the records could not be
// allocated. An entry in the table replaces the built-in call entirely; nothing here runs both.
int SeamBindInit() {
  return pAppSeams && pAppSeams->pBindInit ? pAppSeams->pBindInit() : BindInit();
}
int SeamBindExit() {
  return pAppSeams && pAppSeams->pBindExit ? pAppSeams->pBindExit() : BindExit();
}
int SeamBindRefresh(int write) {
  return pAppSeams && pAppSeams->pBindRefresh ? pAppSeams->pBindRefresh(write) : BindRefresh(write);
}
int SeamBindSliders() {
  return pAppSeams && pAppSeams->pBindSliders ? pAppSeams->pBindSliders() : BindSliders();
}
int SeamBindApplyDefaults() {
  return pAppSeams && pAppSeams->pBindApplyDefaults ? pAppSeams->pBindApplyDefaults()
                                                    : BindApplyDefaults();
}
int SeamCfgReadGameIni(int override) {
  return pAppSeams && pAppSeams->pCfgReadGameIni ? pAppSeams->pCfgReadGameIni(override)
                                                 : CfgReadGameIni(override);
}
int SeamCfgWriteGameIni(int inputs) {
  return pAppSeams && pAppSeams->pCfgWriteGameIni ? pAppSeams->pCfgWriteGameIni(inputs)
                                                  : CfgWriteGameIni(inputs);
}
bool SeamWavLogOpen() {
  return pAppSeams && pAppSeams->pWavLogOpen ? pAppSeams->pWavLogOpen() : false;
}
int SeamWavLogWrite(const int16_t* samples, int bytes) {
  return pAppSeams && pAppSeams->pWavLogWrite ? pAppSeams->pWavLogWrite(samples, bytes) : 0;
}
int SeamWavStop() {
  return pAppSeams && pAppSeams->pWavStop ? pAppSeams->pWavStop() : 0;
}
int SeamNetInit() {
  return pAppSeams && pAppSeams->pNetInit ? pAppSeams->pNetInit() : 0;
}
int SeamNetShutdown() {
  return pAppSeams && pAppSeams->pNetShutdown ? pAppSeams->pNetShutdown() : 0;
}
int SeamNetChatSend(const char* text) {
  return pAppSeams && pAppSeams->pNetChatSend ? pAppSeams->pNetChatSend(text) : 0;
}
int SeamNetFindInputRanges() {
  return pAppSeams && pAppSeams->pNetFindInputRanges ? pAppSeams->pNetFindInputRanges() : 0;
}
// 0 means the session goes on; a non-zero fallback would look like a session that had just ended.
int SeamNetExchangeInputs() {
  return pAppSeams && pAppSeams->pNetExchangeInputs ? pAppSeams->pNetExchangeInputs() : 0;
}
int SeamMenuSetEnabled() {
  return pAppSeams && pAppSeams->pMenuSetEnabled ? pAppSeams->pMenuSetEnabled() : 0;
}
int SeamMenuSetChecks() {
  return pAppSeams && pAppSeams->pMenuSetChecks ? pAppSeams->pMenuSetChecks() : 0;
}
// 0 leaves the message unconsumed, so the caller goes on handling the key itself.
int SeamMenuKeyboard(const void* native) {
  return pAppSeams && pAppSeams->pMenuKeyboard ? pAppSeams->pMenuKeyboard(native) : 0;
}
int SeamMenuCommand(int command) {
  return pAppSeams && pAppSeams->pMenuCommand ? pAppSeams->pMenuCommand(command) : 0;
}
int SeamScrnUpdateCaption() {
  return pAppSeams && pAppSeams->pScrnUpdateCaption ? pAppSeams->pScrnUpdateCaption() : 0;
}
int SeamScrnFitWindow() {
  return pAppSeams && pAppSeams->pScrnFitWindow ? pAppSeams->pScrnFitWindow() : 0;
}
int SeamScrnRepaint() {
  return pAppSeams && pAppSeams->pScrnRepaint ? pAppSeams->pScrnRepaint() : 0;
}
bool SeamChatOpen() {
  return pAppSeams && pAppSeams->pChatOpen ? pAppSeams->pChatOpen() : false;
}
// The fallback is a string literal rather than null, so it can be read as text and needs no
// freeing.
const char* SeamChatText() {
  return pAppSeams && pAppSeams->pChatText ? pAppSeams->pChatText() : "";
}
int SeamScrnChatOpen() {
  return pAppSeams && pAppSeams->pScrnChatOpen ? pAppSeams->pScrnChatOpen() : 0;
}
int SeamScrnChatClose() {
  return pAppSeams && pAppSeams->pScrnChatClose ? pAppSeams->pScrnChatClose() : 0;
}
// The sense is the reverse of SeamMenuKeyboard: 0 means consumed here, so the fallback has to be 1
// or messages would be taken as swallowed by a dialog.
int SeamFilterDialogMessage(const void* native) {
  return pAppSeams && pAppSeams->pFilterDialogMessage ? pAppSeams->pFilterDialogMessage(native) : 1;
}
int SeamDestroyGameDialogs() {
  return pAppSeams && pAppSeams->pDestroyGameDialogs ? pAppSeams->pDestroyGameDialogs() : 0;
}
int SeamDlgMapInputsRefresh() {
  return pAppSeams && pAppSeams->pDlgMapInputsRefresh ? pAppSeams->pDlgMapInputsRefresh() : 0;
}
int SeamDlgPressKeyPoll() {
  return pAppSeams && pAppSeams->pDlgPressKeyPoll ? pAppSeams->pDlgPressKeyPoll() : 0;
}
