/*
 * Turns bytes into a zlib stream, and computes CRC-32 separately. zlibCompress goes through the
 * input once: MatchFinder looks for an earlier copy of what comes next, and BitWriter takes either
 * a literal or a length and distance. A position is searched for before it is inserted, since
 * otherwise it would find itself at distance 0. The Adler-32 of the uncompressed bytes closes the
 * stream.
 */
#include "console/screen/zlib_stream.h"

#include <algorithm>
#include <array>

namespace numerology {

namespace {

constexpr std::size_t kWindow = 32768;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
// Enough to find the long runs of a mostly blank screen; more only costs time.
constexpr int kChainLimit = 64;
constexpr std::size_t kHashBits = 15;

constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,
                                                        15, 17, 19, 23, 27, 31, 35, 43, 51,  59,
                                                        67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                          6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Deflate packs bits from the least significant end of each byte.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bit((value >> i) & 1U);
  }
  // Huffman codes go most significant bit first.
  void code(std::uint32_t value, int length) {
    for (int i = length - 1; i >= 0; --i) bit((value >> i) & 1U);
  }
  // Pads a partly filled byte with zero bits, so that whatever follows starts on a byte boundary;
  // with no bits pending it appends nothing.
  void flush() {
    if (used_ > 0) out_.push_back(current_);
    current_ = 0;
    used_ = 0;
  }

 private:
  void bit(std::uint32_t value) {
    current_ = static_cast<std::uint8_t>(current_ | (value << used_));
    if (++used_ == 8) flush();
  }

  std::vector<std::uint8_t>& out_;
  std::uint8_t current_ = 0;
  int used_ = 0;
};

// The fixed literal/length code of deflate.
void writeSymbol(BitWriter& writer, unsigned symbol) {
  if (symbol < 144) writer.code(0x30 + symbol, 8);
  else if (symbol < 256) writer.code(0x190 + symbol - 144, 9);
  else if (symbol < 280) writer.code(symbol - 256, 7);
  else writer.code(0xC0 + symbol - 280, 8);
}

template <std::size_t N>
std::size_t tableIndex(const std::array<std::uint16_t, N>& bases, std::size_t value) {
  // The entry before the first base above the value is the largest base not above it. The value
  // must be at least the first base, or the index wraps below zero. Length 258 gets the last
  // entry, not 227 plus 31.
  const auto above = std::upper_bound(bases.begin(), bases.end(), value);
  return static_cast<std::size_t>(above - bases.begin()) - 1;
}

// Length 20 falls under base 19 at index 12, so it goes out as symbol 269 and then 1 in two extra
// bits. Distance 100 falls under base 97 at index 13: code 13, then 3 in five extra bits.
void writeMatch(BitWriter& writer, std::size_t length, std::size_t distance) {
  const std::size_t lengthIndex = tableIndex(kLengthBase, length);
  writeSymbol(writer, static_cast<unsigned>(257 + lengthIndex));
  writer.bits(static_cast<std::uint32_t>(length - kLengthBase[lengthIndex]), kLengthExtra[lengthIndex]);
  const std::size_t distanceIndex = tableIndex(kDistanceBase, distance);
  writer.code(static_cast<std::uint32_t>(distanceIndex), 5);
  writer.bits(static_cast<std::uint32_t>(distance - kDistanceBase[distanceIndex]), kDistanceExtra[distanceIndex]);
}

// Reads three bytes, so callers first check that they exist. Different prefixes can share a hash,
// which is why longestAt compares the bytes themselves.
std::size_t hashAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  const std::uint32_t key = (std::uint32_t{bytes[at]} << 16) | (std::uint32_t{bytes[at + 1]} << 8) | bytes[at + 2];
  return (key * 2654435761U) >> (32 - kHashBits);
}

// Greedy LZ77 over hash chains of three-byte prefixes.
class MatchFinder {
 public:
  explicit MatchFinder(std::span<const std::uint8_t> bytes)
      : bytes_(bytes), head_(std::size_t{1} << kHashBits, kNone), previous_(bytes.size(), kNone) {}

  struct Match {
    std::size_t length = 0;
    std::size_t distance = 0;
  };

  Match longestAt(std::size_t at) const {
    Match best;
    if (at + kMinMatch > bytes_.size()) return best;
    const std::size_t limit = std::min(kMaxMatch, bytes_.size() - at);
    std::size_t candidate = head_[hashAt(bytes_, at)];
    // A chain runs from the newest position to older ones, so the first candidate beyond the
    // window ends the search.
    for (int step = 0; step < kChainLimit && candidate != kNone && at - candidate <= kWindow; ++step) {
      // The copy may run past at into the bytes it produces: in six equal bytes, position 1
      // matches position 0 for length 5 at distance 1.
      std::size_t length = 0;
      while (length < limit && bytes_[candidate + length] == bytes_[at + length]) ++length;
      // Only a strictly longer match replaces the best, so among equals the nearest stays, which
      // never needs more distance bits.
      if (length > best.length) best = {length, at - candidate};
      if (length == limit) break;
      candidate = previous_[candidate];
    }
    if (best.length < kMinMatch) best = {};
    return best;
  }

  void insert(std::size_t at) {
    if (at + kMinMatch > bytes_.size()) return;
    const std::size_t hash = hashAt(bytes_, at);
    previous_[at] = head_[hash];
    head_[hash] = at;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  std::span<const std::uint8_t> bytes_;
  // The latest position for each hash; previous_ leads from a position to the one before it with
  // the same hash, until kNone.
  std::vector<std::size_t> head_;
  std::vector<std::size_t> previous_;
};

std::uint32_t adler32(std::span<const std::uint8_t> bytes) {
  // The largest prime below 65536, so both sums fit in 16 bits; reducing at each byte keeps them
  // from overflowing. Empty input gives 1.
  constexpr std::uint32_t kModulus = 65521;
  std::uint32_t low = 1;
  std::uint32_t high = 0;
  for (const std::uint8_t byte : bytes) {
    low = (low + byte) % kModulus;
    high = (high + low) % kModulus;
  }
  return (high << 16) | low;
}

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> bytes) {
  // Deflate with a 32 KiB window, no preset dictionary.
  std::vector<std::uint8_t> out = {0x78, 0x01};
  BitWriter writer(out);
  writer.bits(1, 1);  // the final block
  writer.bits(1, 2);  // fixed Huffman codes
  MatchFinder finder(bytes);
  std::size_t at = 0;
  while (at < bytes.size()) {
    const MatchFinder::Match match = finder.longestAt(at);
    if (match.length == 0) {
      writeSymbol(writer, bytes[at]);
      finder.insert(at++);
      continue;
    }
    writeMatch(writer, match.length, match.distance);
    // Positions inside the match are inserted too, so that later bytes can match from the middle
    // of it.
    for (std::size_t end = at + match.length; at < end; ++at) finder.insert(at);
  }
  writeSymbol(writer, 256);  // end of block
  writer.flush();
  appendBigEndian(out, adler32(bytes));
  return out;
}

std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  static constexpr auto kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1U) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }();
  // Inverting on entry and on return lets a result be passed back in as crc: two pieces in turn
  // give the same value as both joined.
  crc = ~crc;
  for (const std::uint8_t byte : bytes) crc = kTable[(crc ^ byte) & 0xFFU] ^ (crc >> 8);
  return ~crc;
}

}  // namespace numerology
