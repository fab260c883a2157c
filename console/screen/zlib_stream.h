#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace numerology {

// The bytes as a zlib stream (one deflate block with the fixed Huffman codes),
// so that the program writes PNG pictures without a compression library.
// The same bytes always give the same stream.
std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> bytes);

// The CRC-32 that PNG chunks carry, over the bytes, continuing from crc.
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

}  // namespace numerology
