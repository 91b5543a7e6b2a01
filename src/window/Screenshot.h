#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kestrel {

// A picture of the screen: RGBA rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // The pixel's red, green, blue and alpha; a pixel outside reads as zeros.
  std::uint32_t At(int x, int y) const;
  static std::uint8_t Red(std::uint32_t p) { return p & 0xff; }
  static std::uint8_t Green(std::uint32_t p) { return (p >> 8) & 0xff; }
  static std::uint8_t Blue(std::uint32_t p) { return (p >> 16) & 0xff; }
};

// Writes the picture as a PNG; the reason when it cannot.
std::string WritePng(const Picture& picture, const std::string& path);
// Reads a PNG written by WritePng (or any 8-bit PNG); empty with the reason when it cannot.
Picture ReadPng(const std::string& path, std::string& error);

}  // namespace kestrel
