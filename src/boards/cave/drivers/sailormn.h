// The sailormn and agallet board's sound latch, reply queue and region, as
// its tests and its input list reach them.
#pragma once

#include <cstdint>

inline constexpr int SailormnReplyLen = 48;
// The Z80's registers joined this board's state.
inline constexpr int SailormnStateMinVersion = 0x29400;

extern uint32_t SailormnSoundLatch;
extern uint32_t SailormnSoundLatchStatus;
extern uint32_t SailormnReply[SailormnReplyLen];
extern int32_t nSailormnReplyIndex;
extern int32_t nSailormnReplyMax;  // -1 = none
extern int32_t nSailormnBank;      // the Z80 ROM bank at 0x4000-0x7FFF
extern uint8_t nSailormnRegion;    // the Region DIP byte
extern int32_t nSailormnZ80Cycles; // Z80 cycles of the frame

bool SailormnReplyEmpty();
void SailormnReplyPush(uint8_t v);
uint32_t SailormnReplyRead();
// The temporary-buffer address whose byte lands at sprite address i ^ 0x950C4.
uint32_t SailormnSpriteSource(uint32_t i);
