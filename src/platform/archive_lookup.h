#pragma once
// Which archive, if any, stands for a file path on disk.
//
// The path is made absolute and "." and ".." are resolved. Then for the first, first two, first
// three ... folders of the path below the data root, "<folders>.<extension>" is tried as an
// archive; the first that opens holds the file, under the rest of the path. Folders above the data
// root are never tried (an archive planted beside one of them must not stand in for the game's
// data), nor is the file name itself. The folder prefix of the last archive used is remembered, and
// a path below it goes straight to that archive.
#include <cstdint>
#include <string>

#include "platform/archive_format.h"

enum class ArchiveLookup {
  kNoArchive,  // no folder of the path has an archive: read the plain file
  kFound,      // in an archive: `slot` holds one reference for the caller, `entry` is the file
  kMissing,    // an archive stands for a folder of the path but does not hold the file
};

struct ArchiveLocation {
  ArchiveLookup result = ArchiveLookup::kNoArchive;
  int slot = -1;
  uint32_t entry = 0;
};

// `root`: the data root; a path outside it is never looked for in archives.
ArchiveLocation LocateInArchives(const std::string& path, const std::string& root, const std::string& extension,
                                 const ArchiveKey& key);
// Drops the remembered archive prefix.
void ForgetLastArchive();

// `path` made absolute from the working directory, with "." and empty components dropped and ".."
// removing the component before it (never above "/").
std::string AbsoluteNormalPath(const std::string& path);
