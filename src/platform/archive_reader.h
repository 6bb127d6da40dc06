#pragma once
// Reading packed archives: opening one (every table checked once, up front), finding a file by its
// path inside, reading a file whole, and walking every entry.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive_format.h"

// Where the archive's bytes come from: a file read by position, or bytes in memory.
struct ArchiveSource {
  int descriptor = -1;
  std::vector<uint8_t> memory;
  uint64_t size = 0;
};

struct Archive {
  ArchiveSource source;
  ArchiveKey key{};
  ArchiveHeader header;
  size_t fileEntrySize = 0;
  std::vector<uint8_t> head;  // the decrypted head block
};

// A file entry, by its offset in the file table.
struct ArchiveEntryInfo {
  uint32_t entry = 0;
  std::string name;  // as stored
  bool directory = false;
  uint32_t size = 0;        // decoded size of a file
  bool compressed = false;  // stored as a compressed block
  uint32_t storedSize = 0;  // bytes in the data area
  uint64_t writeTime = 0;   // Windows FILETIME: 100 ns units since 1601
};

// Opens the archive at `path`: the header is tried with `key`, then with the plain key; then every
// table is checked. False with a reason when it is not a usable archive.
bool OpenArchiveFile(const std::string& path, const ArchiveKey& key, Archive& archive, std::string& error);
bool OpenArchiveMemory(std::vector<uint8_t> bytes, const ArchiveKey& key, Archive& archive, std::string& error);
void CloseArchive(Archive& archive);

// The file (not directory) at `path` inside the archive. Components are separated by "/" or "\";
// "." is the current directory, ".." the parent (never above the root), a leading separator the root.
// Names compare without regard to ASCII case.
bool FindArchiveFile(const Archive& archive, std::string_view path, uint32_t& entry);
// The whole decoded content of a file entry.
bool ReadArchiveFile(const Archive& archive, uint32_t entry, std::vector<uint8_t>& bytes, std::string& error);
// Every entry below the root, each directory before its contents; `path` uses "/" between names.
void ForEachArchiveEntry(const Archive& archive,
                         const std::function<void(const std::string& path, const ArchiveEntryInfo& info)>& visit);
