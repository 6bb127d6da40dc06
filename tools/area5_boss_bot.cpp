// Plays the area 5 boss stage (with character 1 unless told otherwise) and writes the input log of
// a clear: the ball is kept on the two platforms and out of the way of the boss's bullets and bombs
// by looking ahead, and it fires (Down, pressed for one frame) whenever a shot fired now would hit
// the boss.
//
//   area5_boss_bot OUT [--seed N] [--frames N] [--character N]
//
// Every few frames the bot tries each way of turning one platform (press on it, drag towards the
// new direction, let go) and keeps the one whose next second and a half leaves the most health,
// preferring to stand under the boss when the shot is nearly ready. The world is copied and put
// back for each look ahead, so the play is exactly what the log replays. With BOT_TRACE set in the
// environment every hit the ball takes is printed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "content/area5_boss.h"
#include "game/wiring.h"
#include "shell/camera.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"
#include "stage_id.h"
#include "tidy_replay.h"
#include "tool_options.h"
#include "world_snapshot.h"

namespace {

constexpr int kStepFrames = 6;     // frames between two decisions
constexpr int kLookAhead = 90;     // frames played after a move to judge it
constexpr int kShotFlight = 45;    // frames within which a fired shot reaches the boss

struct Options {
  unsigned seed = 1;
  int maxFrames = 9000;
  int character = 1;
};

// A screen position of a world point, as the log stores it.
FrameInput PointAt(double worldX, double worldY, int buttons) {
  return {static_cast<int>(std::lround(worldX - cameraX)), static_cast<int>(std::lround(worldY - cameraY)), buttons, 0};
}

std::vector<const Block*> Platforms() {
  std::vector<const Block*> found;
  for (const Block* block = blocks.head; block; block = block->next) {
    if (block->pointerControlled) found.push_back(block);
  }
  return found;
}

// The frames of one decision: optionally turn a platform to `target` (press on its endB half, drag
// the pointer to the new direction, let go), optionally fire in the first frame.
std::vector<FrameInput> Move(const Block* bar, double target, bool fire, FrameInput rest) {
  rest.buttons = 0;
  rest.keys = 0;
  std::vector<FrameInput> frames(kStepFrames, rest);
  if (bar) {
    if (std::cos(target - bar->angle) < 0) target += 3.141592653589793;
    frames[0] = PointAt(bar->x + 50 * std::cos(bar->angle), bar->y + 50 * std::sin(bar->angle), 1);
    const FrameInput aim = PointAt(bar->x + 100 * std::cos(target), bar->y + 100 * std::sin(target), 0);
    for (size_t k = 1; k < frames.size(); ++k) frames[k] = aim;
    frames[1].buttons = 1;
  }
  if (fire) frames[0].keys = kKeyDown;
  return frames;
}

// Plays frames; the first non-zero result, or 0.
int Play(StageState& stage, const std::vector<FrameInput>& frames) {
  for (const FrameInput& frame : frames) {
    const int result = SimulateFrame(stage, frame);
    if (result != 0) return result;
  }
  return 0;
}

// How good the world looks: health above all, then standing safely on a platform and, when the
// shot is nearly ready, under the boss.
double Judge(const StageState& stage, int result, double underWeight) {
  const Player& ball = *stage.player;
  if (result == -1 || ball.hp <= 0) return -1e9;
  double value = ball.hp * 1000.0 - area5Boss.hitPoints * 100.0;
  if (result == 1) value += 1e8;
  if (ball.y > 160) value -= (ball.y - 160) * 50;  // near the spiked floor
  // The spot under the boss, but on a platform: the gap between them drops onto the spikes. A shot
  // from a platform's inner end still reaches a boss 86 pixels to either side.
  const Actor& boss = *area5Boss.boss;
  double spot = std::clamp(boss.x, -60.0, 360.0);
  if (spot > 80 && spot < 220) spot = spot < 150 ? 80 : 220;
  if (area5Boss.shotCooldown > 600) value -= std::fabs(ball.x - spot) * underWeight;
  return value;
}

std::vector<FrameInput> Fight(const Options& options) {
  std::mt19937 random(options.seed);
  std::uniform_real_distribution<double> weight(2.0, 20.0);
  const double underWeight = weight(random);
  StageState* stage = StartSimulation(options.character, 5, 4);
  std::vector<FrameInput> played;
  FrameInput rest{400, 300, 0, 0};
  int result = 0;
  while (result == 0 && static_cast<int>(played.size()) < options.maxFrames) {
    const WorldSnapshot now = TakeSnapshot(*stage);
    // Fire when a shot fired now would hit.
    bool fire = false;
    if (area5Boss.shotCooldown >= 900 && area5Boss.hitPoints > 0) {
      const int before = area5Boss.hitPoints;
      std::vector<FrameInput> trial = Move(nullptr, 0, true, rest);
      trial.resize(kShotFlight, FrameInput{rest.x, rest.y, 0, 0});
      Play(*stage, trial);
      fire = area5Boss.hitPoints < before;
      RestoreSnapshot(*stage, now);
    }
    // Try every platform turned to a few angles, and leaving them alone.
    std::vector<std::vector<FrameInput>> moves = {Move(nullptr, 0, fire, rest)};
    const std::vector<const Block*> bars = Platforms();
    for (const Block* bar : bars) {
      for (const double target : {-0.6, -0.3, -0.12, 0.0, 0.12, 0.3, 0.6}) moves.push_back(Move(bar, target, fire, rest));
    }
    double best = -1e18;
    size_t chosen = 0;
    for (size_t m = 0; m < moves.size(); ++m) {
      std::vector<FrameInput> trial = moves[m];
      const FrameInput idle{trial.back().x, trial.back().y, 0, 0};
      trial.resize(kStepFrames + kLookAhead, idle);
      const int outcome = Play(*stage, trial);
      // A little noise between equal moves, so that seeds differ.
      const double value = Judge(*stage, outcome, underWeight) + std::uniform_real_distribution<double>(0, 1)(random);
      RestoreSnapshot(*stage, now);
      if (value > best) {
        best = value;
        chosen = m;
      }
    }
    for (const FrameInput& frame : moves[chosen]) {
      played.push_back(frame);
      const int hpBefore = stage->player->hp;
      result = SimulateFrame(*stage, frame);
      if (getenv("BOT_TRACE") && stage->player->hp < hpBefore) {
        std::fprintf(stderr, "  frame %zu t %d: hp %d -> %d at (%.0f, %.0f) v (%.2f, %.2f)\n", played.size(), stage->time,
                     hpBefore, stage->player->hp, stage->player->x, stage->player->y, stage->player->vx,
                     stage->player->vy);
      }
      if (result != 0) break;
    }
    rest = played.back();
    if (played.size() % 600 < kStepFrames) {
      std::fprintf(stderr, "frame %zu: boss %d, hp %d\n", played.size(), area5Boss.hitPoints, stage->player->hp);
    }
  }
  std::fprintf(stderr, "result %d after %zu frames, hp %d\n", result, played.size(), stage->player->hp);
  EndSimulation(stage);
  if (result != 1) played.clear();
  return played;
}

}  // namespace

int main(int argc, char** argv) {
  WireGame();
  Options options;
  const ToolCommandLine line{"area5_boss_bot",
                             {"OUT [options]"},
                             {SeedOption(&options.seed), FramesOption(&options.maxFrames),
                              CharacterOption(&options.character)}};
  std::vector<std::string> operands;
  if (const int exit = ReadToolCommandLine(line, argc, argv, 1, operands, 1, 1); exit >= 0) return exit;
  const StageId id{5, 4, options.character};
  const std::vector<FrameInput> found = Fight(options);
  if (found.empty()) {
    std::fputs("area5_boss_bot: no clear\n", stderr);
    return 1;
  }
  const std::vector<FrameInput> frames = TidyReplay(id, found);
  const std::string origin = "Played by tools/area5_boss_bot --seed " + std::to_string(options.seed) +
                             (options.character != 1 ? " --character " + std::to_string(options.character) : "") + ".";
  return WriteFoundReplay("area5_boss_bot", id, frames, origin, operands[0]) ? 0 : 1;
}
