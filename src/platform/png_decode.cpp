/*
 * Turns PNG bytes in memory into RGBA pixels and writes such pixels to a file, both through
 * libpng. Decoding checks the signature, reads the header, chooses transformations by colour type
 * and then reads all rows at once. Palette pictures keep their indices and colour table, from
 * which ExpandPalette builds the RGBA. libpng reports an error by jumping back to the setjmp of
 * the running call, where its structures are freed and false is returned.
 */
#include "platform/png_decode.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct MemoryReader {
  const unsigned char* data;
  size_t size;
  size_t position;
};

// libpng calls this for its next bytes. The position stays within the size, so the subtraction
// cannot wrap: with size 100 and position 90, a request for 20 exceeds the remaining 10 and ends
// in png_error, which does not return.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (count > reader->size - reader->position) png_error(png, "truncated");
  std::memcpy(out, reader->data + reader->position, count);
  reader->position += count;
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Keeps libpng's message for the caller instead of printing it, then leaves through setjmp.
void KeepError(png_structp png, png_const_charp message) {
  if (auto* error = static_cast<std::string*>(png_get_error_ptr(png))) *error = message ? message : "unknown error";
  // libpng requires that its error handler does not return; this lands in the setjmp of DecodePng.
  png_longjmp(png, 1);
}

// Pictures larger than this are refused rather than allocated: the decoded rows are allocated from
// the header before any pixel is read, so a damaged header of a few bytes could otherwise ask for a
// gigabyte. The game's pictures are at most 800 x 600; 4096 x 4096 RGBA is 64 MB.
constexpr png_uint_32 kMaxSide = 4096;

}  // namespace

bool DecodePng(const std::vector<unsigned char>& bytes, DecodedImage& image) {
  std::string error;
  return DecodePng(bytes, image, error);
}

bool DecodePng(const std::vector<unsigned char>& bytes, DecodedImage& image, std::string& error) {
  image = DecodedImage{};
  error = "not a PNG file";
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return false;
  error = "out of memory";
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, KeepError, IgnoreWarning);
  if (!png) return false;
  error.clear();
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  MemoryReader reader{bytes.data(), bytes.size(), 0};
  // Declared before setjmp so that a longjmp out of libpng leaves them in a defined state.
  std::vector<uint8_t> rows;
  std::vector<png_bytep> rowPointers;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    image = DecodedImage{};
    return false;
  }
  png_set_read_fn(png, &reader, ReadFromMemory);
  // Must come before png_read_info, which then rejects an oversized header by itself.
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int colourType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  if (width == 0 || height == 0) png_error(png, "empty");

  const bool keepIndices = colourType == PNG_COLOR_TYPE_PALETTE;
  if (keepIndices) {
    // Gives each index a byte of its own: a 4-bit row of 10 pixels grows from 5 bytes to 10.
    if (bitDepth < 8) png_set_packing(png);
  } else {
    if (bitDepth == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    // Adds an opaque fourth byte where the pixels have no alpha channel.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  const size_t rowBytes = png_get_rowbytes(png, info);
  const size_t expected = keepIndices ? width : static_cast<size_t>(width) * 4;
  // An 800-pixel row must be 800 bytes of indices or 3200 of RGBA; ExpandPalette and the users of
  // the image count on rows without padding.
  if (rowBytes != expected) png_error(png, "unexpected layout");
  rows.resize(rowBytes * height);
  rowPointers.resize(height);
  // These point into rows, which must not be resized until reading is done.
  for (png_uint_32 y = 0; y < height; ++y) rowPointers[y] = rows.data() + rowBytes * y;
  png_read_image(png, rowPointers.data());
  png_read_end(png, nullptr);

  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  if (keepIndices) {
    image.paletted = true;
    png_colorp colours = nullptr;
    int colourCount = 0;
    png_get_PLTE(png, info, &colours, &colourCount);
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    png_color_16p unusedColour = nullptr;
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_get_tRNS(png, info, &alphas, &alphaCount, &unusedColour);
    // All 256 entries are filled so that every index byte has a colour: with 16 colours, entries
    // 16 to 255 are opaque black. tRNS may list fewer alphas than there are colours, and the rest
    // stay 255.
    for (int i = 0; i < 256; ++i) {
      auto& entry = image.palette[i];
      if (i < colourCount) entry = {colours[i].red, colours[i].green, colours[i].blue, 255};
      else entry = {0, 0, 0, 255};
      if (alphas && i < alphaCount) entry[3] = alphas[i];
    }
    image.indices = std::move(rows);
    ExpandPalette(image);
  } else {
    image.rgba = std::move(rows);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// An index is one byte and the table has 256 entries, so no lookup can fall outside it.
void ExpandPalette(DecodedImage& image) {
  image.rgba.resize(image.indices.size() * 4);
  for (size_t i = 0; i < image.indices.size(); ++i) {
    const auto& entry = image.palette[image.indices[i]];
    std::memcpy(&image.rgba[i * 4], entry.data(), 4);
  }
}

bool WritePngFile(const char* path, int width, int height, const uint8_t* rgba, int pitch) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(file);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // The pitch is in bytes and may exceed width * 4; widening it first keeps the offset from
    // overflowing an int.
    png_write_row(png, const_cast<png_bytep>(rgba + static_cast<size_t>(pitch) * y));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered data, so a full disk may show up only here.
  return std::fclose(file) == 0;
}
