// Finds input that beats the boss of area 2 (rammed six times, then the stage ends by itself four
// seconds later) and writes it as an input log that the real program plays back:
//
//   area2_boss_bot OUT [--beam N] [--tries N] [--seed N] [--no-jets] [--character N] [--dodge W]
//                  [--health W]
//
// A beam search ten frames at a time: every run of the beam tries a few random moves (jets and bar
// flicks, tools/search_moves.h), and the best runs are kept, at most one per place. A run is worth
// the boss's lost hit points first, then the ball's health, and, while the boss can be hit, how
// near the ball is to it: the ball has to be brought up to the boss from the platforms below. With
// --dodge a run also loses W points for every shot about to pass where the ball is (tools/threat.h):
// a character whose health cannot take a single shot has to be out of the way beforehand. --health
// sets what full health is worth (3000 points, as the results count it).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "content/area2_boss.h"
#include "game/wiring.h"
#include "place_beam.h"
#include "replay_log.h"
#include "search_moves.h"
#include "stage/player.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"
#include "stage_id.h"
#include "threat.h"
#include "tidy_replay.h"
#include "tool_options.h"
#include "world_snapshot.h"

namespace {

constexpr double kBossX = 150, kBossY = -100;
constexpr int kStepFrames = 10;

struct Options {
  StageId id{2, 4, 1};
  size_t beam = 200;
  int tries = 8;
  unsigned seed = 1;
  bool jets = true;
  int maxFrames = 12000;
  double dodge = 0;
  double health = 3000;  // what full health is worth in a run's value
};

struct Run {
  WorldSnapshot world;
  std::vector<InputRun> history;
  int frames = 0;
  FrameInput pointer{400, 300, 0, 0};
  double value = 0;
  int bossHitPoints = 6;
};

double Value(const StageState& stage, int frames, double health) {
  const Player& ball = *stage.player;
  const int hits = 6 - std::max(area2Boss.hitPoints, 0);
  double value = hits * 20000.0 + ball.hp * health / ball.maxHp + ball.energy * 0.5 - frames * 0.2;
  if (!techUsed) value += 2000;
  if (area2Boss.hitPoints > 0) {
    const double distance = std::hypot(ball.x - kBossX, ball.y - kBossY);
    value -= distance * (area2Boss.hitCooldown < 0 ? 4.0 : 1.0);
  }
  return value;
}

// The place and roughly how the ball moves, so that the beam keeps different runs.
long long PlaceKey(const Player& ball) {
  auto bucket = [](double v) { return v < -2 ? 0 : v > 2 ? 2 : 1; };
  const long long cx = static_cast<long long>(std::floor(ball.x / 25)) + 100;
  const long long cy = static_cast<long long>(std::floor(ball.y / 25)) + 100;
  return ((cx * 1000 + cy) * 3 + bucket(ball.vx)) * 3 + bucket(ball.vy);
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The play frames of the first clear found, or none.
std::vector<FrameInput> Search(const Options& options) {
  StageState* stage = StartSimulation(options.id.character, options.id.area, options.id.stage);
  std::mt19937 random(options.seed);
  MoveOptions moves;
  moves.jets = options.jets;
  moves.barRange = 1000;
  moves.turnChance = 0.5;
  moves.jetChance = 0.3;
  Run start;
  start.world = TakeSnapshot(*stage);
  std::vector<Run> beam = {start};
  std::vector<FrameInput> found;
  const auto began = std::chrono::steady_clock::now();
  while (!beam.empty() && found.empty() && beam.front().frames < options.maxFrames) {
    PlaceBeam<Run> places;
    // With --dodge a thin beam tries more moves per run, so that it can spread out again.
    const int wanted = static_cast<int>(options.beam) * options.tries;
    const int tries =
        options.dodge > 0 ? std::max(wanted / static_cast<int>(beam.size()), options.tries) : options.tries;
    for (const Run& parent : beam) {
      for (int k = 0; k < tries && found.empty(); ++k) {
        RestoreSnapshot(*stage, parent.world);
        std::vector<FrameInput> move = RandomMove(random, moves, parent.pointer);
        FrameInput rest = move.back();
        rest.buttons = 0;
        move.resize(kStepFrames, rest);
        Run run = parent;
        int result = 0;
        size_t used = 0;
        while (used < move.size() && result == 0) result = SimulateFrame(*stage, move[used++]);
        AppendFrames(run.history, std::vector<FrameInput>(move.begin(), move.begin() + static_cast<std::ptrdiff_t>(used)));
        run.frames += static_cast<int>(used);
        run.pointer = move[used - 1];
        if (result == 1) {
          found = ExpandRuns(run.history);
          break;
        }
        if (result != 0) continue;
        run.value = Value(*stage, run.frames, options.health);
        if (options.dodge > 0) run.value -= options.dodge * Threat(*stage->player, 200, 40);
        run.bossHitPoints = area2Boss.hitPoints;
        const long long key = PlaceKey(*stage->player);
        if (!places.Wants(key, run.value)) continue;
        run.world = TakeSnapshot(*stage);
        places.Keep(key, run.value, std::move(run));
      }
    }
    beam = places.Best(options.beam);
    if (!beam.empty() && beam.front().frames % 300 == 0) {
      const Run& best = beam.front();
      std::fprintf(stderr, "%.0f s: clock %d, boss %d, hp %d, %zu runs\n", Seconds(began), best.world.time,
                   best.bossHitPoints, best.world.player.hp, beam.size());
    }
  }
  EndSimulation(stage);
  return found;
}

ToolCommandLine CommandLineOf(Options& options) {
  return {"area2_boss_bot",
          {"OUT [options]"},
          {BeamOption(&options.beam), TriesOption(&options.tries), SeedOption(&options.seed),
           NoJetsOption(&options.jets), CharacterOption(&options.id.character),
           RealOption("--dodge", "W", "A run loses W points for every shot about to pass where the ball is.", 0, 1e9, &options.dodge),
           RealOption("--health", "W", "What full health is worth in a run's value (3000 points, as the results count it).", 0, 1e9, &options.health)}};
}

}  // namespace

int main(int argc, char** argv) {
  WireGame();
  Options options;
  std::vector<std::string> operands;
  if (const int exit = ReadToolCommandLine(CommandLineOf(options), argc, argv, 1, operands, 1, 1); exit >= 0) return exit;
  const std::vector<FrameInput> found = Search(options);
  if (found.empty()) {
    std::fprintf(stderr, "area2_boss_bot: no clear found\n");
    return 1;
  }
  const std::vector<FrameInput> frames = TidyReplay(options.id, found);
  const std::string origin = "Found by tools/area2_boss_bot --character " + std::to_string(options.id.character) +
                             " --beam " + std::to_string(options.beam) + " --tries " + std::to_string(options.tries) +
                             " --seed " + std::to_string(options.seed) + (options.jets ? "" : " --no-jets") +
                             (options.dodge > 0 ? " --dodge " + std::to_string(std::lround(options.dodge)) : "") +
                             (options.health != 3000 ? " --health " + std::to_string(std::lround(options.health)) : "") +
                             ".";
  return WriteFoundReplay("area2_boss_bot", options.id, frames, origin, operands[0]) ? 0 : 1;
}
