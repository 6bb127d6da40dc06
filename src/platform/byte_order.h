#pragma once
// Little-endian 32-bit words in byte buffers, for the small files the game keeps.
#include <cstddef>
#include <cstdint>
#include <vector>

inline void AppendLe32(std::vector<unsigned char>& bytes, uint32_t word) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<unsigned char>(word >> shift));
}

// The caller makes sure that offset + 4 bytes lie inside the buffer.
inline uint32_t Le32At(const std::vector<unsigned char>& bytes, size_t offset) {
  uint32_t word = 0;
  for (int k = 3; k >= 0; --k) word = (word << 8) | bytes[offset + static_cast<size_t>(k)];
  return word;
}
