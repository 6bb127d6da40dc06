#pragma once
// PNG decoding through libpng, from bytes in memory.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, straight alpha
  // For 8-bit palette pictures the indices and the colour table (alpha from tRNS) are kept too,
  // so that the colours can be changed and the picture rebuilt.
  bool paletted = false;
  std::vector<uint8_t> indices;                 // width * height
  std::array<std::array<uint8_t, 4>, 256> palette{};  // r, g, b, a
};

// False on anything that is not a complete, sane PNG (the image is then left empty).
bool DecodePng(const std::vector<unsigned char>& bytes, DecodedImage& image);
// The same, with the reason of a failure in `error` (nothing is printed).
bool DecodePng(const std::vector<unsigned char>& bytes, DecodedImage& image, std::string& error);

// Rebuilds rgba from indices and palette.
void ExpandPalette(DecodedImage& image);

// Writes 8-bit RGBA pixels as a PNG file. False on failure.
bool WritePngFile(const char* path, int width, int height, const uint8_t* rgba, int pitch);
