#pragma once
// Compressed data blocks of packed archives.
//
// A block starts with a 9-byte header: decoded size (32 bits), stored size including the header
// (32 bits), key code (one byte). Every other byte is a literal, except the key code, which starts
// a token: key code, c, [a length byte when bit 2 of m is set], a distance of 1, 2 or 3 bytes.
// With m = c - 1 when c > key code, else c: c equal to the key code is a literal key code; otherwise
// length = (m >> 3) + (length byte << 5) + 4, the low two bits of m give the distance width, and the
// match copies length bytes from distance + 1 bytes back (overlapping copies repeat).
#include <cstddef>
#include <cstdint>
#include <vector>

struct ArchiveBlockHeader {
  uint32_t decodedSize = 0;
  uint32_t storedSize = 0;
  uint8_t keyCode = 0;
};

constexpr uint32_t kArchiveMinMatch = 4;
constexpr uint32_t kArchiveMaxMatch = (31 + (255u << 5)) + kArchiveMinMatch;
constexpr uint32_t kArchiveMaxDistance = 0xFFFFFF;  // as stored: the match starts distance + 1 back
// The most output one stored byte can stand for (a 4-byte token of the longest length); a header
// promising more than this is damaged.
constexpr uint64_t kArchiveMaxExpansion = kArchiveMaxMatch / 4 + 1;

ArchiveBlockHeader ParseArchiveBlockHeader(const uint8_t* bytes);

// Decodes the whole block of `size` bytes (header included) into `out`. False, with `out` empty,
// when the block is damaged: a stored size other than `size`, a token cut off, a match reaching
// before the start of the output or past the decoded size, or output short of the decoded size.
// `out` grows with the output, never beyond what the block can hold.
bool DecodeArchiveBlock(const uint8_t* block, size_t size, std::vector<uint8_t>& out);
