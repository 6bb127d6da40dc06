/*
 * Runs one byte string through block decoding, then through opening, walking, reading, searching
 * and closing an archive. Results of the decode, reads and searches are ignored, so only a crash,
 * hang or sanitizer report counts as a finding. Bytes refused by OpenArchiveMemory end the run
 * early with 0, like a full run.
 */
#include "archive_fuzz_entry.h"

#include <string>
#include <vector>

#include "platform/archive_block.h"
#include "platform/archive_reader.h"
#include "shell/archive_key.h"

int ExerciseArchiveBytes(const uint8_t* data, size_t size) {
  std::vector<uint8_t> decoded;
  DecodeArchiveBlock(data, size, decoded);

  Archive archive;
  std::string error;
  if (!OpenArchiveMemory(std::vector<uint8_t>(data, data + size), MakeArchiveKey(kGameArchiveKey), archive, error)) {
    return 0;
  }
  std::vector<std::string> paths;
  // Reads each file during the walk and keeps its path, whether or not the read worked, for the
  // searches below.
  ForEachArchiveEntry(archive, [&](const std::string& path, const ArchiveEntryInfo& info) {
    if (info.directory) return;
    std::vector<uint8_t> bytes;
    std::string reason;
    ReadArchiveFile(archive, info.entry, bytes, reason);
    paths.push_back(path);
  });
  // Every file by its own path and by odd spellings of it, and paths that try to leave the root.
  uint32_t entry = 0;
  for (const std::string& path : paths) {
    for (const std::string& spelling : {path, "/" + path, "./" + path, "x/../" + path, "../" + path, path + "/.."}) {
      FindArchiveFile(archive, spelling, entry);
    }
  }
  for (const char* odd : {"", "/", "\\", ".", "..", "../..", "a/../../b", "\\..\\x", "//x", "\x83\\x"}) {
    FindArchiveFile(archive, odd, entry);
  }
  CloseArchive(archive);
  return 0;
}
