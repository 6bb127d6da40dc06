// Fights area 7's billiard boss and writes the input log of a clear (`suzukumo --stage 7-4
// --input LOG`). The boss is hurt only by the player's shot, which leaves along the ball's own
// motion when the down key goes down; so the bot keeps a beam of runs, each moving the ball with
// random bar flicks and side jets, and presses down in a frame where a shot fired along the ball's
// motion would meet the boss on its billiard path.
//
//   area7_boss_bot OUT [--seed N] [--beam N] [--care N] [--character N] [--dodge W] [--jets P]
//   --care: the worth of one of the ball's hit points, where a hit on the boss is worth 10000 (20)
//   --dodge: a run loses W points for every bullet or bomb about to pass where the ball is
//            (tools/threat.h), and a thin beam tries more moves per run (0: off)
//   --jets: the chance of a move firing a side jet (0.4); a small store of energy wants it low,
//           since running the jets dry costs health
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "content/area7_boss.h"
#include "game/wiring.h"
#include "place_beam.h"
#include "search_moves.h"
#include "shell/camera.h"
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
constexpr int kMaxFrames = 20000;
constexpr double kShotSpeed = 10;       // pixels per frame
constexpr double kReach = 56 + 16 - 6;  // boss and shot radii, with a little to spare

struct Run {
  WorldSnapshot world;
  std::vector<FrameInput> frames;
  FrameInput pointer{400, 300, 0, 0};
  int lastKeys = 0;
};

// The ball's velocity once the frame's jets have fired (the shot takes this direction).
void AfterJets(const Player& ball, int keys, double& vx, double& vy) {
  vx = ball.vx;
  vy = ball.vy;
  if (ball.energy < 0) return;
  if (keys & kKeyLeft) vx += 0.07;
  if (keys & kKeyDown) vy -= 0.15;
  if (keys & kKeyRight) vx -= 0.07;
}

// Whether a shot fired now along the ball's motion meets the boss before it is forgotten: both are
// followed substep by substep, the boss rebounding from the screen's edges as its script makes it.
bool ShotWouldHit(const Player& ball, int keys) {
  const Actor* boss = area7Boss.boss;
  if (!boss || area7Boss.hitPoints <= 0) return false;
  double vx = 0, vy = 0;
  AfterJets(ball, keys | kKeyDown, vx, vy);
  const double d = std::atan2(vy, vx);
  double sx = ball.x, sy = ball.y;
  double bx = boss->x, by = boss->y, bvx = boss->vx, bvy = boss->vy;
  for (int substep = 0; substep < 880; ++substep) {
    if (std::hypot(sx - bx, sy - by) <= kReach) return true;
    const double cx = bx + bvx, cy = by + bvy;
    if ((cx - cameraX < 0 && bvx < 0) || (cx - cameraX > 800 && bvx > 0)) bvx = -bvx;
    if ((cy - cameraY < 0 && bvy < 0) || (cy - cameraY > 600 && bvy > 0)) bvy = -bvy;
    sx += kShotSpeed * std::cos(d) / 10;
    sy += kShotSpeed * std::sin(d) / 10;
    bx += bvx / 10;
    by += bvy / 10;
  }
  return false;
}

// Plays frames from the run's end, pressing down where a shot would hit. The first non-zero result.
int Play(StageState& stage, Run& run, std::vector<FrameInput> move) {
  int result = 0;
  for (FrameInput frame : move) {
    const bool ready = area7Boss.shotCooldown >= 900 && !(run.lastKeys & kKeyDown);
    if (ready && ShotWouldHit(*stage.player, frame.keys)) frame.keys |= kKeyDown;
    result = SimulateFrame(stage, frame);
    run.frames.push_back(frame);
    run.lastKeys = frame.keys;
    run.pointer = frame;
    if (result != 0) break;
  }
  return result;
}

// What one of the ball's hit points is worth; a hit on the boss is worth 10000.
double careForHealth = 20;

struct Search {
  unsigned seed = 1;
  size_t beam = 60;
  double dodge = 0;
  double jetChance = 0.4;
};

// Hits first, then health and energy.
double Value(const StageState& stage) {
  const Player& ball = *stage.player;
  return (10 - std::max(area7Boss.hitPoints, 0)) * 10000.0 + ball.hp * careForHealth + ball.energy * 0.5;
}

long long PlaceKey(const Player& ball) {
  const long long cx = static_cast<long long>(std::floor(ball.x / 25)) + 1000;
  const long long cy = static_cast<long long>(std::floor(ball.y / 25)) + 1000;
  return (cx * 4096 + cy) * 16 + std::max(area7Boss.hitPoints, 0);
}

bool Fight(const StageId& id, const Search& search, std::vector<FrameInput>& clear) {
  std::mt19937 random(search.seed);
  MoveOptions moves;
  moves.barRange = 1000;
  moves.turnChance = 0.4;
  moves.jetChance = search.jetChance;
  const size_t beamWidth = search.beam;
  StageState* stage = StartSimulation(id.character, id.area, id.stage);
  Run start;
  start.world = TakeSnapshot(*stage);
  std::vector<Run> beam = {start};
  bool found = false;
  int frames = 0;
  while (!beam.empty() && !found && frames < kMaxFrames) {
    PlaceBeam<Run> places;
    // A beam thinned by losses tries more moves per run, so that it can grow back.
    const int tries = search.dodge > 0 ? std::clamp(static_cast<int>(6 * beamWidth / beam.size()), 6, 48) : 6;
    for (const Run& parent : beam) {
      for (int k = 0; k < tries && !found; ++k) {
        RestoreSnapshot(*stage, parent.world);
        std::vector<FrameInput> move = RandomMove(random, moves, parent.pointer);
        FrameInput rest = move.back();
        rest.buttons = 0;
        move.resize(kStepFrames, rest);
        for (FrameInput& frame : move) frame.keys &= ~kKeyDown;  // down is kept for the shot
        Run run = parent;
        const int result = Play(*stage, run, move);
        if (result == 1) {
          clear = run.frames;
          found = true;
        }
        if (result != 0) continue;
        double value = Value(*stage);
        if (search.dodge > 0) value -= search.dodge * Threat(*stage->player, 120, 30);
        const long long key = PlaceKey(*stage->player);
        if (!places.Wants(key, value)) continue;
        run.world = TakeSnapshot(*stage);
        places.Keep(key, value, std::move(run));
      }
    }
    beam = places.Best(beamWidth);
    frames += kStepFrames;
    if (!beam.empty() && frames % 600 == 0) {
      RestoreSnapshot(*stage, beam.front().world);
      std::fprintf(stderr, "frame %d: %zu runs, boss hp %d, ball hp %d\n", frames, beam.size(), area7Boss.hitPoints,
                   stage->player->hp);
    }
  }
  EndSimulation(stage);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  WireGame();
  StageId id{7, 4, 1};
  Search search;
  const ToolCommandLine line{
      "area7_boss_bot",
      {"OUT [options]"},
      {SeedOption(&search.seed), BeamOption(&search.beam),
       RealOption("--care", "N", "What one of the ball's hit points is worth; a hit on the boss is worth 10000.", 0,
                  1e9, &careForHealth),
       CharacterOption(&id.character),
       RealOption("--dodge", "W", "A run loses W points for every shot about to pass where the ball is.", 0, 1e9,
                  &search.dodge),
       RealOption("--jets", "P", "The chance of a move firing a jet.", 0, 1, &search.jetChance)}};
  std::vector<std::string> operands;
  if (const int exit = ReadToolCommandLine(line, argc, argv, 1, operands, 1, 1); exit >= 0) return exit;
  const std::string outPath = operands[0];
  std::vector<FrameInput> found;
  if (!Fight(id, search, found)) {
    std::fputs("area7_boss_bot: no clear found\n", stderr);
    return 1;
  }
  const std::vector<FrameInput> frames = TidyReplay(id, found);
  char jets[32] = "";
  if (search.jetChance != 0.4) std::snprintf(jets, sizeof jets, " --jets %g", search.jetChance);
  const std::string origin = "Found by tools/area7_boss_bot --seed " + std::to_string(search.seed) + " --beam " +
                             std::to_string(search.beam) + " --care " +
                             std::to_string(static_cast<int>(careForHealth)) + " --character " +
                             std::to_string(id.character) +
                             (search.dodge > 0 ? " --dodge " + std::to_string(std::lround(search.dodge)) : "") + jets +
                             ".";
  return WriteFoundReplay("area7_boss_bot", id, frames, origin, outPath) ? 0 : 1;
}
