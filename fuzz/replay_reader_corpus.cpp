// Feeds every file of a corpus folder to one reader's fuzzer entry, so that the committed corpus
// (including every input that once crashed, hung or blew memory) is replayed by the ordinary build.
//   reader_corpus_replay READER FOLDER
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "reader_fuzz_entries.h"

int main(int argc, char** argv) {
  const ReaderEntry entry = argc == 3 ? ReaderEntryNamed(argv[1]) : nullptr;
  if (!entry) {
    std::fprintf(stderr, "usage: reader_corpus_replay save|config|input-log|dialogue|picture|sound FOLDER\n");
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
