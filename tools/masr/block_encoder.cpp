#include "masr/block_encoder.h"

#include <algorithm>
#include <array>

#include "platform/archive_block.h"
#include "platform/archive_format.h"

namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr int kHashBits = 17;
constexpr int kMaxChainSteps = 48;
constexpr size_t kLongEnough = 1024;  // a match this long ends the search
// After this many searches in a row found nothing, the data is probably incompressible here: the
// searches thin out (one more skipped position per further run of this length) until a match turns up.
constexpr size_t kMissesBeforeSkipping = 32;

uint32_t HashOf(const uint8_t* bytes) {
  return (ReadLe32(bytes) * 2654435761u) >> (32 - kHashBits);
}

// Stored bytes a match token takes: key code, code, the long-length byte, the distance.
size_t TokenCost(size_t length, size_t back) {
  const size_t distance = back - 1;
  const size_t width = distance < 0x100 ? 1 : distance < 0x10000 ? 2 : 3;
  return 2 + (length - kArchiveMinMatch >= 32 ? 1 : 0) + width;
}

uint8_t RarestByte(const uint8_t* data, size_t size) {
  std::array<size_t, 256> counts{};
  for (size_t i = 0; i < size; ++i) ++counts[data[i]];
  return static_cast<uint8_t>(std::min_element(counts.begin(), counts.end()) - counts.begin());
}

void PutMatch(std::vector<uint8_t>& out, uint8_t keyCode, size_t length, size_t back) {
  const size_t distance = back - 1;
  const unsigned width = distance < 0x100 ? 0 : distance < 0x10000 ? 1 : 2;
  const size_t lengthCode = length - kArchiveMinMatch;
  const unsigned high = static_cast<unsigned>(lengthCode >> 5);
  const unsigned m = static_cast<unsigned>((lengthCode & 31) << 3) | (high ? 4u : 0u) | width;
  out.push_back(keyCode);
  out.push_back(static_cast<uint8_t>(m >= keyCode ? m + 1 : m));  // never the key code itself
  if (high) out.push_back(static_cast<uint8_t>(high));
  for (unsigned k = 0; k <= width; ++k) out.push_back(static_cast<uint8_t>(distance >> (8 * k)));
}

}  // namespace

std::vector<uint8_t> EncodeArchiveBlock(const uint8_t* data, size_t size) {
  const uint8_t keyCode = RarestByte(data, size);
  std::vector<uint8_t> out(kArchiveBlockHeaderSize);
  out.reserve(kArchiveBlockHeaderSize + size + size / 64 + 16);

  // Hash chains over every position: head of each 4-byte hash, then the previous position.
  std::vector<uint32_t> head(size_t{1} << kHashBits, kNone);
  std::vector<uint32_t> previous(size, kNone);
  auto insert = [&](size_t at) {
    if (at + 4 > size) return;
    const uint32_t hash = HashOf(data + at);
    previous[at] = head[hash];
    head[hash] = static_cast<uint32_t>(at);
  };

  size_t at = 0;
  size_t misses = 0;
  while (at < size) {
    size_t bestLength = 0, bestBack = 0;
    long bestGain = 0;
    if (at + kArchiveMinMatch <= size) {
      const size_t longest = std::min<size_t>(kArchiveMaxMatch, size - at);
      uint32_t candidate = head[HashOf(data + at)];
      for (int step = 0; step < kMaxChainSteps && candidate != kNone; ++step, candidate = previous[candidate]) {
        const size_t back = at - candidate;
        if (back - 1 > kArchiveMaxDistance) break;
        if (bestLength == longest) break;
        // Only a match longer than the best one can gain more: test its last byte first.
        if (bestLength && data[candidate + bestLength] != data[at + bestLength]) continue;
        size_t length = 0;
        while (length < longest && data[candidate + length] == data[at + length]) ++length;
        if (length < kArchiveMinMatch) continue;
        const long gain = static_cast<long>(length) - static_cast<long>(TokenCost(length, back));
        if (gain > bestGain) {
          bestGain = gain;
          bestLength = length;
          bestBack = back;
          if (length >= kLongEnough) break;
        }
      }
    }
    if (bestGain > 0) {
      PutMatch(out, keyCode, bestLength, bestBack);
      for (size_t k = 0; k < bestLength; ++k) insert(at + k);
      at += bestLength;
      misses = 0;
      continue;
    }
    insert(at);
    const size_t literals = std::min(size - at, 1 + misses++ / kMissesBeforeSkipping);
    for (size_t k = 0; k < literals; ++k, ++at) {
      if (data[at] == keyCode) out.push_back(keyCode);  // a literal key code is written twice
      out.push_back(data[at]);
    }
  }
  WriteLe32(out.data(), static_cast<uint32_t>(size));
  WriteLe32(out.data() + 4, static_cast<uint32_t>(out.size()));
  out[8] = keyCode;
  return out;
}
