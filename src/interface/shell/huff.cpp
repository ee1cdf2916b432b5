/*
 * Codes bytes with a Huffman tree that grows and reorders itself after each symbol, and decodes
 * them with the same tree steps. HuffPutByte emits a symbol's path and HuffGetByte follows it;
 * both then call Update, so the two sides hold equal trees before the next symbol. Tree and stream
 * are single globals, and a root weight of 0 means that the first symbol is still to come.
 * Attaching comes first, then puts and HuffFinishWrite, or HuffReadHeader, gets and
 * HuffFinishRead; finishing empties the tree for the next stream.
 */
#include "interface/shell/huff.h"

#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

static_assert(std::endian::native == std::endian::little, "coded words are stored little-endian");

namespace {

struct Node {
  uint32_t weight = 0;
  uint8_t symbol = 0;
  Node* child0 = nullptr;
  Node* child1 = nullptr;
  Node* parent = nullptr;
  int32_t order = 0;
};

constexpr int kTop = 511;  // the order slot above the root, always empty

struct Tree {
  Node root;
  // The one inner node without a child0; that empty branch is the code for a byte not seen yet.
  Node* escape = &root;
  std::array<Node*, 256> leaf{};
  // The first symbol takes slots 510 and 509, each of the other 255 two more: 509 - 2 * 255 = -1,
  // hence the extra slot below 0.
  std::array<Node*, kTop + 2> slots{};  // order index -1..511 at +1
  int32_t next = kTop;
  std::vector<std::unique_ptr<Node>> nodes;

  Node*& Slot(int32_t i) { return slots[static_cast<std::size_t>(i + 1)]; }
  uint32_t WeightAt(int32_t i) { return Slot(i)->weight; }
  Node* Make() {
    // Each node is allocated on its own, so raw pointers to it survive the growth of the vector.
    nodes.push_back(std::make_unique<Node>());
    return nodes.back().get();
  }
} tree;

struct Stream {
  std::FILE* file = nullptr;
  long start = 0;
  std::vector<uint32_t> words = std::vector<uint32_t>(HuffBlockWords);
  int index = 0;
  // Writer.
  int bitsFree = 32;
  uint32_t coded = 0, reserved = 0, blocks = 0;
  // Reader.
  uint32_t shift = 0;
  int consumed = 0;
  uint32_t decoded = 0, blocksRead = 0;
  int loaded = 0;         // words of the current block in memory
  uint64_t limit = 0;     // words the stream may hold
  bool atEnd = false, failed = false;
  HuffHeader header{};
} stream;

void WriteWords(const uint32_t* w, std::size_t n) {
  if (stream.file && n) std::fwrite(w, 4, n, stream.file);
}

// Swaps two nodes with their subtrees, their parents and their order slots.
void Swap(Node* p, Node* q) {
  // Both links are located before either is written: for siblings, the second lookup would
  // otherwise read a link already changed.
  Node** ps = p->parent->child0 == p ? &p->parent->child0 : &p->parent->child1;
  Node** qs = q->parent->child0 == q ? &q->parent->child0 : &q->parent->child1;
  *qs = p;
  *ps = q;
  std::swap(p->parent, q->parent);
  std::swap(p->order, q->order);
  tree.Slot(p->order) = p;
  tree.Slot(q->order) = q;
  // The difference may wrap when p is the lighter one; unsigned addition and subtraction still
  // give the right sums, and common ancestors end up unchanged.
  const uint32_t d = p->weight - q->weight;
  for (Node* n = p->parent; n; n = n->parent) n->weight += d;
  for (Node* n = q->parent; n; n = n->parent) n->weight -= d;
}

void BlockFix(int32_t i) {
  for (;;) {
    if (!tree.Slot(i + 1)) return;
    bool swapped = false;
    int32_t j = i + 1;
    // Requiring slot i + 2 keeps the root, which has only the empty slot above it, from being
    // swapped.
    if (tree.WeightAt(i) > tree.WeightAt(i + 1) && tree.Slot(i + 2)) {
      bool found = false;
      for (;;) {
        if (!tree.Slot(j + 1)) break;
        // Finds the last slot of the lighter run. With weights 3, 2, 2, 2, 5 from slot i, j stops
        // at i + 3 and the swap gives 2, 2, 2, 3, 5.
        if (tree.WeightAt(j) < tree.WeightAt(j + 1)) {
          found = true;
          break;
        }
        ++j;
      }
      if (found) {
        Node* at = tree.Slot(i);
        if (at == tree.escape) {
          // The escape node keeps its place; its only child, which has the same weight and sits in
          // slot next, moves instead.
          Swap(tree.Slot(tree.next), tree.Slot(j));
        } else {
          Swap(at, tree.Slot(j));
        }
        swapped = true;
      }
    }
    Node* from = swapped ? tree.Slot(j) : tree.Slot(i);
    if (!from->parent) return;
    i = from->parent->order;
  }
}

// The first node on the way up from n (n included) that has a parent and
// outweighs the slot above it, after adding 1 to each weight.
Node* RaiseToRoot(Node* n, Node* noted) {
  for (; n; n = n->parent) {
    ++n->weight;
    if (!noted && n->parent && n->weight > tree.WeightAt(n->order + 1)) noted = n;
  }
  return noted;
}

void Update(uint8_t byte) {
  if (tree.root.weight == 0) {
    Node* l = tree.Make();
    l->weight = 1;
    l->symbol = byte;
    l->parent = &tree.root;
    tree.root.child1 = l;
    tree.root.child0 = nullptr;
    tree.root.weight = 1;
    tree.root.order = 510;
    tree.Slot(510) = &tree.root;
    l->order = 509;
    tree.Slot(509) = l;
    tree.next = 509;
    tree.escape = &tree.root;
    tree.leaf[byte] = l;
    return;
  }
  Node* leaf = tree.leaf[byte];
  if (!leaf) {
    Node* e = tree.escape;
    Node* n = tree.Make();
    n->weight = 1;
    n->parent = e;
    e->child0 = n;
    tree.escape = n;
    Node* l = tree.Make();
    l->weight = 1;
    l->symbol = byte;
    l->parent = n;
    n->child1 = l;
    n->order = tree.next - 1;
    l->order = tree.next - 2;
    tree.Slot(n->order) = n;
    tree.Slot(l->order) = l;
    tree.next -= 2;
    tree.leaf[byte] = l;
    // The new pair already has weight 1, so raising starts at the old escape node. The repair
    // starts from the new leaf's slot and climbs.
    if (RaiseToRoot(e, nullptr)) BlockFix(l->order);
    return;
  }
  ++leaf->weight;
  Node* noted = nullptr;
  // Directly below the escape node, the slot above the leaf is its own parent, which is not raised
  // yet and would wrongly look outweighed.
  if (leaf->parent != tree.escape && leaf->weight > tree.WeightAt(leaf->order + 1)) noted = leaf;
  noted = RaiseToRoot(leaf->parent, noted);
  if (noted) BlockFix(noted->order);
}

void PutBit(uint32_t bit) {
  if (bit) stream.words[static_cast<std::size_t>(stream.index)] |= 1u << (stream.bitsFree - 1);
  if (--stream.bitsFree > 0) return;
  if (++stream.index == HuffBlockWords) {
    WriteWords(stream.words.data(), HuffBlockWords);
    ++stream.blocks;
    stream.index = 0;
  }
  // Bits are only ever OR-ed in, so a word must be zero before its first bit.
  stream.words[static_cast<std::size_t>(stream.index)] = 0;
  stream.bitsFree = 32;
}

// The path from the root to n, root end first.
void PutPath(const Node* n) {
  std::array<uint8_t, kTop + 2> bits;
  std::size_t len = 0;
  // The climb yields the bits leaf end first, hence the reversal below. The root gives no bits at
  // all.
  for (; n->parent; n = n->parent) bits[len++] = n->parent->child1 == n;
  while (len) PutBit(bits[--len]);
}

void PutHeader(const HuffHeader& h) {
  const uint32_t w[4] = {h.bytes, h.symbols, h.reserved, h.blocks};
  WriteWords(w, 4);
}

void StartWrite() {
  stream.bitsFree = 32;
  stream.coded = stream.reserved = stream.blocks = 0;
  stream.index = 0;
  stream.words[0] = 0;
  // A length of 0 marks the stream as unfinished until HuffFinishWrite replaces this header;
  // HuffReadHeader relies on it.
  PutHeader({0, 0, 0, 32});
}

// Loads the next word into the shift register; false when the stream has none.
bool NextWord() {
  int next = stream.index + 1;
  if (next == HuffBlockWords) {
    stream.loaded = stream.file ? static_cast<int>(std::fread(stream.words.data(), 4, HuffBlockWords, stream.file)) : 0;
    ++stream.blocksRead;
    next = 0;
  }
  const uint64_t position = uint64_t{stream.blocksRead} * HuffBlockWords + static_cast<uint64_t>(next);
  // Stops at whichever comes first, the words really read or the length the header gives, so data
  // after the stream is not decoded.
  if (next >= stream.loaded || position >= stream.limit) {
    stream.index = next;
    return false;
  }
  stream.index = next;
  stream.shift = stream.words[static_cast<std::size_t>(next)];
  stream.consumed = 0;
  return true;
}

bool GetBit(uint32_t& bit) {
  // The next word is fetched only when another bit is wanted, so a symbol ending exactly on a
  // word's last bit does not fail.
  if (stream.consumed == 32 && !NextWord()) return false;
  bit = stream.shift >> 31;
  stream.shift <<= 1;
  ++stream.consumed;
  return true;
}

void Fail() {
  stream.failed = true;
  stream.atEnd = true;
}

}  // namespace

// Leaves the stream's file and header alone, which is why HuffLastHeader still answers after a
// finish.
void HuffReset() {
  tree.nodes.clear();
  tree.leaf.fill(nullptr);
  tree.slots.fill(nullptr);
  tree.next = kTop;
  tree.root = Node{};
  tree.escape = &tree.root;
  stream.atEnd = false;
  stream.failed = false;
}

int HuffAttachStream(std::FILE* f, long offset) {
  stream.file = f;
  if (!f) return 0;
  if (offset >= 0) {
    std::fseek(f, offset, SEEK_SET);
  } else if (offset == -2) {
    std::fseek(f, 0, SEEK_END);
  }
  // HuffFinishWrite returns here to fill in the header, so the file position must not move between
  // attaching and the first symbol.
  stream.start = std::ftell(f);
  return 0;
}

// For 0x41, 0x41, 0x42 the output is eight raw bits, then 1 for the known leaf, then 0 and eight
// raw bits for the new byte: the word 0x41908000.
void HuffPutByte(uint8_t byte) {
  if (tree.root.weight == 0) StartWrite();
  const Node* leaf = tree.leaf[byte];
  if (leaf) {
    PutPath(leaf);
  } else {
    if (tree.root.weight != 0) {
      PutPath(tree.escape);
      PutBit(0);
    }
    for (int b = 7; b >= 0; --b) PutBit((byte >> b) & 1u);
  }
  Update(byte);
  ++stream.coded;
}

void HuffFinishWrite() {
  if (!stream.file) return;
  if (tree.root.weight == 0) StartWrite();
  WriteWords(stream.words.data(), static_cast<std::size_t>(stream.index) + 1);
  // The 20 is the 16-byte header plus the current, perhaps partly filled word. With index 2 and no
  // full block, three words follow the header: 2 * 4 + 20 = 28 bytes.
  stream.header = {static_cast<uint32_t>((static_cast<uint64_t>(stream.index) + uint64_t{stream.blocks} * HuffBlockWords) * 4 + 20),
                   stream.coded, stream.reserved, stream.blocks};
  std::fseek(stream.file, stream.start, SEEK_SET);
  PutHeader(stream.header);
  std::fflush(stream.file);
  stream.file = nullptr;
  HuffReset();
}

void HuffReadHeader() {
  uint32_t w[4] = {};
  const bool whole = stream.file && std::fread(w, 4, 4, stream.file) == 4;
  stream.header = {w[0], w[1], w[2], w[3]};
  // The first block is loaded here because HuffGetByte takes the first symbol straight from
  // words[0]. A length of 28 gives a limit of (28 - 16) / 4 = 3 words.
  stream.loaded = whole ? static_cast<int>(std::fread(stream.words.data(), 4, HuffBlockWords, stream.file)) : 0;
  // A finished stream says how many words it holds; an unfinished one holds
  // what the file holds.
  stream.limit = w[0] == 0 ? UINT64_MAX : w[0] >= 16 ? (w[0] - HuffHeaderLen) / 4 : 0;
  stream.index = 0;
  stream.blocksRead = 0;
  stream.decoded = 0;
  stream.atEnd = false;
  stream.failed = !whole;
  if (!whole) stream.atEnd = true;
}

uint8_t HuffGetByte() {
  if (stream.failed) return 0;
  uint8_t symbol = 0;
  if (tree.root.weight == 0) {
    stream.index = 0;
    stream.decoded = 0;
    stream.blocksRead = 0;
    stream.atEnd = false;
    if (stream.loaded < 1 || stream.limit < 1) {
      Fail();
      return 0;
    }
    // The first symbol is stored as eight raw bits without a path, since the tree is still empty.
    symbol = static_cast<uint8_t>(stream.words[0] >> 24);
    stream.shift = stream.words[0] << 8;
    stream.consumed = 8;
  } else {
    const Node* n = &tree.root;
    for (;;) {
      uint32_t bit = 0;
      if (!GetBit(bit)) {
        Fail();
        return 0;
      }
      const Node* child = bit ? n->child1 : n->child0;
      if (!child) {
        for (int b = 0; b < 8; ++b) {
          if (!GetBit(bit)) {
            Fail();
            return 0;
          }
          symbol = static_cast<uint8_t>((symbol << 1) | bit);
        }
        break;
      }
      // Each inner node has a child1, so a node without one is a leaf.
      if (!child->child1) {
        symbol = child->symbol;
        break;
      }
      n = child;
    }
  }
  Update(symbol);
  // An unfinished header holds 0 symbols, which this count does not meet, so such a stream ends
  // through Fail when its words run out.
  if (++stream.decoded == stream.header.symbols) stream.atEnd = true;
  return symbol;
}

bool HuffAtEnd() { return stream.atEnd; }
bool HuffFailed() { return stream.failed; }

void HuffFinishRead() {
  if (!stream.file) return;
  stream.file = nullptr;
  HuffReset();
}

HuffHeader HuffLastHeader() { return stream.header; }
int HuffNextIndex() { return tree.next; }
