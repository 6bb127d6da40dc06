// A mutator for the picture target: libFuzzer's own mutation, then the CRC of every whole chunk is
// set right again, so that most mutants get past libpng's checksum test and reach the decoder and
// the game's handling of what it decodes. One mutant in eight keeps its broken checksums.
#include <zlib.h>

#include <cstddef>
#include <cstdint>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  if (seed % 8 == 0) return size;
  size_t at = 8;  // after the signature: length, type, data, CRC over type and data
  while (at + 12 <= size) {
    const uint32_t length = BigEndian32(data + at);
    if (length > size - at - 12) break;
    const uLong crc = crc32(0, data + at + 4, static_cast<uInt>(length) + 4);
    uint8_t* out = data + at + 8 + length;
    for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
    at += size_t{12} + length;
  }
  return size;
}
