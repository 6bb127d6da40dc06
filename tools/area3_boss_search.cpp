// Finds input that outruns the water creature of area 3's boss stage to the goal, and writes it as
// an input log like replay_search does.
//
//   area3_boss_search OUT [--seed N] [--beam N] [--tries N] [--health N] [--depth N] [--pulse P]
//                         [--no-jets] [--character N] [--frames N]
//
// --frames is the longest play tried (7200).
// --health is how many pixels of progress one hit point is worth in ranking the runs (6).
// --depth is how many pixels of progress each pixel below the creature's reach is worth against a
// run (0): the creature runs under water with its back a little below the surface, so a ball that
// keeps above it is never touched while it runs, which is all the fragile route can afford.
// --pulse is the chance of a move tapping the down jet every fifth frame (0), which holds a ball
// with a small store of energy up in the water without running the jets dry.
//
// A beam of runs, advanced twelve frames at a time: every run of the beam tries a few random
// moves, and the runs that are furthest right with the most health are kept, at most one per place
// and direction of the creature, so that a run that waits for the creature to pass is not crowded
// out by runs that hurry into it.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "content/area3_boss.h"
#include "game/wiring.h"
#include "platform/input_log.h"
#include "place_beam.h"
#include "replay_log.h"
#include "search_moves.h"
#include "stage/actors.h"
#include "stage/player.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"
#include "tidy_replay.h"
#include "tool_options.h"
#include "world_snapshot.h"

namespace {

constexpr int kStepFrames = 12;

struct Options {
  StageId id{3, 4, 1};
  unsigned seed = 1;
  size_t beam = 250;
  int tries = 6;
  bool jets = true;
  int maxFrames = 7200;
  double healthWorth = 6;  // pixels of progress a hit point is worth
  double depthWorth = 0;   // pixels of progress a pixel of depth below the creature's reach costs
  double pulse = 0;        // the chance of a move tapping the down jet every fifth frame
};

struct Run {
  WorldSnapshot world;
  std::vector<InputRun> history;
  int frames = 0;
  FrameInput pointer{400, 300, 0, 0};
};

// The running creature's back: its centre runs at y 190 and its body reaches 80 from the centre,
// so its back is 30 below the surface.
constexpr double kCreatureReach = 190 - 80;

double Value(const StageState& stage, int frames, const Options& options) {
  const Player& ball = *stage.player;
  const double depth = std::max(0.0, ball.y + ball.radius - kCreatureReach);
  return ball.x + options.healthWorth * ball.hp - 0.2 * frames + ball.energy * 0.05 - options.depthWorth * depth;
}

// Where the ball is and where the creature is about it, coarsely.
long long PlaceKey(const Player& ball) {
  const long long cx = static_cast<long long>(std::floor(ball.x / 25)) + 1000;
  const long long cy = static_cast<long long>(std::floor(ball.y / 25)) + 1000;
  long long creature = 0;
  if (const Actor* boss = area3Boss.boss) {
    creature = static_cast<long long>(std::floor((boss->x - ball.x) / 300)) + 50;
    creature = creature * 2 + (boss->vx > 0 ? 1 : 0);
  }
  return (cx * 4096 + cy) * 256 + creature;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

int Search(const Options& options, const std::string& outPath) {
  StageState* stage = StartSimulation(options.id.character, options.id.area, options.id.stage);
  std::mt19937 random(options.seed);
  MoveOptions moves;
  moves.jets = options.jets;
  moves.barRange = 500;
  Run start;
  start.world = TakeSnapshot(*stage);
  std::vector<Run> beam = {start};
  std::vector<InputRun> best;
  int bestScore = -1;
  int stepsSinceClear = -1;
  const auto began = std::chrono::steady_clock::now();
  while (!beam.empty() && stepsSinceClear < 30 && beam.front().frames < options.maxFrames) {
    PlaceBeam<Run> places;
    for (const Run& parent : beam) {
      for (int k = 0; k < options.tries; ++k) {
        RestoreSnapshot(*stage, parent.world);
        std::vector<FrameInput> move = RandomMove(random, moves, parent.pointer);
        FrameInput rest = move.back();
        rest.buttons = 0;
        move.resize(kStepFrames, rest);
        if (options.jets && std::uniform_real_distribution<double>(0, 1)(random) < options.pulse) {
          // Tap the down jet every fifth frame and fire no other: as often as a small store of
          // energy refills.
          for (size_t f = 0; f < move.size(); ++f) move[f].keys = f % 5 == 0 ? kKeyDown : 0;
        }
        Run run = parent;
        int result = 0;
        size_t used = 0;
        while (used < move.size() && result == 0) result = SimulateFrame(*stage, move[used++]);
        move.resize(used);
        AppendFrames(run.history, move);
        run.frames += static_cast<int>(used);
        run.pointer = move.back();
        if (result == 1) {
          const int score = FinalScore(*stage);
          if (score > bestScore) {
            bestScore = score;
            best = run.history;
            std::fprintf(stderr, "  clear: %d frames, hp %d, score %d\n", run.frames, stage->player->hp, score);
          }
          if (stepsSinceClear < 0) stepsSinceClear = 0;
        }
        if (result != 0) continue;
        const double value = Value(*stage, run.frames, options);
        const long long key = PlaceKey(*stage->player);
        if (!places.Wants(key, value)) continue;
        run.world = TakeSnapshot(*stage);
        places.Keep(key, value, std::move(run));
      }
    }
    beam = places.Best(options.beam);
    if (stepsSinceClear >= 0) ++stepsSinceClear;
    if (!beam.empty() && beam.front().frames % 600 == 0) {
      const Run& lead = beam.front();
      std::fprintf(stderr, "%.0f s: frame %d, %zu runs, lead at x %.0f with hp %d\n", Seconds(began), lead.frames,
                   beam.size(), lead.world.player.x, lead.world.player.hp);
    }
  }
  EndSimulation(stage);
  if (bestScore < 0) {
    std::fprintf(stderr, "area3_boss_search: no clear found\n");
    return 1;
  }
  const std::vector<FrameInput> frames = TidyReplay(options.id, ExpandRuns(best));
  const std::string origin = "Found by tools/area3_boss_search --character " + std::to_string(options.id.character) +
                             " --seed " + std::to_string(options.seed) + " --beam " + std::to_string(options.beam) +
                             " --tries " + std::to_string(options.tries) + " --health " +
                             std::to_string(static_cast<int>(options.healthWorth)) +
                             (options.depthWorth > 0 ? " --depth " + std::to_string(std::lround(options.depthWorth)) : "") +
                             (options.pulse > 0 ? " --pulse " + std::to_string(options.pulse).substr(0, 4) : "") +
                             (options.jets ? "" : " --no-jets") +
                             (options.maxFrames != 7200 ? " --frames " + std::to_string(options.maxFrames) : "") + ".";
  return WriteFoundReplay("area3_boss_search", options.id, frames, origin, outPath) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  WireGame();
  Options options;
  const ToolCommandLine line{
      "area3_boss_search",
      {"OUT [options]"},
      {SeedOption(&options.seed), BeamOption(&options.beam), TriesOption(&options.tries),
       RealOption("--health", "N", "Pixels of progress a hit point is worth.", 0, 1e9, &options.healthWorth),
       RealOption("--depth", "N", "Pixels of progress a pixel of depth below the creature's reach costs.", 0, 1e9,
                  &options.depthWorth),
       RealOption("--pulse", "P", "The chance of a move tapping the down jet every fifth frame.", 0, 1,
                  &options.pulse),
       NoJetsOption(&options.jets), CharacterOption(&options.id.character), FramesOption(&options.maxFrames)}};
  std::vector<std::string> operands;
  if (const int exit = ReadToolCommandLine(line, argc, argv, 1, operands, 1, 1); exit >= 0) return exit;
  return Search(options, operands[0]);
}
