#include <algorithm>
#include <array>

#include "console/screen/deflate_stream.h"

namespace numerology {

namespace {

// A zlib header for deflate with a 32 KB window and no preset dictionary,
// its check bits making it a multiple of 31.
constexpr std::array<std::uint8_t, 2> kZlibHeader = {0x78, 0x01};
// A stored block holds at most this many bytes, its length being 16 bits.
constexpr std::size_t kLongestBlock = 0xFFFF;
constexpr std::uint8_t kLastBlock = 1;
constexpr std::uint8_t kNextBlock = 0;

// Adler-32, the checksum that ends a zlib stream; kept a byte at a time,
// its sums taken modulo the largest prime below 2^16.
class Adler32 {
 public:
  void add(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
      low_ = (low_ + byte) % kModulus;
      high_ = (high_ + low_) % kModulus;
    }
  }
  std::uint32_t value() const { return (high_ << 16) | low_; }

 private:
  static constexpr std::uint32_t kModulus = 65521;
  std::uint32_t low_ = 1;
  std::uint32_t high_ = 0;
};

void appendLittleEndian16(std::vector<std::uint8_t>& out, std::size_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// The CRC-32 of every byte value, for the reflected polynomial 0xEDB88320.
constexpr std::array<std::uint32_t, 256> crcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t value = 0; value < table.size(); ++value) {
    std::uint32_t crc = value;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) != 0 ? 0xEDB88320U ^ (crc >> 1) : crc >> 1;
    table[value] = crc;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = crcTable();

}  // namespace

struct DeflateStream::State {
  std::vector<std::uint8_t> raw;
  Adler32 checksum;
};

DeflateStream::DeflateStream() : state_(std::make_unique<State>()) {}

DeflateStream::~DeflateStream() = default;

void DeflateStream::write(std::span<const std::uint8_t> bytes) {
  state_->raw.insert(state_->raw.end(), bytes.begin(), bytes.end());
  state_->checksum.add(bytes);
}

// Stored blocks: a byte that says whether the block is the last, then its
// length and the length's complement, then the bytes as they are. An empty
// stream is one empty last block.
std::vector<std::uint8_t> DeflateStream::finish() {
  const std::vector<std::uint8_t>& raw = state_->raw;
  std::vector<std::uint8_t> stream(kZlibHeader.begin(), kZlibHeader.end());
  std::size_t at = 0;
  do {
    const std::size_t length = std::min(kLongestBlock, raw.size() - at);
    const bool last = at + length == raw.size();
    stream.push_back(last ? kLastBlock : kNextBlock);
    appendLittleEndian16(stream, length);
    appendLittleEndian16(stream, ~length & kLongestBlock);
    stream.insert(stream.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                  raw.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < raw.size());
  const std::uint32_t adler = state_->checksum.value();
  for (int shift = 24; shift >= 0; shift -= 8) stream.push_back(static_cast<std::uint8_t>(adler >> shift));
  return stream;
}

std::uint32_t chunkCrc(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFFU;
  for (const std::uint8_t byte : bytes) crc = kCrcTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFU;
}

}  // namespace numerology
