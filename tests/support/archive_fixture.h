#pragma once
// Small archives for the tests of the file layer.
#include <string>
#include <utility>
#include <vector>

// Writes an archive holding files given as (path with "/", content), packed with `key`.
void WriteArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files,
                  const std::string& key = "Pebble");
