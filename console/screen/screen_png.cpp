#include "console/screen/screen_png.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>

#include "console/screen/deflate_stream.h"

namespace numerology {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kPaletteColour = 3;
constexpr std::uint8_t kNoFilter = 0;
constexpr int kByteBits = 8;
constexpr std::size_t kIndices = 256;

// A picture's size, palette and pixels, wherever they are kept.
struct PictureView {
  int width;
  int height;
  std::span<const Rgba> palette;
  std::span<const std::uint8_t> pixels;
};

// Where each palette index goes in the palette of the file.
using IndexMap = std::array<std::uint8_t, kIndices>;

// The palette entries that the picture's pixels use, in the order of their
// indices, and where each index went among them. A screen shows three to six
// of its sixteen colours, which then take two or four bits a pixel instead of
// eight: fewer bytes to compress, and smaller files.
struct UsedColours {
  std::vector<Rgba> palette;
  IndexMap newIndex{};
};

// One row of the picture's pixels.
std::span<const std::uint8_t> pixelRow(const PictureView& picture, std::size_t row) {
  const auto width = static_cast<std::size_t>(picture.width);
  return picture.pixels.subspan(row * width, width);
}

// Whether the row repeats the one above it, as about half the rows of a
// screen do: the work of a row is then done once for all its repeats.
bool repeatsRowAbove(const PictureView& picture, std::size_t row) {
  if (row == 0) return false;
  const std::span<const std::uint8_t> above = pixelRow(picture, row - 1);
  const std::span<const std::uint8_t> current = pixelRow(picture, row);
  return std::equal(current.begin(), current.end(), above.begin());
}

// Which indices the pixels use.
std::array<bool, kIndices> usedIndices(const PictureView& picture) {
  std::array<bool, kIndices> used{};
  for (std::size_t row = 0; row < static_cast<std::size_t>(picture.height); ++row) {
    if (repeatsRowAbove(picture, row)) continue;
    for (const std::uint8_t index : pixelRow(picture, row)) used[index] = true;
  }
  return used;
}

UsedColours usedColours(const PictureView& picture) {
  const std::array<bool, kIndices> used = usedIndices(picture);
  UsedColours colours;
  for (std::size_t index = 0; index < picture.palette.size(); ++index) {
    if (!used[index]) continue;
    colours.newIndex[index] = static_cast<std::uint8_t>(colours.palette.size());
    colours.palette.push_back(picture.palette[index]);
  }
  return colours;
}

// The fewest bits a pixel that hold every index; PNG allows 1, 2, 4 and 8.
int bitDepth(std::size_t colours) {
  int depth = 1;
  while (depth < kByteBits && colours > (std::size_t{1} << depth)) depth *= 2;
  return depth;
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

std::vector<std::uint8_t> header(const PictureView& picture, int depth) {
  std::vector<std::uint8_t> data;
  appendBigEndian(data, static_cast<std::uint32_t>(picture.width));
  appendBigEndian(data, static_cast<std::uint32_t>(picture.height));
  // deflate, adaptive filters, no interlace
  data.insert(data.end(), {static_cast<std::uint8_t>(depth), kPaletteColour, 0, 0, 0});
  return data;
}

std::vector<std::uint8_t> paletteColours(std::span<const Rgba> palette) {
  std::vector<std::uint8_t> data;
  for (const Rgba& entry : palette) data.insert(data.end(), {entry.red, entry.green, entry.blue});
  return data;
}

// Alpha values up to the last entry that is not opaque; none when all are.
std::vector<std::uint8_t> paletteAlphas(std::span<const Rgba> palette) {
  const auto lastSeeThrough =
      std::find_if(palette.rbegin(), palette.rend(), [](const Rgba& entry) { return entry.alpha != 255; });
  std::vector<std::uint8_t> data;
  for (auto entry = palette.begin(); entry != lastSeeThrough.base(); ++entry) data.push_back(entry->alpha);
  return data;
}

// A row's pixels into its bytes, their new indices from the highest bits
// down; in the last byte, the bits that no pixel takes stay zero.
template <int kDepth>
void packRow(std::span<const std::uint8_t> pixels, const IndexMap& newIndex, std::span<std::uint8_t> out) {
  constexpr int kPerByte = kByteBits / kDepth;
  auto byte = out.begin();
  unsigned bits = 0;
  int taken = 0;
  for (const std::uint8_t index : pixels) {
    bits = (bits << kDepth) | newIndex[index];
    if (++taken < kPerByte) continue;
    *byte++ = static_cast<std::uint8_t>(bits);
    bits = 0;
    taken = 0;
  }
  if (taken > 0) *byte = static_cast<std::uint8_t>(bits << (kByteBits - taken * kDepth));
}

// The rows as one zlib stream. Each row starts with its filter type;
// unfiltered rows compress well enough for pictures made of long runs of one
// colour. A row that repeats the one above is the same bytes again.
template <int kDepth>
std::vector<std::uint8_t> compressedRows(const PictureView& picture, const IndexMap& newIndex) {
  constexpr std::size_t kPerByte = kByteBits / kDepth;
  std::vector<std::uint8_t> line(1 + (static_cast<std::size_t>(picture.width) + kPerByte - 1) / kPerByte);
  line[0] = kNoFilter;
  DeflateStream stream;
  for (std::size_t row = 0; row < static_cast<std::size_t>(picture.height); ++row) {
    if (!repeatsRowAbove(picture, row)) packRow<kDepth>(pixelRow(picture, row), newIndex, std::span(line).subspan(1));
    stream.write(line);
  }
  return stream.finish();
}

std::vector<std::uint8_t> compressedRows(const PictureView& picture, const IndexMap& newIndex, int depth) {
  switch (depth) {
    case 1: return compressedRows<1>(picture, newIndex);
    case 2: return compressedRows<2>(picture, newIndex);
    case 4: return compressedRows<4>(picture, newIndex);
    default: return compressedRows<kByteBits>(picture, newIndex);
  }
}

std::vector<std::uint8_t> encode(const PictureView& picture) {
  const UsedColours colours = usedColours(picture);
  const int depth = bitDepth(colours.palette.size());
  std::vector<std::uint8_t> png(kSignature.begin(), kSignature.end());
  appendChunk(png, "IHDR", header(picture, depth));
  appendChunk(png, "PLTE", paletteColours(colours.palette));
  const std::vector<std::uint8_t> alphas = paletteAlphas(colours.palette);
  if (!alphas.empty()) appendChunk(png, "tRNS", alphas);
  appendChunk(png, "IDAT", compressedRows(picture, colours.newIndex, depth));
  appendChunk(png, "IEND", {});
  return png;
}

std::array<Rgba, kPaletteSize> screenPalette(const Screen& screen) {
  std::array<Rgba, kPaletteSize> palette;
  for (int index = 0; index < kPaletteSize; ++index) {
    const Rgb rgb = screen.rgb(index);
    palette[static_cast<std::size_t>(index)] = {rgb.red, rgb.green, rgb.blue, 255};
  }
  return palette;
}

void writeBytes(const std::vector<std::uint8_t>& png, const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  const bool written =
      file && std::fwrite(png.data(), 1, png.size(), file.get()) == png.size() && std::fclose(file.release()) == 0;
  if (!written) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
}

}  // namespace

IndexedImage screenImage(const Screen& screen) {
  const std::array<Rgba, kPaletteSize> palette = screenPalette(screen);
  return {
      kScreenWidth, kScreenHeight, {palette.begin(), palette.end()}, {screen.pixels().begin(), screen.pixels().end()}};
}

std::vector<std::uint8_t> encodePng(const IndexedImage& image) {
  return encode({image.width, image.height, image.palette, image.pixels});
}

std::vector<std::uint8_t> encodeScreenPng(const Screen& screen) {
  const std::array<Rgba, kPaletteSize> palette = screenPalette(screen);
  return encode({kScreenWidth, kScreenHeight, palette, screen.pixels()});
}

void writePng(const IndexedImage& image, const std::string& path) { writeBytes(encodePng(image), path); }

void writeScreenPng(const Screen& screen, const std::string& path) { writeBytes(encodeScreenPng(screen), path); }

}  // namespace numerology
