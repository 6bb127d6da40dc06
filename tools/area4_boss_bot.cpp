// Plays area 4's boss stage and writes the input log of a win (tests/replays/area4-stage4.log):
//
//   area4_boss_bot OUT [--seed N] [--beam N] [--no-jets] [--character N] [--dodge W]
//
// The boss is hurt only by its own deflectable shots turned back off the paddle, so the bot aims
// the paddle itself: whenever a deflectable shot is in flight and the paddle, as it stands, would
// not send it back into the boss, it drags the paddle (press on the bar, move the pointer to the
// wanted direction, let go) to the angle that does. The ball's own play, dodging the shots by
// flicking the two platforms (and by jets, unless --no-jets), is searched as a beam of runs, ten
// frames at a time, valued by the boss's lost hit points, the rebounds on their way to it, health
// and time. With --dodge a run also loses W points for every shot about to pass where the ball is
// (tools/threat.h), and a thin beam tries more moves per run: the fragile route dies of one shot.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "content/area4_boss.h"
#include "game/wiring.h"
#include "place_beam.h"
#include "replay_log.h"
#include "shell/camera.h"
#include "shell/story_progress.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/geometry.h"
#include "stage/player.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"
#include "threat.h"
#include "tidy_replay.h"
#include "tool_options.h"
#include "world_snapshot.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Vec2 kBossCentre{150, -225};
constexpr double kHitReach = 112;  // a rebound's radius plus the boss's
constexpr int kStepFrames = 10;

struct Options {
  StageId id{4, 4, 1};
  unsigned seed = 1;
  size_t beam = 200;
  int tries = 6;
  int maxFrames = 9000;
  bool jets = true;
  double dodge = 0;
};

struct Path {
  WorldSnapshot world;
  std::vector<InputRun> history;
  int frames = 0;
  FrameInput pointer{400, 300, 0, 0};
};

// How close (from the centre) the straight path of a shot leaving `from` at `angle` passes the
// boss; a path that turns away from it counts its start.
double MissDistance(Vec2 from, double angle) {
  const double dx = std::cos(angle), dy = std::sin(angle);
  const double along = std::max(0.0, (kBossCentre.x - from.x) * dx + (kBossCentre.y - from.y) * dy);
  return std::hypot(from.x + along * dx - kBossCentre.x, from.y + along * dy - kBossCentre.y);
}

// Where a deflectable shot would first touch the paddle held at `angle`, and the direction of its
// rebound, by the rule the boss script applies every substep; false when it misses the paddle.
bool PredictRebound(const Actor& shot, const Block& paddle, double angle, Vec2& at, double& rebound) {
  Block bar = paddle;
  bar.angle = angle;
  UpdateBlockEnds(bar);
  const Vec2 a{bar.endA[0], bar.endA[1]}, b{bar.endB[0], bar.endB[1]};
  const double step = std::hypot(shot.vx, shot.vy) / 10;
  if (step <= 0) return false;
  const double dx = shot.vx / 10, dy = shot.vy / 10;
  const double reach = bar.thickness + shot.radius;
  // Coarse steps first, then substep by substep from just before the first touch.
  int coarse = 0;
  constexpr int kCoarse = 20;
  for (; coarse < 6000 / kCoarse; ++coarse) {
    const Vec2 p{shot.x + dx * coarse * kCoarse, shot.y + dy * coarse * kCoarse};
    if (CapsuleHit(a, b, p, reach + step * kCoarse)) break;
    if (p.y > 400 || p.x < -400 || p.x > 700) return false;
  }
  for (int k = std::max(0, (coarse - 1) * kCoarse); k < (coarse + 1) * kCoarse; ++k) {
    const Vec2 p{shot.x + dx * k, shot.y + dy * k};
    if (!CapsuleHit(a, b, p, reach)) continue;
    const double n = ContactNormal(BlockContact(bar, p, shot.radius), p, bar);
    at = p;
    rebound = 2 * n - shot.angle + kPi;
    return true;
  }
  return false;
}

// How far from the boss the tracked shot's rebound would pass with the paddle at `angle`.
double ReboundMiss(const Actor& shot, const Block& paddle, double angle) {
  Vec2 at;
  double rebound = 0;
  if (!PredictRebound(shot, paddle, angle, at, rebound)) return 1e9;
  return MissDistance(at, rebound);
}

// The paddle angle that sends the tracked shot back into the boss most squarely.
double BestPaddleAngle(const Actor& shot, const Block& paddle) {
  double best = paddle.angle, bestMiss = ReboundMiss(shot, paddle, paddle.angle);
  for (double angle = -1.1; angle <= 1.1; angle += 0.02) {
    const double miss = ReboundMiss(shot, paddle, angle) + 5 * std::abs(angle - paddle.angle);
    if (miss < bestMiss) {
      bestMiss = miss;
      best = angle;
    }
  }
  return best;
}

bool OnScreen(int x, int y) { return x >= 0 && x < 800 && y >= 0 && y < 600; }

// Screen position of a world point.
FrameInput At(double x, double y, int buttons, int keys) {
  return {static_cast<int>(std::lround(x - cameraX)), static_cast<int>(std::lround(y - cameraY)), buttons, keys};
}

// The frames that turn a bar to `target` in the drag style: press on one half, drag the pointer to
// where that half should point, let go. Empty when no grip is on the screen.
std::vector<FrameInput> TurnBar(const Block& bar, double target, int keys) {
  for (const double side : {1.0, -1.0}) {
    for (const double grip : {0.75, 0.5, 0.3}) {
      const double r = bar.halfLength * grip;
      const FrameInput press = At(bar.x + side * r * std::cos(bar.angle), bar.y + side * r * std::sin(bar.angle), 1, keys);
      for (const double reachOut : {0.9, 0.6}) {
        const double r2 = bar.halfLength * reachOut;
        const FrameInput aim =
            At(bar.x + side * r2 * std::cos(target), bar.y + side * r2 * std::sin(target), 1, keys);
        if (OnScreen(press.x, press.y) && OnScreen(aim.x, aim.y)) {
          FrameInput rest = aim;
          rest.buttons = 0;
          std::vector<FrameInput> frames(kStepFrames, rest);
          frames[0] = press;
          frames[1] = aim;
          return frames;
        }
      }
    }
  }
  return {};
}

int RandomKeys(std::mt19937& random, bool jets) {
  if (!jets || std::uniform_real_distribution<double>(0, 1)(random) < 0.6) return 0;
  static constexpr int kChoices[] = {kKeyLeft, kKeyRight, kKeyDown, kKeyLeft | kKeyDown, kKeyRight | kKeyDown};
  return kChoices[std::uniform_int_distribution<int>(0, 4)(random)];
}

// One move of ten frames: the paddle aimed when a shot needs it, else now and then a flick of the
// platform nearest the ball, with random jets.
std::vector<FrameInput> ChooseMove(std::mt19937& random, const Options& options, FrameInput pointer, bool mayAim) {
  const int keys = RandomKeys(random, options.jets);
  const Block& paddle = *area4Boss.paddle;
  if (mayAim && area4Boss.trackedShot) {
    const Actor& shot = *area4Boss.trackedShot;
    if (ReboundMiss(shot, paddle, paddle.angle) > kHitReach / 2 || std::abs(paddle.spin) > 0.01) {
      const double target = BestPaddleAngle(shot, paddle);
      std::vector<FrameInput> frames = TurnBar(paddle, target, keys);
      if (std::abs(target - paddle.angle) > 0.03 && !frames.empty()) return frames;
    }
  }
  FrameInput idle = pointer;
  idle.buttons = 0;
  idle.keys = keys;
  std::vector<FrameInput> frames(kStepFrames, idle);
  if (std::uniform_real_distribution<double>(0, 1)(random) < 0.5) return frames;
  const Player& ball = *currentStage->player;
  const Block* nearest = nullptr;
  for (const Block* block = blocks.head; block; block = block->next) {
    if (block == area4Boss.paddle || !block->pointerControlled) continue;
    if (!nearest || std::hypot(block->x - ball.x, block->y - ball.y) < std::hypot(nearest->x - ball.x, nearest->y - ball.y)) {
      nearest = block;
    }
  }
  if (!nearest) return frames;
  const std::vector<FrameInput> flick =
      TurnBar(*nearest, std::uniform_real_distribution<double>(-0.7, 0.7)(random), keys);
  return flick.empty() ? frames : flick;
}

// What a run is worth: the boss's lost hit points, a rebound already on its way into it (or a
// tracked shot the paddle would send there), health, time and the bonus for never using the jets.
double Value(const StageState& stage, int frames) {
  const Player& ball = *stage.player;
  // Health counts four times its points: a run that trades it for a quicker hit rarely lasts.
  double value = ball.hp * 12000.0 / ball.maxHp - frames * 50.0 / 60.0 + (techUsed ? 0 : 10000);
  if (area4Boss.hitPoints <= 0) return value + 5 * 40000.0 - area4Boss.hitPoints;
  value += (5 - area4Boss.hitPoints) * 40000.0;
  if (area4Boss.reflectedShot) {
    const Actor& shot = *area4Boss.reflectedShot;
    if (MissDistance({shot.x, shot.y}, shot.angle) < kHitReach - 10) value += 20000;
  } else if (area4Boss.trackedShot) {
    if (ReboundMiss(*area4Boss.trackedShot, *area4Boss.paddle, area4Boss.paddle->angle) < kHitReach - 10) {
      value += 8000;
    }
  }
  return value;
}

int Play(StageState& stage, Path& path, const std::vector<FrameInput>& move) {
  int result = 0;
  size_t used = 0;
  while (used < move.size() && result == 0) result = SimulateFrame(stage, move[used++]);
  AppendFrames(path.history, std::vector<FrameInput>(move.begin(), move.begin() + static_cast<std::ptrdiff_t>(used)));
  path.frames += static_cast<int>(used);
  path.pointer = move[used - 1];
  return result;
}

// The place, the boss's health and whether a shot is on its way; with `heading`, also roughly where
// the ball is going, so that a dodging beam keeps runs that leave a place in different ways.
long long PlaceKey(const Player& ball, bool heading) {
  const long long cx = static_cast<long long>(std::floor(ball.x / 25)) + 100;
  const long long cy = static_cast<long long>(std::floor(ball.y / 25)) + 100;
  const long long key =
      ((cx * 256 + cy) * 8 + std::clamp(area4Boss.hitPoints, 0, 5)) * 2 + (area4Boss.trackedShot ? 1 : 0);
  if (!heading) return key;
  auto bucket = [](double v) { return v < -1.5 ? 0 : v > 1.5 ? 2 : 1; };
  return (key * 3 + bucket(ball.vx)) * 3 + bucket(ball.vy);
}

bool Search(const Options& options, std::vector<FrameInput>& found) {
  std::mt19937 random(options.seed);
  StageState* stage = StartSimulation(options.id.character, options.id.area, options.id.stage);
  Path start;
  start.world = TakeSnapshot(*stage);
  std::vector<Path> beam = {start};
  bool cleared = false;
  double bestTotal = -1;
  while (!beam.empty() && !cleared && beam.front().frames < options.maxFrames) {
    PlaceBeam<Path> places;
    const int wanted = static_cast<int>(options.beam) * options.tries;
    const int tries =
        options.dodge > 0 ? std::max(wanted / static_cast<int>(beam.size()), options.tries) : options.tries;
    for (const Path& parent : beam) {
      for (int k = 0; k < tries; ++k) {
        RestoreSnapshot(*stage, parent.world);
        Path path = parent;
        const int result = Play(*stage, path, ChooseMove(random, options, parent.pointer, k < tries - 1));
        if (result == 1) {
          const double total = FinalScore(*stage);
          if (!cleared || total > bestTotal) {
            found = ExpandRuns(path.history);
            bestTotal = total;
          }
          cleared = true;
        }
        if (result != 0) continue;
        double value = Value(*stage, path.frames);
        if (options.dodge > 0) value -= options.dodge * Threat(*stage->player, 200, 40);
        const long long key = PlaceKey(*stage->player, options.dodge > 0);
        if (!places.Wants(key, value)) continue;
        path.world = TakeSnapshot(*stage);
        places.Keep(key, value, std::move(path));
      }
    }
    beam = places.Best(options.beam);
    if (!beam.empty() && beam.front().frames % 300 == 0) {
      RestoreSnapshot(*stage, beam.front().world);
      std::fprintf(stderr, "frame %d: %zu runs, best: boss %d, hp %d%s\n", beam.front().frames, beam.size(),
                   area4Boss.hitPoints, stage->player->hp, techUsed ? ", jets" : "");
    }
  }
  EndSimulation(stage);
  return cleared;
}

int Write(const Options& options, const std::vector<FrameInput>& found, const std::string& outPath) {
  const std::vector<FrameInput> frames = TidyReplay(options.id, found);
  const std::string origin = "Found by tools/area4_boss_bot --character " + std::to_string(options.id.character) +
                             " --seed " + std::to_string(options.seed) + " --beam " + std::to_string(options.beam) +
                             (options.jets ? "" : " --no-jets") +
                             (options.dodge > 0 ? " --dodge " + std::to_string(std::lround(options.dodge)) : "") + ".";
  return WriteFoundReplay("area4_boss_bot", options.id, frames, origin, outPath) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  WireGame();
  Options options;
  const ToolCommandLine line{
      "area4_boss_bot",
      {"OUT [options]"},
      {SeedOption(&options.seed), BeamOption(&options.beam), NoJetsOption(&options.jets),
       CharacterOption(&options.id.character),
       RealOption("--dodge", "W", "A run loses W points for every shot about to pass where the ball is.", 0, 1e9,
                  &options.dodge)}};
  std::vector<std::string> operands;
  if (const int exit = ReadToolCommandLine(line, argc, argv, 1, operands, 1, 1); exit >= 0) return exit;
  std::vector<FrameInput> found;
  if (!Search(options, found)) {
    std::fputs("area4_boss_bot: no win found\n", stderr);
    return 1;
  }
  return Write(options, found, operands[0]);
}
