#pragma once
// Small archives for the tests of the file layer.
#include <string>
#include <utility>
#include <vector>

#include "masr/archive_writer.h"

// The tree of folders and files given as (path with "/", content), in that order.
PackNode TreeOfFiles(const std::vector<std::pair<std::string, std::string>>& files);

// Writes an archive holding files given as (path with "/", content), packed with `key`.
void WriteArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files,
                  const std::string& key = "Pebble");

// The content of a data file read through the file layer, or "<none>" when it cannot be read.
std::string ReadThroughFileLayer(const char* path);
// Puts the file layer back as a test found it: no archives, the default extension and key, no
// data folder, every archive closed.
void ResetFileLayer();
