// Checks that an input log keeps to the motor limits of a person's hands (tools/human_model.h):
//
//   human_limits LOG
//
// Prints "ok" and exits 0 when it does; otherwise names the first frame (counted from 1 over the
// whole log) that breaks a limit and which one, and exits 1. A log that cannot be read exits 2.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "human_limits.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: human_limits LOG\n", stderr);
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  std::vector<InputRun> runs;
  std::string error;
  if (!file || !ParseInputLog(text.str(), runs, error)) {
    std::fprintf(stderr, "human_limits: %s: %s\n", argv[1], file ? error.c_str() : "cannot read");
    return 2;
  }
  const LimitBreak found = CheckHumanLimits(runs);
  if (!found.found) {
    std::printf("ok\n");
    return 0;
  }
  std::printf("frame %ld: %s\n", found.frame, found.rule.c_str());
  return 1;
}
