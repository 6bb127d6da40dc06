// Writes the input log of the whole story, composed from the committed stage replays:
//   story_log REPLAY_FOLDER OUT
// The test suite composes the same log itself; this writes it for playing it by hand
// (suzukumo --input OUT), for example in a window.
#include <cstdio>
#include <fstream>
#include <string>

#include "story_log.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: story_log REPLAY_FOLDER OUT\n", stderr);
    return 2;
  }
  std::string error;
  const std::string text = ComposeWholeStory(argv[1], error);
  if (text.empty()) {
    std::fprintf(stderr, "story_log: %s\n", error.c_str());
    return 1;
  }
  std::ofstream(argv[2], std::ios::binary) << text;
  return 0;
}
