/*
 * Converts between the bytes of a packed archive and its header, key and name entries. A key from
 * MakeArchiveKey or PlainArchiveKey is applied by CryptArchiveBytes, and header bytes must be
 * decrypted before ParseArchiveHeader reads them. Names are brought to their search form first,
 * and the check sum is taken over that form.
 */
#include "platform/archive_format.h"

#include <cstring>

namespace {

// Used when no key string is set.
constexpr ArchiveKey kDefaultKeyBytes = {0x53, 0x75, 0x7A, 0x75, 0x6B, 0x75, 0x6D, 0x6F, 0x4D, 0x61, 0x73, 0x72};

// The shift works on an int, and the cast drops what passes bit 7: 0x81 rotated by 1 is 0x102 |
// 0x01, cut to 0x03.
constexpr uint8_t RotateLeft(uint8_t value, int bits) {
  return static_cast<uint8_t>((value << bits) | (value >> (8 - bits)));
}
constexpr uint8_t SwapNibbles(uint8_t value) { return RotateLeft(value, 4); }
constexpr uint8_t Invert(uint8_t value) { return static_cast<uint8_t>(~value); }

// One fixed step per position, so that repeated key strings do not give repeated key bytes.
void Scramble(ArchiveKey& key) {
  key[0] = Invert(key[0]);
  key[1] = SwapNibbles(key[1]);
  key[2] ^= 0x8A;
  key[3] = Invert(SwapNibbles(key[3]));
  // The rotation comes before the exclusive-or; swapped, they would give another key byte and
  // existing archives would not decrypt.
  key[4] = RotateLeft(key[4], 3) ^ 0x5C;
  key[5] = RotateLeft(key[5], 1);
  key[6] = Invert(key[6]) ^ 0x31;
  key[7] = SwapNibbles(key[7]) ^ 0xE7;
  key[8] = RotateLeft(Invert(key[8]), 6);
  key[9] ^= 0x2D;
  key[10] = RotateLeft(key[10], 5) ^ 0x96;
  key[11] = Invert(RotateLeft(key[11], 2)) ^ 0x4B;
}

}  // namespace

ArchiveHeader ParseArchiveHeader(const uint8_t* bytes) {
  ArchiveHeader header;
  header.magic = ReadLe16(bytes);
  header.version = ReadLe16(bytes + 2);
  header.headSize = ReadLe32(bytes + 4);
  header.dataOffset = ReadLe32(bytes + 8);
  header.headOffset = ReadLe32(bytes + 12);
  header.fileTableOffset = ReadLe32(bytes + 16);
  header.directoryTableOffset = ReadLe32(bytes + 20);
  return header;
}

void WriteArchiveHeader(const ArchiveHeader& header, uint8_t* bytes) {
  WriteLe16(bytes, header.magic);
  WriteLe16(bytes + 2, header.version);
  WriteLe32(bytes + 4, header.headSize);
  WriteLe32(bytes + 8, header.dataOffset);
  WriteLe32(bytes + 12, header.headOffset);
  WriteLe32(bytes + 16, header.fileTableOffset);
  WriteLe32(bytes + 20, header.directoryTableOffset);
}

ArchiveKey MakeArchiveKey(std::string_view keyString) {
  ArchiveKey key = kDefaultKeyBytes;
  if (!keyString.empty()) {
    // Strings that repeat to the same twelve bytes, such as "ab" and "abab", give the same key.
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(keyString[i % keyString.size()]);
  }
  Scramble(key);
  return key;
}

ArchiveKey PlainArchiveKey() { return ArchiveKey{}; }

void CryptArchiveBytes(uint8_t* bytes, size_t size, uint64_t fileOffset, const ArchiveKey& key) {
  // The key position follows the absolute offset, so a piece can be decrypted alone: offset 30
  // starts at key byte 6.
  size_t position = static_cast<size_t>(fileOffset % key.size());
  for (size_t i = 0; i < size; ++i) {
    bytes[i] ^= key[position];
    if (++position == key.size()) position = 0;
  }
}

std::string ArchiveSearchForm(std::string_view name) {
  std::string form(name);
  for (size_t i = 0; i < form.size(); ++i) {
    const auto c = static_cast<uint8_t>(form[i]);
    if (IsArchiveShiftJisLead(c)) {
      ++i;  // the second byte may look like a letter; it is part of the character
    } else if (c >= 'a' && c <= 'z') {
      form[i] = static_cast<char>(c - 'a' + 'A');
    }
  }
  return form;
}

uint16_t ArchiveNameCheckSum(std::string_view searchForm) {
  unsigned sum = 0;
  for (const char c : searchForm) sum += static_cast<uint8_t>(c);
  return static_cast<uint16_t>(sum);
}

std::string EncodeArchiveNameEntry(std::string_view name) {
  const std::string form = ArchiveSearchForm(name);
  // A 4-byte name takes (4 + 4) / 4 = 2 units, which makes an entry of 4 + 2 * 8 = 20 bytes.
  const size_t units = ArchiveNameUnits(name.size());
  std::string entry(4 + units * 8, '\0');
  auto* bytes = reinterpret_cast<uint8_t*>(entry.data());
  WriteLe16(bytes, static_cast<uint16_t>(units));
  WriteLe16(bytes + 2, ArchiveNameCheckSum(form));
  // Upper-casing keeps the length, so the form fits the same units * 4 bytes as the name.
  std::memcpy(bytes + 4, form.data(), form.size());
  std::memcpy(bytes + 4 + units * 4, name.data(), name.size());
  return entry;
}
