#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "console/screen/deflate_stream.h"

// The stream of builds without zlib, read back by zlib itself.
namespace numerology {
namespace {

std::vector<std::uint8_t> scrambledBytes(std::size_t length) {
  std::vector<std::uint8_t> bytes(length);
  for (std::size_t at = 0; at < length; ++at) bytes[at] = static_cast<std::uint8_t>((at * 2654435761U) >> 13);
  return bytes;
}

std::vector<std::uint8_t> inflated(const std::vector<std::uint8_t>& stream, std::size_t expectedLength) {
  std::vector<std::uint8_t> out(expectedLength + 1);
  uLongf length = out.size();
  EXPECT_EQ(uncompress(out.data(), &length, stream.data(), stream.size()), Z_OK);
  out.resize(length);
  return out;
}

// Lengths around a stored block's limit of 65535 bytes, written in pieces
// that do not line up with the blocks.
TEST(StoredDeflate, ZlibReadsBackWhatWasWrittenInBlocksOfAnyLength) {
  constexpr std::size_t kPiece = 1000;
  for (const std::size_t length : std::initializer_list<std::size_t>{0, 1, 65534, 65535, 65536, 131070, 200001}) {
    const std::vector<std::uint8_t> bytes = scrambledBytes(length);
    DeflateStream stream;
    for (std::size_t at = 0; at < length; at += kPiece) {
      stream.write(std::span(bytes).subspan(at, std::min(kPiece, length - at)));
    }
    EXPECT_EQ(inflated(stream.finish(), length), bytes) << length << " bytes";
  }
}

TEST(StoredDeflate, ChunkCrcIsZlibsCrc32) {
  constexpr std::string_view kCheck = "123456789";
  const std::vector<std::uint8_t> check(kCheck.begin(), kCheck.end());
  EXPECT_EQ(chunkCrc(check), 0xCBF43926U);  // the CRC-32 check value
  EXPECT_EQ(chunkCrc({}), 0U);
  const std::vector<std::uint8_t> bytes = scrambledBytes(100000);
  EXPECT_EQ(chunkCrc(bytes), crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
}

}  // namespace
}  // namespace numerology
