// Plays area 6: a bot that leads every missile into the boss, or plays a run to its goal, and
// writes the play as an input log; and a trace that shows how a log plays (where the ball is, what
// hurt it). tools/stage_map draws a stage with the ball's path.
//
//   area6_bot boss OUT [--seed N] [--beam N] [--no-jets] [--character N]   fight and write OUT
//   area6_bot run AREA-STAGE OUT [the same options] [--frames N] [--care X]   play a run to its goal
//   area6_bot --trace AREA-STAGE LOG [--every N] [--character N]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "content/area6_boss.h"
#include "course.h"
#include "game/wiring.h"
#include "place_beam.h"
#include "replay_log.h"
#include "search_moves.h"
#include "tidy_replay.h"
#include "tool_options.h"
#include "world_snapshot.h"
#include "shell/camera.h"
#include "shell/story_progress.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"
#include "stage_id.h"

namespace {

bool ReadPlayFrames(const std::string& path, std::vector<FrameInput>& frames) {
  std::string error;
  if (ReadReplayPlayFrames(path, frames, error)) return true;
  std::fprintf(stderr, "area6_bot: %s\n", error.c_str());
  return false;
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

// ---- Looking ahead ----
//
// The bot keeps a beam of runs and grows each by short moves (a few frames of jets, a flick of a
// bar), keeping the runs that fare best, at most one per place. For the boss a run fares well when
// the boss has lost hit points, the ball kept its own, and the missile in flight is close to the
// boss: the missile follows the ball, so the beam learns to wait beside the boss and to draw the
// missile past it. For the runs it fares well when it is far along the stage's course with its
// health kept.

struct PlanOptions {
  StageId id{6, 4, 1};
  unsigned seed = 1;
  size_t beam = 200;
  bool jets = true;
  int maxFrames = 6000;
  double care = 2;  // how much a hit point weighs against progress on a run
};

struct Run {
  WorldSnapshot world;
  std::vector<FrameInput> frames;
  FrameInput pointer{400, 300, 0, 0};
  double value = 0;
};

using RunValue = std::function<double(const StageState&, int frames)>;
using RunPlace = std::function<long long(const StageState&)>;

// A press on a slider near the ball, dragged above or below it, held a while and let go: the
// slider runs towards the pointer. False when no slider is near or it is off the screen.
bool SliderMove(std::mt19937& random, std::vector<FrameInput>& frames) {
  const Player& ball = *currentStage->player;
  std::vector<const Block*> near;
  for (const Block* block = blocks.head; block; block = block->next) {
    const bool slider = block->pointerControlled && block->motion == kMotionSliding;
    if (slider && std::hypot(block->x - ball.x, block->y - ball.y) < 500) near.push_back(block);
  }
  if (near.empty()) return false;
  const Block& slider = *near[std::uniform_int_distribution<size_t>(0, near.size() - 1)(random)];
  const int x = static_cast<int>(std::lround(slider.x - cameraX));
  const int y = static_cast<int>(std::lround(slider.y - cameraY));
  const int towards = std::uniform_int_distribution<int>(0, 1)(random) ? 80 : -80;
  if (x < 0 || x >= 800 || y + towards < 0 || y + towards >= 600 || y < 0 || y >= 600) return false;
  static constexpr int kHolds[] = {3, 6, 12, 24};
  const int hold = kHolds[std::uniform_int_distribution<int>(0, 3)(random)];
  frames.assign(static_cast<size_t>(hold) + 1, FrameInput{x, y + towards, 1, 0});
  frames.front().y = y;
  frames.push_back(FrameInput{x, y + towards, 0, 0});
  return true;
}

std::vector<FrameInput> BotMove(std::mt19937& random, const MoveOptions& moves, const FrameInput& pointer) {
  std::vector<FrameInput> frames;
  if (std::uniform_real_distribution<double>(0, 1)(random) < 0.2 && SliderMove(random, frames)) return frames;
  return RandomMove(random, moves, pointer);
}

long long Cell(double v, double size) { return static_cast<long long>(std::floor(v / size)) + 200; }

// The frames of the best clear found, or none.
std::vector<FrameInput> Plan(const PlanOptions& options, const RunValue& valueOf, const RunPlace& placeOf) {
  constexpr int kTries = 8;
  constexpr int kStepFrames = 10;
  std::mt19937 random(options.seed);
  MoveOptions moves;
  moves.jets = options.jets;
  moves.barRange = options.id.stage == 4 ? 1000 : 500;
  moves.turnChance = options.jets ? 0.4 : 0.9;  // without jets, the bars are all there is
  moves.jetChance = 0.4;
  StageState* stage = StartSimulation(options.id.character, options.id.area, options.id.stage);
  std::vector<Run> beam(1);
  beam[0].world = TakeSnapshot(*stage);
  std::vector<FrameInput> found;
  int foundScore = -1;
  for (int step = 0; !beam.empty() && found.empty() && step * kStepFrames < options.maxFrames; ++step) {
    PlaceBeam<Run> places;
    for (const Run& parent : beam) {
      for (int k = 0; k < kTries; ++k) {
        RestoreSnapshot(*stage, parent.world);
        std::vector<FrameInput> move = BotMove(random, moves, parent.pointer);
        FrameInput rest = move.back();
        rest.buttons = 0;
        move.resize(std::max<size_t>(move.size(), kStepFrames), rest);
        Run run{{}, parent.frames, move.back(), 0};
        int result = 0;
        for (const FrameInput& frame : move) {
          run.frames.push_back(frame);
          result = SimulateFrame(*stage, frame);
          if (result != 0) break;
        }
        if (result == 1 && FinalScore(*stage) > foundScore) {
          found = run.frames;
          foundScore = FinalScore(*stage);
        }
        if (result != 0) continue;
        run.value = valueOf(*stage, static_cast<int>(run.frames.size()));
        const long long key = placeOf(*stage);
        if (!places.Wants(key, run.value)) continue;
        run.world = TakeSnapshot(*stage);
        places.Keep(key, run.value, std::move(run));
      }
    }
    beam = places.Best(options.beam);
    if (!beam.empty() && step % 20 == 0) {
      const WorldSnapshot& best = beam.front().world;
      std::fprintf(stderr, "frame %zu: %zu runs; the best at (%.0f, %.0f), hp %d, energy %d\n",
                   beam.front().frames.size(), beam.size(), best.player.x, best.player.y, best.player.hp,
                   best.player.energy);
    }
  }
  EndSimulation(stage);
  return found;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Tidies the found frames and writes the whole log.
int WriteLog(const PlanOptions& options, const std::vector<FrameInput>& found, const std::string& outPath) {
  if (found.empty()) {
    std::fprintf(stderr, "area6_bot: no clear found\n");
    return 1;
  }
  const std::vector<FrameInput> frames = TidyReplay(options.id, found);
  const std::string origin = "Found by tools/area6_bot " +
                             (options.id.stage == 4 ? std::string("boss") : "run " + StageName(options.id)) +
                             " --character " + std::to_string(options.id.character) + " --seed " +
                             std::to_string(options.seed) + " --beam " + std::to_string(options.beam) +
                             (options.id.stage == 4 ? "" : " --care " + Number(options.care)) +
                             (options.jets ? "" : " --no-jets") + ".";
  return WriteFoundReplay("area6_bot", options.id, frames, origin, outPath) ? 0 : 1;
}

constexpr double kBossX = 150, kBossY = -150;

int FightBoss(const PlanOptions& options, const std::string& outPath) {
  const RunValue value = [](const StageState& stage, int frames) {
    const Player& ball = *stage.player;
    double v = (3 - std::max(0, area6Boss.hitPoints)) * 100000.0;
    v += ball.hp * 3000.0 / ball.maxHp + ball.energy * 0.5 * 3000.0 / ball.maxHp - frames * 0.5;
    if (const Actor* missile = area6Boss.missile) {
      v -= 4 * std::hypot(missile->x - kBossX, missile->y - kBossY);
      v -= std::hypot(ball.x - kBossX, ball.y - (kBossY + 70));
    }
    return v;
  };
  // The ball's place, the missile's if one flies, and the boss's hit points.
  const RunPlace place = [](const StageState& stage) {
    const Player& ball = *stage.player;
    const Actor* missile = area6Boss.missile;
    long long key = Cell(ball.x, 20) * 512 + Cell(ball.y, 20);
    key = key * 512 + (missile ? Cell(missile->x, 40) : 0);
    key = key * 512 + (missile ? Cell(missile->y, 40) : 0);
    return key * 8 + std::max(0, area6Boss.hitPoints);
  };
  return WriteLog(options, Plan(options, value, place), outPath);
}

int PlayRun(const PlanOptions& options, const std::string& outPath) {
  StageState* built = StartSimulation(options.id.character, options.id.area, options.id.stage);
  const std::vector<CoursePoint> course = StageCourse(options.id);
  EndSimulation(built);
  const RunValue value = [course, &options](const StageState& stage, int frames) {
    const Player& ball = *stage.player;
    return CourseProgress(course, ball.x, ball.y) * 2 + ball.hp * options.care * 3000.0 / ball.maxHp +
           storyProgress.score -
           frames * 0.8 + ball.energy * 0.1 * 3000.0 / ball.maxHp;
  };
  // The ball's place and roughly where it is heading.
  const RunPlace place = [](const StageState& stage) {
    const Player& ball = *stage.player;
    auto bucket = [](double v) { return v < -1.5 ? 0 : v > 1.5 ? 2 : 1; };
    return ((Cell(ball.x, 20) * 512 + Cell(ball.y, 20)) * 3 + bucket(ball.vx)) * 3 + bucket(ball.vy);
  };
  return WriteLog(options, Plan(options, value, place), outPath);
}

}  // namespace

int main(int argc, char** argv) {
  WireGame();
  PlanOptions options;
  int every = 30;
  const ToolCommandLine line{
      "area6_bot",
      {"boss OUT [options]             fight the boss and write OUT",
       "run AREA-STAGE OUT [options]   play a run to its goal",
       "--trace AREA-STAGE LOG [--every N] [--character N]   how a log plays"},
      {SeedOption(&options.seed), BeamOption(&options.beam), NoJetsOption(&options.jets),
       CharacterOption(&options.id.character), FramesOption(&options.maxFrames),
       RealOption("--care", "X", "How much a hit point weighs against progress on a run.", 0, 1e9, &options.care),
       WholeOption("--every", "N", "A trace shows every Nth frame.", 1, 1000000, &every)}};
  const std::string mode = argc > 1 ? argv[1] : "";
  const size_t operandCount = mode == "boss" ? 1 : mode == "run" || mode == "--trace" ? 2 : 0;
  std::vector<std::string> operands;
  if (operandCount == 0) {
    // Only --help goes on from here (it ends the run, with the usage).
    const int exit = mode.rfind('-', 0) == 0 ? ReadToolCommandLine(line, argc, argv, 1, operands, 0, 0) : -1;
    return exit >= 0 ? exit : ToolUsageError(line, mode.empty() ? "no command" : "unknown command " + mode);
  }
  if (const int exit = ReadToolCommandLine(line, argc, argv, 2, operands, operandCount, operandCount); exit >= 0) return exit;
  if (mode == "boss") return FightBoss(options, operands[0]);
  if (!ReadStageOperand(line, operands[0], options.id)) return 2;
  return mode == "run" ? PlayRun(options, operands[1]) : Trace(options.id, operands[1], every);
}
