/*
 * Moves pictures between memory and PNG files with the stb libraries, and reads single pixels as
 * packed 32-bit values.
 */
#include "window/Screenshot.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace kestrel {

std::uint32_t Picture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const auto row = static_cast<std::size_t>(y), column = static_cast<std::size_t>(x);
  const std::size_t i = (row * static_cast<std::size_t>(width) + column) * 4;
  if (i + 3 >= rgba.size()) return 0;
  // Red takes the lowest byte, the layout that Red, Green and Blue unpack: bytes 1, 2, 3, 4 give
  // 0x04030201.
  return rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16 | static_cast<std::uint32_t>(rgba[i + 3]) << 24;
}

std::string WritePng(const Picture& picture, const std::string& path) {
  // stb takes only a pointer and the dimensions, so the buffer must hold exactly four bytes per
  // pixel.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4)
    return "the picture is empty";
  if (!stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4))
    return "cannot write " + path;
  // An empty string means success.
  return {};
}

Picture ReadPng(const std::string& path, std::string& error) {
  Picture picture;
  int channels = 0;
  // The last argument makes stb deliver four channels whatever the file holds.
  stbi_uc* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
  if (!data) {
    error = "cannot read " + path;
    return {};
  }
  const std::size_t bytes = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
  picture.rgba.assign(data, data + bytes);
  stbi_image_free(data);
  return picture;
}

}  // namespace kestrel
