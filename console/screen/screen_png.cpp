#include "console/screen/screen_png.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>

#include <zlib.h>

namespace numerology {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kPaletteColour = 3;
constexpr std::uint8_t kNoFilter = 0;

// The CRC-32 that PNG chunks carry.
std::uint32_t chunkCrc(std::span<const std::uint8_t> bytes) {
  return static_cast<std::uint32_t>(::crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
}

// The bytes as one zlib stream at zlib's best compression.
std::vector<std::uint8_t> zlibCompressed(const std::vector<std::uint8_t>& bytes) {
  const auto size = static_cast<uLong>(bytes.size());
  uLongf compressedSize = compressBound(size);
  std::vector<std::uint8_t> compressed(compressedSize);
  // With room for compressBound's worst case only memory can run out.
  if (compress2(compressed.data(), &compressedSize, bytes.data(), size, Z_BEST_COMPRESSION) != Z_OK) {
    throw std::bad_alloc();
  }
  compressed.resize(compressedSize);
  return compressed;
}

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk: length, type, data, and the CRC over type and data.
void appendChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
  appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  appendBigEndian(out, chunkCrc(std::span(out).subspan(typeAt)));
}

std::vector<std::uint8_t> header(const IndexedImage& image) {
  std::vector<std::uint8_t> data;
  appendBigEndian(data, static_cast<std::uint32_t>(image.width));
  appendBigEndian(data, static_cast<std::uint32_t>(image.height));
  data.insert(data.end(), {kBitDepth, kPaletteColour, 0, 0, 0});  // deflate, adaptive filters, no interlace
  return data;
}

std::vector<std::uint8_t> paletteColours(const IndexedImage& image) {
  std::vector<std::uint8_t> data;
  for (const Rgba& entry : image.palette) data.insert(data.end(), {entry.red, entry.green, entry.blue});
  return data;
}

// Alpha values up to the last entry that is not opaque; none when all are.
std::vector<std::uint8_t> paletteAlphas(const IndexedImage& image) {
  const auto lastSeeThrough =
      std::find_if(image.palette.rbegin(), image.palette.rend(), [](const Rgba& entry) { return entry.alpha != 255; });
  std::vector<std::uint8_t> data;
  for (auto entry = image.palette.begin(); entry != lastSeeThrough.base(); ++entry) data.push_back(entry->alpha);
  return data;
}

// Each row starts with its filter type; unfiltered rows compress well enough
// for pictures made of long runs of one colour.
std::vector<std::uint8_t> scanlines(const IndexedImage& image) {
  const auto width = static_cast<std::size_t>(image.width);
  std::vector<std::uint8_t> data;
  data.reserve((width + 1) * static_cast<std::size_t>(image.height));
  for (std::size_t row = 0; row < static_cast<std::size_t>(image.height); ++row) {
    data.push_back(kNoFilter);
    const auto start = image.pixels.begin() + static_cast<std::ptrdiff_t>(row * width);
    data.insert(data.end(), start, start + static_cast<std::ptrdiff_t>(width));
  }
  return data;
}

}  // namespace

IndexedImage screenImage(const Screen& screen) {
  IndexedImage image{kScreenWidth, kScreenHeight, {}, {screen.pixels().begin(), screen.pixels().end()}};
  for (int index = 0; index < kPaletteSize; ++index) {
    const Rgb rgb = screen.rgb(index);
    image.palette.push_back({rgb.red, rgb.green, rgb.blue, 255});
  }
  return image;
}

std::vector<std::uint8_t> encodePng(const IndexedImage& image) {
  std::vector<std::uint8_t> png(kSignature.begin(), kSignature.end());
  appendChunk(png, "IHDR", header(image));
  appendChunk(png, "PLTE", paletteColours(image));
  const std::vector<std::uint8_t> alphas = paletteAlphas(image);
  if (!alphas.empty()) appendChunk(png, "tRNS", alphas);
  appendChunk(png, "IDAT", zlibCompressed(scanlines(image)));
  appendChunk(png, "IEND", {});
  return png;
}

void writePng(const IndexedImage& image, const std::string& path) {
  const std::vector<std::uint8_t> png = encodePng(image);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  const bool written =
      file && std::fwrite(png.data(), 1, png.size(), file.get()) == png.size() && std::fclose(file.release()) == 0;
  if (!written) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
}

void writeScreenPng(const Screen& screen, const std::string& path) { writePng(screenImage(screen), path); }

}  // namespace numerology
