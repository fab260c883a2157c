#include <algorithm>
#include <new>
#include <utility>

#include "console/screen/deflate_stream.h"

// zlib then reads its input through pointers to const.
#define ZLIB_CONST
#include <zlib.h>

namespace numerology {

namespace {

// zlib's level 3 makes files of the packed screens about as small as its best
// level made of a byte a pixel, in a fiftieth of the time; the levels above it
// save up to a quarter more at two to twenty times the time.
constexpr int kCompressionLevel = 3;
// The compressed pictures are a few kilobytes.
constexpr std::size_t kFirstSize = 4096;

}  // namespace

struct DeflateStream::State {
  State() {
    if (deflateInit(&stream, kCompressionLevel) != Z_OK) throw std::bad_alloc();
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() { deflateEnd(&stream); }

  void compress(std::span<const std::uint8_t> bytes, int flush) {
    stream.next_in = bytes.data();
    stream.avail_in = static_cast<uInt>(bytes.size());
    // deflate takes all the input, and with Z_FINISH ends the stream, once
    // it leaves room in the buffer.
    do {
      if (stream.total_out == compressed.size()) compressed.resize(std::max(kFirstSize, 2 * compressed.size()));
      stream.next_out = compressed.data() + stream.total_out;
      stream.avail_out = static_cast<uInt>(compressed.size() - stream.total_out);
      // With a valid stream, input and room, deflate has no error to report.
      deflate(&stream, flush);
    } while (stream.avail_out == 0);
  }

  z_stream stream{};
  std::vector<std::uint8_t> compressed;
};

DeflateStream::DeflateStream() : state_(std::make_unique<State>()) {}

DeflateStream::~DeflateStream() = default;

void DeflateStream::write(std::span<const std::uint8_t> bytes) { state_->compress(bytes, Z_NO_FLUSH); }

std::vector<std::uint8_t> DeflateStream::finish() {
  state_->compress({}, Z_FINISH);
  state_->compressed.resize(state_->stream.total_out);
  return std::move(state_->compressed);
}

std::uint32_t chunkCrc(std::span<const std::uint8_t> bytes) {
  return static_cast<std::uint32_t>(::crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
}

}  // namespace numerology
