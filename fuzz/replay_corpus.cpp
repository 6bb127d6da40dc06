// Feeds every file of a corpus folder to a fuzzer's entry function, so that the committed corpus
// (including every input that once crashed, hung or blew memory) is replayed by the ordinary build.
//   corpus_replay archive|save|config|input-log|dialogue|picture|sound FOLDER
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive_fuzz_entry.h"
#include "reader_fuzz_entries.h"

int main(int argc, char** argv) {
  ReaderEntry entry = nullptr;
  if (argc == 3) entry = std::string(argv[1]) == "archive" ? ExerciseArchiveBytes : ReaderEntryNamed(argv[1]);
  if (!entry) {
    std::fprintf(stderr, "usage: corpus_replay archive|save|config|input-log|dialogue|picture|sound FOLDER\n");
    return 2;
  }
  DIR* folder = opendir(argv[2]);
  if (!folder) {
    std::fprintf(stderr, "cannot read the folder %s\n", argv[2]);
    return 1;
  }
  std::vector<std::string> names;
  while (const dirent* item = readdir(folder)) {
    if (item->d_name[0] != '.') names.emplace_back(item->d_name);
  }
  closedir(folder);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::ifstream file(std::string(argv[2]) + "/" + name, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("replayed %zu inputs\n", names.size());
  return names.empty() ? 1 : 0;
}
