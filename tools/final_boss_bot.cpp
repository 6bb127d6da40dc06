// Fights the final boss (8-4) and writes the won fight as an input log that the real program plays
// back (`--stage 8-4 --input LOG`).
//
//   final_boss_bot OUT [--seed N] [--beam N] [--tries N] [--character N] [--frames N] [--no-tidy]
//                  [--dodge W]
//
// A beam of runs is advanced ten frames at a time. Each run tries a few moves from the world as it
// stands (jets held or tapped, a tap of the down key that fires the shot, a platform turned), and
// the runs that hurt the boss most, then keep the most health, go on; at most one per place, so
// that the beam keeps ways apart. What each phase asks for follows from that measure and a little
// guidance: meet the boss when it comes down (guarded), stand near an edge so that it overshoots
// (homing), keep the shot ready and the boss in front of the ball (bouncing). With --dodge a run
// also loses W points for every shot, wave or boss body about to pass where the ball is
// (tools/threat.h), runs are told apart by heading as well as place, and a thin beam tries more
// moves per run: the fragile route has no health to spare.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "content/area8_boss.h"
#include "game/wiring.h"
#include "place_beam.h"
#include "replay_log.h"
#include "search_moves.h"
#include "shell/camera.h"
#include "shell/story_progress.h"
#include "stage/actors.h"
#include "stage/player.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"
#include "stage_id.h"
#include "threat.h"
#include "tidy_replay.h"
#include "tool_options.h"
#include "world_snapshot.h"

namespace {

constexpr int kStepFrames = 10;

struct Options {
  StageId id{8, 4, 1};
  unsigned seed = 1;
  size_t beam = 120;
  int tries = 8;
  int maxFrames = 20000;
  bool tidy = true;
  double dodge = 0;
};

struct Run {
  WorldSnapshot world;
  std::vector<InputRun> history;
  int frames = 0;
  FrameInput pointer{400, 300, 0, 0};
  double value = 0;
};

// How far the fight has come: the boss's lost hit points first, then the player's health, then a
// little guidance by phase.
double Value(const StageState& stage) {
  const FinalBossState& s = finalBoss;
  const Player& ball = *stage.player;
  // A store that never refills (Choro's) is worth keeping: once it is empty every frame of jets
  // costs health.
  const double perEnergy = ball.energyRegen > 0 ? 0.5 : 20.0;
  double value = (12 - std::max(s.hitPoints, 0)) * 1e6 + ball.hp * 1000.0 + ball.energy * perEnergy;
  if (s.hitPoints <= 0) return value + 1e6 - s.hitPoints * 10.0;
  const Actor& boss = *s.boss;
  const double distance = std::hypot(boss.x - ball.x, boss.y - ball.y);
  if (s.phase == 0) {
    // Be under the boss's landing place: low and near it once it has come down.
    if (boss.y > 0) value -= distance * 20;
  } else if (s.phase == 1) {
    // The boss homes in on the ball: the ball near a side of the screen draws it past that side.
    const double fromSide = std::min(ball.x - cameraX, cameraX + 800 - ball.x);
    value -= fromSide * 10;
  } else {
    // The shot is ready or nearly so, and the boss is within a shot's reach.
    value += std::min(s.shotCooldown, 900) * 2.0;
    value -= std::max(0.0, distance - 300) * 5;
  }
  return value;
}

FrameInput Rest(FrameInput frame) {
  frame.buttons = 0;
  frame.keys = 0;
  return frame;
}

// A move of ten frames.
std::vector<FrameInput> Move(std::mt19937& random, FrameInput pointer) {
  std::uniform_real_distribution<double> unit(0, 1);
  MoveOptions options;
  options.barRange = 1000;
  options.turnChance = 0.35;
  options.jetChance = 0.35;
  std::vector<FrameInput> move = RandomMove(random, options, pointer);
  FrameInput rest = Rest(move.back());
  move.resize(kStepFrames, rest);
  const double pick = unit(random);
  if (pick < 0.25) {
    // A tap of the down key: the shot (when ready), steered by a side jet held with it.
    static constexpr int kSide[] = {0, 0, kKeyLeft, kKeyRight};
    const int side = kSide[std::uniform_int_distribution<int>(0, 3)(random)];
    const int hold = std::uniform_int_distribution<int>(0, kStepFrames - 1)(random);
    for (int k = 0; k < kStepFrames; ++k) move[static_cast<size_t>(k)].keys = k < hold ? side : 0;
    const int at = std::uniform_int_distribution<int>(0, kStepFrames - 1)(random);
    move[static_cast<size_t>(at)].keys |= kKeyDown;
  }
  return move;
}

int Play(StageState& stage, Run& run, const std::vector<FrameInput>& move) {
  int result = 0;
  size_t used = 0;
  while (used < move.size() && result == 0) result = SimulateFrame(stage, move[used++]);
  AppendFrames(run.history, std::vector<FrameInput>(move.begin(), move.begin() + static_cast<std::ptrdiff_t>(used)));
  run.frames += static_cast<int>(used);
  run.pointer = move[used - 1];
  return result;
}

long long PlaceKey(const Player& ball, int bossHitPoints, bool heading) {
  const long long cx = static_cast<long long>(std::floor(ball.x / 25)) + 1000;
  const long long cy = static_cast<long long>(std::floor(ball.y / 25)) + 1000;
  const long long key = ((cx * 4096 + cy) * 64) + std::clamp(bossHitPoints, -1, 20) + 1;
  if (!heading) return key;
  auto bucket = [](double v) { return v < -1.5 ? 0 : v > 1.5 ? 2 : 1; };
  return (key * 3 + bucket(ball.vx)) * 3 + bucket(ball.vy);
}

bool Search(StageState& stage, const Options& options, std::vector<FrameInput>& won) {
  std::mt19937 random(options.seed);
  Run start;
  start.world = TakeSnapshot(stage);
  std::vector<Run> beam = {start};
  int lastHitPoints = 99;
  while (!beam.empty() && beam.front().frames < options.maxFrames) {
    PlaceBeam<Run> places;
    const int wanted = static_cast<int>(options.beam) * options.tries;
    const int tries =
        options.dodge > 0 ? std::max(wanted / static_cast<int>(beam.size()), options.tries) : options.tries;
    for (const Run& parent : beam) {
      for (int k = 0; k < tries; ++k) {
        RestoreSnapshot(stage, parent.world);
        Run run = parent;
        const int result = Play(stage, run, Move(random, parent.pointer));
        if (result == 1) {
          won = ExpandRuns(run.history);
          std::fprintf(stderr, "won: %d frames, hp %d\n", run.frames, stage.player->hp);
          return true;
        }
        if (result != 0) continue;
        run.value = Value(stage);
        if (options.dodge > 0) run.value -= options.dodge * Threat(*stage.player, 200, 40);
        const long long key = PlaceKey(*stage.player, finalBoss.hitPoints, options.dodge > 0);
        if (!places.Wants(key, run.value)) continue;
        run.world = TakeSnapshot(stage);
        places.Keep(key, run.value, std::move(run));
      }
    }
    beam = places.Best(options.beam);
    if (beam.empty()) break;
    RestoreSnapshot(stage, beam.front().world);
    if (finalBoss.hitPoints != lastHitPoints || beam.front().frames % 600 == 0) {
      lastHitPoints = finalBoss.hitPoints;
      std::fprintf(stderr, "frame %d: boss %d (phase %d), hp %d, %zu runs\n", beam.front().frames, finalBoss.hitPoints,
                   finalBoss.phase, stage.player->hp, beam.size());
    }
  }
  return false;
}

ToolCommandLine CommandLineOf(Options& options) {
  return {"final_boss_bot",
          {"OUT [options]"},
          {SeedOption(&options.seed), BeamOption(&options.beam), TriesOption(&options.tries),
           CharacterOption(&options.id.character), FramesOption(&options.maxFrames),
           FlagOption("--no-tidy", "Write the win as found, without tidying it.", &options.tidy, false),
           RealOption("--dodge", "W", "A run loses W points for every shot about to pass where the ball is.", 0, 1e9,
                      &options.dodge)}};
}

}  // namespace

int main(int argc, char** argv) {
  WireGame();
  Options options;
  std::vector<std::string> operands;
  if (const int exit = ReadToolCommandLine(CommandLineOf(options), argc, argv, 1, operands, 1, 1); exit >= 0) return exit;
  StageState* stage = StartSimulation(options.id.character, 8, 4);
  std::vector<FrameInput> won;
  const bool found = Search(*stage, options, won);
  EndSimulation(stage);
  if (!found) {
    std::fprintf(stderr, "final_boss_bot: no win found\n");
    return 1;
  }
  if (options.tidy) won = TidyReplay(options.id, won);
  const std::string origin = "Found by tools/final_boss_bot --character " + std::to_string(options.id.character) +
                             " --seed " + std::to_string(options.seed) + " --beam " + std::to_string(options.beam) +
                             " --tries " + std::to_string(options.tries) + (options.tidy ? "" : " --no-tidy") +
                             (options.dodge > 0 ? " --dodge " + std::to_string(std::lround(options.dodge)) : "") + ".";
  return WriteFoundReplay("final_boss_bot", options.id, won, origin, operands[0]) ? 0 : 1;
}
