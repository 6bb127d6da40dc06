#include "platform/archive_block.h"

#include <algorithm>
#include <cstring>

#include "platform/archive_format.h"

ArchiveBlockHeader ParseArchiveBlockHeader(const uint8_t* bytes) {
  ArchiveBlockHeader header;
  header.decodedSize = ReadLe32(bytes);
  header.storedSize = ReadLe32(bytes + 4);
  header.keyCode = bytes[8];
  return header;
}

namespace {

// Makes room for `more` bytes after `used`, never past `limit` (the decoded size). The buffer grows
// by doubling, so a header that promises much more than the stream gives costs little memory.
bool MakeRoom(std::vector<uint8_t>& out, size_t used, size_t more, size_t limit) {
  if (more > limit - used) return false;
  if (used + more <= out.size()) return true;
  out.resize(std::min(limit, std::max(used + more, out.size() * 2)));
  return true;
}

}  // namespace

bool DecodeArchiveBlock(const uint8_t* block, size_t size, std::vector<uint8_t>& out) {
  out.clear();
  if (size < kArchiveBlockHeaderSize) return false;
  const ArchiveBlockHeader header = ParseArchiveBlockHeader(block);
  if (header.storedSize != size) return false;
  const size_t decodedSize = header.decodedSize;
  if (decodedSize > (size - kArchiveBlockHeaderSize) * kArchiveMaxExpansion) return false;

  out.resize(std::min<size_t>(decodedSize, 65536 + (size - kArchiveBlockHeaderSize) * 4));
  size_t used = 0;
  size_t in = kArchiveBlockHeaderSize;
  const uint8_t keyCode = header.keyCode;
  bool ok = true;
  while (ok && in < size) {
    if (block[in] != keyCode) {
      // A run of literals up to the next key code, copied at once.
      const void* next = std::memchr(block + in, keyCode, size - in);
      const size_t run = (next ? static_cast<const uint8_t*>(next) - block : size) - in;
      ok = MakeRoom(out, used, run, decodedSize);
      if (!ok) break;
      std::memcpy(out.data() + used, block + in, run);
      used += run;
      in += run;
      continue;
    }
    if (++in == size) {
      ok = false;  // a key code as the very last byte starts a token that is cut off
      break;
    }
    const uint8_t code = block[in++];
    if (code == keyCode) {
      ok = MakeRoom(out, used, 1, decodedSize);
      if (ok) out[used++] = keyCode;
      continue;
    }
    const unsigned m = code > keyCode ? code - 1u : code;
    size_t length = m >> 3;
    if (m & 4) {
      if (in == size) {
        ok = false;
        break;
      }
      length += static_cast<size_t>(block[in++]) << 5;
    }
    length += kArchiveMinMatch;
    const unsigned width = (m & 3) + 1;
    if (width > 3 || width > size - in) {
      ok = false;
      break;
    }
    size_t distance = 0;
    for (unsigned k = 0; k < width; ++k) distance |= static_cast<size_t>(block[in++]) << (8 * k);
    const size_t back = distance + 1;
    if (back > used || !MakeRoom(out, used, length, decodedSize)) {
      ok = false;
      break;
    }
    uint8_t* to = out.data() + used;
    const uint8_t* from = to - back;
    if (back >= length) {
      std::memcpy(to, from, length);
    } else {
      for (size_t k = 0; k < length; ++k) to[k] = from[k];  // overlapping: repeats the last `back` bytes
    }
    used += length;
  }
  if (!ok || used != decodedSize) {
    out.clear();
    return false;
  }
  out.resize(used);
  return true;
}
