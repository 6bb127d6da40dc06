// Plays the game as the program does and writes, for every frame of a stage, a fingerprint of its
// moving world (the player, every bar, every actor) as one line of hexadecimal digits:
//   replay_hashes --hashes FILE GAME-OPTIONS...
// e.g. replay_hashes --hashes out.txt --headless --stage 2-2 --data DIR --input tests/replays/area2-stage2.log
// The test suite keeps these lines for every committed replay (tests/fixtures/replay-hashes) and
// compares them with a fresh run, so that a change meant to make the game faster is seen to leave
// every frame of every replay as it was.
#include <cstdio>
#include <cstring>
#include <vector>

#include "game/startup.h"
#include "platform/screen.h"
#include "stage/stage_state.h"
#include "world_hash.h"

namespace {

FILE* out = nullptr;

void WriteFrameHash() {
  if (!currentStage || !currentStage->player) return;
  std::fprintf(out, "%08x\n", static_cast<unsigned>(WorldHash(*currentStage) & 0xFFFFFFFFu));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || std::strcmp(argv[1], "--hashes") != 0) {
    std::fprintf(stderr, "usage: replay_hashes --hashes FILE GAME-OPTIONS...\n");
    return 2;
  }
  out = std::fopen(argv[2], "w");
  if (!out) {
    std::fprintf(stderr, "replay_hashes: cannot write %s\n", argv[2]);
    return 1;
  }
  std::vector<const char*> game{argv[0]};
  for (int i = 3; i < argc; ++i) game.push_back(argv[i]);
  SetFrameStartHook(WriteFrameHash);
  const int code = RunGame(static_cast<int>(game.size()), game.data());
  if (std::fclose(out) != 0) {
    std::fprintf(stderr, "replay_hashes: cannot write %s\n", argv[2]);
    return 1;
  }
  return code;
}
