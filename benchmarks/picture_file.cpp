/*
 * Decodes a PNG file with libpng's simplified interface: the header is read first to learn the
 * size, then the pixels, and a zero return from either step becomes an exception.
 */
#include "benchmarks/picture_file.h"

#include <png.h>

#include <stdexcept>

namespace numerology::bench {

Picture readPicture(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) throw std::runtime_error(path + ": " + image.message);
  // Bytes blue, green, red, alpha: on a little-endian machine, 0xAARRGGBB.
  image.format = PNG_FORMAT_BGRA;
  Picture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  picture.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  // The row stride of 0 means rows without padding, which is the size allotted above.
  if (png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) == 0) {
    throw std::runtime_error(path + ": " + image.message);
  }
  return picture;
}

}  // namespace numerology::bench
