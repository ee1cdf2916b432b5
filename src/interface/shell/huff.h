// The adaptive Huffman coder of input recordings: a one-pass coder over byte
// symbols with an escape code for bytes not seen yet, writing 32-bit words
// filled from the top bit into a file that belongs to the caller. Encoder and
// decoder run the same tree update after every symbol. One stream at a time.
#pragma once

#include <cstdint>
#include <cstdio>

inline constexpr int HuffBlockWords = 32768;
inline constexpr int HuffHeaderLen = 16;

// Makes f the stream (the coder never closes it). offset 0 or more: the
// stream starts there; -2: at the end of the file; -1: at the current
// position. Returns 0.
int HuffAttachStream(std::FILE* f, long offset);

// Codes one symbol; the first one of a stream writes the header's
// placeholder at the current position.
void HuffPutByte(uint8_t byte);
// Writes the last block and the complete header (the file is left right
// after the header), forgets the file and resets the tree. Nothing when no
// stream is attached.
void HuffFinishWrite();

// Reads the header at the current position and the first block of words.
void HuffReadHeader();
// Decodes one symbol. After the last one HuffAtEnd() is true; when the
// stream's words run out first (a stream never finished, or cut short),
// HuffAtEnd() and HuffFailed() are both true and 0 is returned.
uint8_t HuffGetByte();
bool HuffAtEnd();
bool HuffFailed();
// Forgets the file and resets the tree. Nothing when no stream is attached.
void HuffFinishRead();

// Frees every node but the root and empties the tables.
void HuffReset();

// What the header of the last stream read or written holds.
struct HuffHeader {
  uint32_t bytes;      // the stream's length with this header
  uint32_t symbols;    // symbols coded
  uint32_t reserved;   // always 0
  uint32_t blocks;     // full blocks of words
};
HuffHeader HuffLastHeader();
// The lowest order slot in use (-1 once all 256 byte values were seen).
int HuffNextIndex();
