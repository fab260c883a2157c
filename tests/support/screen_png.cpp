/*
 * Decodes PNG files and byte buffers through libpng's simplified API into RGBA pictures, and
 * expands palette images to the same form so that the two can be compared. Both readers prepare a
 * fresh png_image, begin the read and leave the error check and the decoding to one shared step.
 */
#include "tests/support/screen_png.h"

#include <png.h>

#include <stdexcept>

namespace numerology::testing {

namespace {

// Needs an image on which a begin call was already made. The readers ignore what that call
// returns, because libpng records its failure in the image, where it is tested here before width
// and height are used.
RgbaPicture finishRead(png_image& image, const std::string& what) {
  if (PNG_IMAGE_FAILED(image)) throw std::runtime_error("libpng cannot read " + what + ": " + image.message);
  image.format = PNG_FORMAT_RGBA;
  RgbaPicture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  // libpng writes red, green, blue and alpha bytes straight into this vector, so Rgba must stay
  // four bytes in that order.
  picture.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  if (png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) == 0) {
    throw std::runtime_error("libpng cannot decode " + what + ": " + image.message);
  }
  return picture;
}

png_image freshImage() {
  // libpng expects a zeroed structure with its version set before a read begins.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  return image;
}

}  // namespace

RgbaPicture readPng(const std::string& path) {
  png_image image = freshImage();
  png_image_begin_read_from_file(&image, path.c_str());
  return finishRead(image, path);
}

RgbaPicture decodePng(std::span<const std::uint8_t> bytes) {
  png_image image = freshImage();
  png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
  return finishRead(image, "the PNG bytes");
}

RgbaPicture asRgba(const IndexedImage& image) {
  RgbaPicture picture{image.width, image.height, {}};
  for (const std::uint8_t index : image.pixels) picture.pixels.push_back(image.palette.at(index));
  return picture;
}

std::string firstDifference(const RgbaPicture& actual, const RgbaPicture& expected) {
  const auto size = [](const RgbaPicture& picture) {
    return std::to_string(picture.width) + "x" + std::to_string(picture.height);
  };
  // Sizes go first: the loop below uses positions in the actual picture to index the expected one.
  if (actual.width != expected.width || actual.height != expected.height) {
    return "the picture is " + size(actual) + " instead of " + size(expected);
  }
  const auto colour = [](const Rgba& pixel) {
    return "(" + std::to_string(pixel.red) + ", " + std::to_string(pixel.green) + ", " + std::to_string(pixel.blue) +
           ", " + std::to_string(pixel.alpha) + ")";
  };
  for (std::size_t at = 0; at < actual.pixels.size(); ++at) {
    if (actual.pixels[at] == expected.pixels[at]) continue;
    const auto width = static_cast<std::size_t>(actual.width);
    // In a picture 640 wide, position 645 is reported as pixel (5, 1).
    return "pixel (" + std::to_string(at % width) + ", " + std::to_string(at / width) + ") is " +
           colour(actual.pixels[at]) + " instead of " + colour(expected.pixels[at]);
  }
  return "";
}

}  // namespace numerology::testing
