// Plays area 6's boss: a bot that leads every missile into the boss and writes the fight as an
// input log, and a trace that shows how a log plays (where the ball is, what hurt it).
//
//   area6_bot boss OUT [--seed N] [--character N]   fight the boss and write OUT
//   area6_bot --trace AREA-STAGE LOG [--every N] [--character N]
//   area6_bot --map AREA-STAGE [LOG]      the stage as an SVG picture, with the ball's path in LOG
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/wiring.h"
#include "replay_log.h"
#include "shell/camera.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"
#include "stage_id.h"

namespace {

bool ReadPlayFrames(const std::string& path, std::vector<FrameInput>& frames) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  std::vector<InputRun> runs;
  std::string error;
  if (!file || !ParseInputLog(text.str(), runs, error)) {
    std::fprintf(stderr, "area6_bot: cannot read %s %s\n", path.c_str(), error.c_str());
    return false;
  }
  frames = ExpandRuns(runs);
  frames.erase(frames.begin(), frames.begin() + std::min<std::ptrdiff_t>(kPrePlayFrames, std::ssize(frames)));
  return true;
}

// Prints the ball every `every` frames and whenever it loses hit points.
int Trace(const StageId& id, const std::string& logPath, int every) {
  std::vector<FrameInput> frames;
  if (!ReadPlayFrames(logPath, frames)) return 2;
  StageState* stage = StartSimulation(id.character, id.area, id.stage);
  int result = 0;
  int frame = 0;
  for (; frame < static_cast<int>(frames.size()) && result == 0; ++frame) {
    const int hpBefore = stage->player->hp;
    result = SimulateFrame(*stage, frames[static_cast<size_t>(frame)]);
    const Player& ball = *stage->player;
    if (frame % every == 0 || ball.hp != hpBefore || result != 0) {
      std::printf("frame %5d  ball (%7.1f, %7.1f)  v (%5.2f, %5.2f)  hp %3d%s  energy %3d  camera (%.0f, %.0f)\n",
                  frame, ball.x, ball.y, ball.vx, ball.vy, ball.hp, ball.hp != hpBefore ? " HURT" : "    ",
                  ball.energy, cameraX, cameraY);
    }
  }
  std::printf("result %d after %d frames\n", result, frame);
  EndSimulation(stage);
  return 0;
}

// The stage as built, blocks and actors, as an SVG picture on standard output: spiked blocks red,
// bars the player turns blue, the others grey; the ball's path in LOG as a line.
int Map(const StageId& id, const std::string& logPath) {
  std::vector<FrameInput> frames;
  if (!logPath.empty() && !ReadPlayFrames(logPath, frames)) return 2;
  StageState* stage = StartSimulation(id.character, id.area, id.stage);
  double left = -500, top = -400, right = 500, bottom = 400;
  for (const Block* block = blocks.head; block; block = block->next) {
    left = std::min(left, block->x - block->halfLength - 50);
    right = std::max(right, block->x + block->halfLength + 50);
    top = std::min(top, block->y - block->halfLength - 50);
    bottom = std::max(bottom, block->y + block->halfLength + 50);
  }
  std::printf("<svg xmlns='http://www.w3.org/2000/svg' viewBox='%.0f %.0f %.0f %.0f' width='%.0f' height='%.0f'>\n",
              left, top, right - left, bottom - top, right - left, bottom - top);
  std::printf("<rect x='%.0f' y='%.0f' width='%.0f' height='%.0f' fill='white'/>\n", left, top, right - left,
              bottom - top);
  for (double x = std::ceil(left / 100) * 100; x < right; x += 100) {
    std::printf("<line x1='%.0f' y1='%.0f' x2='%.0f' y2='%.0f' stroke='#eee'/><text x='%.0f' y='%.0f' font-size='14' "
                "fill='#aaa'>%.0f</text>\n", x, top, x, bottom, x + 2, top + 14, x);
  }
  for (double y = std::ceil(top / 100) * 100; y < bottom; y += 100) {
    std::printf("<line x1='%.0f' y1='%.0f' x2='%.0f' y2='%.0f' stroke='#eee'/><text x='%.0f' y='%.0f' font-size='14' "
                "fill='#aaa'>%.0f</text>\n", left, y, right, y, left + 2, y - 2, y);
  }
  for (const Block* block = blocks.head; block; block = block->next) {
    const char* colour = block->damage > 0 ? "#d33" : block->pointerControlled ? "#36c" : block->seesaw ? "#c90" : "#888";
    std::printf("<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='%s' stroke-width='%.0f' stroke-linecap='round' "
                "opacity='0.8'/>\n", block->endA[0], block->endA[1], block->endB[0], block->endB[1], colour,
                2 * block->thickness);
  }
  for (const Actor* actor = actors.head; actor; actor = actor->next) {
    if (actor->kind < 0) {
      const double half = actor->kind <= -100 && actor->kind >= -102 ? 32 : actor->radius;
      std::printf("<rect x='%.1f' y='%.1f' width='%.0f' height='%.0f' fill='none' stroke='#630'/>\n",
                  actor->x - half, actor->y - half, 2 * half, 2 * half);
    } else {
      const char* colour = actor->kind == 1 ? "#f6c" : actor->kind == kActorGoal ? "#0a0" : "#000";
      std::printf("<circle cx='%.1f' cy='%.1f' r='%.0f' fill='none' stroke='%s' stroke-width='2'/>\n", actor->x,
                  actor->y, actor->radius, colour);
    }
  }
  std::printf("<circle cx='0' cy='0' r='16' fill='#fc0'/>\n<polyline fill='none' stroke='#fa0' points='0,0 ");
  int result = 0;
  for (size_t frame = 0; frame < frames.size() && result == 0; ++frame) {
    result = SimulateFrame(*stage, frames[frame]);
    if (frame % 3 == 0) std::printf("%.0f,%.0f ", stage->player->x, stage->player->y);
  }
  std::printf("'/>\n</svg>\n");
  EndSimulation(stage);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  WireGame();
  const std::string usage =
      "usage: area6_bot boss OUT [--seed N] [--character N]\n"
      "       area6_bot --trace AREA-STAGE LOG [--every N] [--character N]\n"
      "       area6_bot --map AREA-STAGE [LOG]\n";
  StageId id;
  int every = 30;
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--trace" && argc >= 4 && ParseStageId(argv[2], id)) {
    for (int i = 4; i + 1 < argc; i += 2) {
      const std::string option = argv[i];
      if (option == "--every") every = std::max(1, std::atoi(argv[i + 1]));
      else if (option == "--character") id.character = std::atoi(argv[i + 1]);
    }
    return Trace(id, argv[3], every);
  }
  if (mode == "--map" && argc >= 3 && ParseStageId(argv[2], id)) return Map(id, argc >= 4 ? argv[3] : "");
  std::fputs(usage.c_str(), stderr);
  return 2;
}
