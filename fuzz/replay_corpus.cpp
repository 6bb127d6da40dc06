// Feeds every file of the given folders to the fuzzer's entry function, so that the committed corpus
// (including every input that once crashed) is replayed by the ordinary build.
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive_fuzz_entry.h"

int main(int argc, char** argv) {
  size_t replayed = 0;
  for (int i = 1; i < argc; ++i) {
    DIR* folder = opendir(argv[i]);
    if (!folder) {
      std::fprintf(stderr, "cannot read the folder %s\n", argv[i]);
      return 1;
    }
    std::vector<std::string> names;
    while (const dirent* item = readdir(folder)) {
      if (item->d_name[0] != '.') names.emplace_back(item->d_name);
    }
    closedir(folder);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      std::ifstream file(std::string(argv[i]) + "/" + name, std::ios::binary);
      const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      ExerciseArchiveBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      ++replayed;
    }
  }
  std::printf("replayed %zu inputs\n", replayed);
  return replayed > 0 ? 0 : 1;
}
