/*
 * Packs lists of paths and contents into archives on disk and reads data files back through the
 * file layer. TreeOfFiles builds the tree that WriteArchive packs, while ReadThroughFileLayer
 * depends on the data root, key and archive settings the test has made. Those settings outlast a
 * test within one process, so ResetFileLayer puts them back.
 */
#include "support/archive_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/archive_lookup.h"
#include "platform/archive_table.h"
#include "platform/files.h"
#include "support/test_support.h"

PackNode TreeOfFiles(const std::vector<std::pair<std::string, std::string>>& files) {
  PackNode root;
  root.directory = true;
  for (const auto& [filePath, content] : files) {
    PackNode* folder = &root;
    size_t start = 0;
    // For "bgm/a/x.ogg" this enters or creates "bgm", then "a", and leaves start at "x.ogg", the
    // file's own name.
    for (size_t slash = filePath.find('/'); slash != std::string::npos; slash = filePath.find('/', start)) {
      const std::string name = filePath.substr(start, slash - start);
      PackNode* found = nullptr;
      for (PackNode& child : folder->children) found = child.name == name ? &child : found;
      if (!found) {
        PackNode child;
        child.name = name;
        child.directory = true;
        folder->children.push_back(child);
        // Taken after the push, which may move the children; folder itself stays put, since only
        // its own list grows.
        found = &folder->children.back();
      }
      folder = found;
      start = slash + 1;
    }
    PackNode file;
    file.name = filePath.substr(start);
    file.content.assign(content.begin(), content.end());
    folder->children.push_back(file);
  }
  return root;
}

void WriteArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files,
                  const std::string& key) {
  const PackNode root = TreeOfFiles(files);
  PackOptions options;
  options.key = key;
  std::vector<uint8_t> bytes;
  std::string error;
  // A failed build returns here with no file written, but the calling test runs on.
  ASSERT_TRUE(BuildArchive(root, options, bytes, error)) << error;
  WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

std::string ReadThroughFileLayer(const char* path) {
  std::vector<unsigned char> bytes;
  if (!ReadDataFile(path, bytes)) return "<none>";
  return std::string(bytes.begin(), bytes.end());
}

void ResetFileLayer() {
  SetUseArchives(0);
  SetArchiveExtension("masr");
  SetArchiveKey(nullptr);
  SetDataRoot("");
  ForgetLastArchive();
  CloseUnusedArchives();
}
