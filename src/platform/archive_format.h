#pragma once
// The layout of a packed "masr" archive, shared by the reader and the packing tool.
//
// All integers are little-endian. A file holds a 24-byte header, a head block (name table, file
// table, directory table, in that order) and a data area. Every stored byte is exclusive-ored with
// key byte (absolute file offset mod 12).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using ArchiveKey = std::array<uint8_t, 12>;

constexpr uint16_t kArchiveMagic = 0x5844;  // "DX"
constexpr uint16_t kArchiveNewestVersion = 3;
constexpr size_t kArchiveHeaderSize = 24;
constexpr size_t kArchiveDirectoryEntrySize = 16;
constexpr uint32_t kArchiveNoParent = 0xFFFFFFFF;
constexpr uint32_t kArchiveStoredPlain = 0xFFFFFFFF;
constexpr uint32_t kArchiveDirectoryAttribute = 0x10;
constexpr size_t kArchiveBlockHeaderSize = 9;

// File entries grow by the compressed-size field from version 2 on.
constexpr size_t ArchiveFileEntrySize(uint16_t version) { return version >= 2 ? 44 : 40; }
constexpr bool ArchiveVersionCompresses(uint16_t version) { return version >= 2; }

struct ArchiveHeader {
  uint16_t magic = 0;
  uint16_t version = 0;
  uint32_t headSize = 0;
  uint32_t dataOffset = 0;
  uint32_t headOffset = 0;
  uint32_t fileTableOffset = 0;       // from the start of the head block
  uint32_t directoryTableOffset = 0;  // from the start of the head block
};

ArchiveHeader ParseArchiveHeader(const uint8_t* bytes);
void WriteArchiveHeader(const ArchiveHeader& header, uint8_t* bytes);

// The twelve key bytes for a key string: the string repeated (or cut) to twelve bytes, or the
// built-in default bytes when it is empty, then scrambled position by position.
ArchiveKey MakeArchiveKey(std::string_view keyString);
// The second key tried when the first does not reveal the magic: twelve zero bytes, which reads an
// archive that was written without encryption.
ArchiveKey PlainArchiveKey();
// Encrypts or decrypts (the same operation) bytes that lie at fileOffset in the archive.
void CryptArchiveBytes(uint8_t* bytes, size_t size, uint64_t fileOffset, const ArchiveKey& key);

// A name as it is compared: ASCII a-z upper-cased, two-byte Shift-JIS characters kept whole.
std::string ArchiveSearchForm(std::string_view name);
uint16_t ArchiveNameCheckSum(std::string_view searchForm);
// The number of 4-byte units a name of this length takes; there is always at least one zero byte.
constexpr size_t ArchiveNameUnits(size_t length) { return (length + 4) / 4; }
// A whole name entry: unit count, check sum, search form, stored name, each padded with zeros.
std::string EncodeArchiveNameEntry(std::string_view name);

// First byte of a two-byte Shift-JIS character.
constexpr bool IsArchiveShiftJisLead(uint8_t c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

inline uint16_t ReadLe16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }
inline uint32_t ReadLe32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}
inline uint64_t ReadLe64(const uint8_t* bytes) {
  return static_cast<uint64_t>(ReadLe32(bytes)) | static_cast<uint64_t>(ReadLe32(bytes + 4)) << 32;
}
inline void WriteLe16(uint8_t* bytes, uint16_t value) {
  bytes[0] = static_cast<uint8_t>(value);
  bytes[1] = static_cast<uint8_t>(value >> 8);
}
inline void WriteLe32(uint8_t* bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}
inline void WriteLe64(uint8_t* bytes, uint64_t value) {
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}
