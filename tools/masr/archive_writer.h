#pragma once
// Writing packed archives: a tree of folders and files, from memory or from a folder on disk.
#include <cstdint>
#include <string>
#include <vector>

struct PackNode {
  std::string name;
  bool directory = false;
  std::vector<uint8_t> content;  // a file's bytes, unless sourcePath names the file to read
  std::string sourcePath;
  uint64_t writeTime = 0;  // Windows FILETIME
  std::vector<PackNode> children;
};

struct PackOptions {
  std::string key;          // the key string; empty means the built-in default key
  bool encrypt = true;      // false writes with the plain key (no encryption)
  uint16_t version = 3;     // 0 to 3; versions 0 and 1 cannot hold compressed files
  bool compress = true;     // compress each file when that makes it smaller
};

// The whole archive for a root folder node. False with a reason when it cannot be written (names
// too long, more than 4 GiB of data, a source file that cannot be read, a bad version).
bool BuildArchive(const PackNode& root, const PackOptions& options, std::vector<uint8_t>& archive,
                  std::string& error);
// Reads the folder tree at `folder` (regular files and folders; links to files are followed). Names
// that unpacking would refuse are refused here already.
bool ScanFolder(const std::string& folder, PackNode& root, std::string& error);
// ScanFolder, BuildArchive, then writes `archivePath` through a temporary file beside it.
bool PackFolder(const std::string& folder, const std::string& archivePath, const PackOptions& options,
                std::string& error);
