#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace numerology {

// The zlib stream that holds a PNG's rows, written a piece at a time. The
// build picks how it is made: compressed by zlib (zlib_deflate.cpp), or, where
// there is no zlib, as the browser build has none, in stored blocks that any
// reader takes as they are (stored_deflate.cpp).
class DeflateStream {
 public:
  DeflateStream();
  DeflateStream(const DeflateStream&) = delete;
  DeflateStream& operator=(const DeflateStream&) = delete;
  ~DeflateStream();

  void write(std::span<const std::uint8_t> bytes);
  // The whole stream, header and checksum included; the stream is then spent.
  std::vector<std::uint8_t> finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The CRC-32 that PNG chunks carry, from the same build as the stream.
std::uint32_t chunkCrc(std::span<const std::uint8_t> bytes);

}  // namespace numerology
