// Finds input that clears a stage and writes it as an input log that the real program plays back
// (`--stage AREA-STAGE --character N --input LOG`). The world is advanced in this process exactly
// as play advances it, so the same frames give the same run.
//
//   replay_search AREA-STAGE OUT [options]     search and write OUT
//   replay_search --check AREA-STAGE LOG       replay LOG and print the outcome
//   replay_search --tidy AREA-STAGE LOG OUT    tidy LOG's play frames into OUT
//   options: --rounds N  --seed N  --no-jets  --character N (1 to 4, default 1)  --boss (search
//            as a boss stage: a beam of the healthiest runs)  --frames N (longest play searched)
//            --story (the stage's events see a story run, not a practice run)  --dodge W (boss
//            stages: runs in the way of harmful actors lose W points for each, tools/threat.h)
//
// Stages with a goal are searched by exploring from remembered positions: every place the ball has
// reached (a cell of position and velocity) keeps the best way found to get there, and new moves
// are tried from the places furthest along the stage's course (tools/course.cpp) and least tried.
// Boss stages that end by themselves are a matter of surviving, searched as a beam of the healthiest
// runs, ten frames at a time; with --dodge the runs that stand where rocks or shots are about to
// pass count less, which the fragile characters need: they cannot afford the first touch.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "course.h"
#include "game/wiring.h"
#include "place_beam.h"
#include "replay_log.h"
#include "search_moves.h"
#include "shell/story_progress.h"
#include "stage/player.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"
#include "stage/stage_world.h"
#include "stage_id.h"
#include "threat.h"
#include "tidy_replay.h"
#include "tool_options.h"
#include "world_snapshot.h"

namespace {


struct SearchOptions {
  StageId id;
  bool boss = false;
  int maxFrames = 6000;  // the late bombardment starts after 7200
  long rounds = 100000;  // runs: explorations from remembered places
  unsigned seed = 1;
  bool jets = true;
  double dodge = 0;  // weight of the threat of harmful actors in a boss run's value
};

// A run of play: where it stands and the frames that led there.
struct Path {
  WorldSnapshot world;
  std::vector<InputRun> history;
  int frames = 0;
  FrameInput pointer{400, 300, 0, 0};
};

// The best clear so far: its play frames and the story score after its results.
struct Solution {
  bool found = false;
  std::vector<InputRun> history;
  int total = 0;
};

// The same measure for a run still going: health and speed as the results count them, and a
// little for the energy kept, since jets fired on an empty store cost health.
double Value(const StageState& stage, int frames) {
  const Player& ball = *stage.player;
  return storyProgress.score + ball.hp * 3000.0 / ball.maxHp - frames * 50.0 / 60.0 + (techUsed ? 0 : 10000) +
         ball.energy * 0.1 * 3000.0 / ball.maxHp;
}

// Plays a move from the path's end; the first non-zero result, or 0.
int Play(StageState& stage, Path& path, const std::vector<FrameInput>& move) {
  int result = 0;
  size_t used = 0;
  while (used < move.size() && result == 0) result = SimulateFrame(stage, move[used++]);
  const std::vector<FrameInput> played(move.begin(), move.begin() + static_cast<std::ptrdiff_t>(used));
  AppendFrames(path.history, played);
  path.frames += static_cast<int>(used);
  path.pointer = move[used - 1];
  return result;
}

void Consider(Solution& best, const StageState& stage, const Path& path) {
  const int total = FinalScore(stage);
  if (best.found && total <= best.total) return;
  best = {true, path.history, total};
  std::fprintf(stderr, "  clear: %d frames, hp %d, score %d%s\n", path.frames, stage.player->hp, total,
               techUsed ? ", jets" : "");
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A place the ball reached: the best path there and how often it was explored from.
struct Cell {
  Path path;
  double value = 0;
  double progress = 0;  // along the stage's course
  int chosen = 0;
};

// The square of the given size that the ball is in.
long long PlaceKey(const Player& ball, double size) {
  const long long cx = static_cast<long long>(std::floor(ball.x / size)) + 1000;
  const long long cy = static_cast<long long>(std::floor(ball.y / size)) + 1000;
  return cx * 4096 + cy;
}

// The place and roughly where the ball is heading.
long long CellKey(const Player& ball) {
  auto bucket = [](double v) { return v < -1.5 ? 0 : v > 1.5 ? 2 : 1; };
  return (PlaceKey(ball, 30) * 3 + bucket(ball.vx)) * 3 + bucket(ball.vy);
}

Solution SearchRun(StageState& stage, const SearchOptions& options) {
  std::mt19937 random(options.seed);
  MoveOptions moves;
  moves.jets = options.jets;
  std::map<long long, Cell> cells;
  Path start;
  start.world = TakeSnapshot(stage);
  const std::vector<CoursePoint> course = StageCourse(options.id);
  auto progressOf = [&course](const Player& ball) { return CourseProgress(course, ball.x, ball.y); };
  cells[CellKey(*stage.player)] = {start, Value(stage, 0), progressOf(*stage.player), 0};
  Solution best;
  const auto began = std::chrono::steady_clock::now();
  double furthest = progressOf(*stage.player);
  for (long round = 0; round < options.rounds; ++round) {
    // Pick a cell: the further along and the less tried, the likelier.
    std::vector<double> weights;
    std::vector<Cell*> order;
    for (auto& [key, cell] : cells) {
      weights.push_back(std::exp((cell.progress - furthest) / 400.0) / std::sqrt(1.0 + cell.chosen));
      order.push_back(&cell);
    }
    Cell& from = *order[std::discrete_distribution<size_t>(weights.begin(), weights.end())(random)];
    from.chosen += 1;
    RestoreSnapshot(stage, from.path.world);
    Path path = from.path;
    for (int step = 0; step < 12 && path.frames < options.maxFrames; ++step) {
      const int result = Play(stage, path, RandomMove(random, moves, path.pointer));
      if (result == 1) Consider(best, stage, path);
      if (result != 0) break;
      const double value = Value(stage, path.frames);
      const long long key = CellKey(*stage.player);
      auto found = cells.find(key);
      if (found != cells.end() && found->second.value >= value) continue;
      path.world = TakeSnapshot(stage);
      Cell& cell = cells[key];
      cell.path = path;
      cell.value = value;
      cell.progress = progressOf(*stage.player);
      furthest = std::max(furthest, cell.progress);
    }
    if (round % 20000 == 0) {
      std::fprintf(stderr, "%.0f s: %zu cells, furthest %.0f of %.0f along the course, best %d\n", Seconds(began),
                   cells.size(), furthest, CourseLength(course), best.found ? best.total : 0);
    }
  }
  return best;
}

// The boss: keep the healthiest runs, at most one per place, ten frames at a time.
Solution SearchBoss(StageState& stage, const SearchOptions& options) {
  constexpr size_t kBeam = 300;
  constexpr size_t kTries = 8;
  constexpr int kStepFrames = 10;
  std::mt19937 random(options.seed);
  MoveOptions moves;
  moves.jets = options.jets;
  moves.barRange = 1000;
  moves.turnChance = options.dodge > 0 ? 0.6 : 0.3;
  moves.jetChance = 0.3;
  Path start;
  start.world = TakeSnapshot(stage);
  std::vector<Path> beam = {start};
  Solution best;
  const auto began = std::chrono::steady_clock::now();
  while (!beam.empty() && !best.found) {
    PlaceBeam<Path> places;
    // A thin beam tries more moves per run, so that it can spread out again.
    const size_t tries = options.dodge > 0 ? std::max<size_t>(kTries, kBeam * kTries / beam.size()) : kTries;
    for (const Path& parent : beam) {
      for (size_t k = 0; k < tries; ++k) {
        RestoreSnapshot(stage, parent.world);
        std::vector<FrameInput> move = RandomMove(random, moves, parent.pointer);
        FrameInput rest = move.back();
        rest.buttons = 0;
        move.resize(kStepFrames, rest);
        Path path = parent;
        const int result = Play(stage, path, move);
        if (result == 1) Consider(best, stage, path);
        if (result != 0) continue;
        const Player& ball = *stage.player;
        // Dodging needs runs that differ in where they are heading too, not only in where they are.
        const long long key = options.dodge > 0 ? CellKey(ball) : PlaceKey(ball, 25);
        double value = Value(stage, path.frames);
        if (options.dodge > 0) value -= options.dodge * Threat(ball, 300, 60);
        if (!places.Wants(key, value)) continue;
        path.world = TakeSnapshot(stage);
        places.Keep(key, value, std::move(path));
      }
    }
    beam = places.Best(kBeam);
    if (!beam.empty() && beam.front().world.time % 3000 == 0) {
      std::fprintf(stderr, "%.0f s: clock %d, %zu runs, best hp %d\n", Seconds(began), beam.front().world.time,
                   beam.size(), beam.front().world.player.hp);
    }
  }
  return best;
}

// A weight as given on the command line: "800", "2.5".
std::string FormatWeight(double weight) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", weight);
  return text;
}

// Tidies the play frames and writes the whole log.
int Write(const StageId& id, const std::vector<FrameInput>& found, const std::string& origin, const std::string& outPath) {
  const std::vector<FrameInput> frames = TidyReplay(id, found);
  return WriteFoundReplay("replay_search", id, frames, origin, outPath) ? 0 : 1;
}

int Search(const SearchOptions& options, const std::string& outPath) {
  StageState* stage = StartSimulation(options.id.character, options.id.area, options.id.stage, !options.id.story);
  const Solution best = options.boss ? SearchBoss(*stage, options) : SearchRun(*stage, options);
  EndSimulation(stage);
  if (!best.found) {
    std::fprintf(stderr, "replay_search: no clear found\n");
    return 1;
  }
  std::string origin = "Found by tools/replay_search " + StageName(options.id) + " --character " +
                       std::to_string(options.id.character);
  origin += options.boss ? " --boss" : " --rounds " + std::to_string(options.rounds);
  if (options.dodge > 0) origin += " --dodge " + FormatWeight(options.dodge);
  origin += " --seed " + std::to_string(options.seed) + (options.jets ? "" : " --no-jets") +
            (options.id.story ? " --story" : "") + ".";
  return Write(options.id, ExpandRuns(best.history), origin, outPath);
}

// Reads a log's play frames, saying on standard error why it cannot.
bool ReadPlayFrames(const std::string& logPath, std::vector<FrameInput>& frames) {
  std::string error;
  if (ReadReplayPlayFrames(logPath, frames, error)) return true;
  std::fprintf(stderr, "replay_search: %s\n", error.c_str());
  return false;
}

int Check(const StageId& id, const std::string& logPath) {
  std::vector<FrameInput> frames;
  if (!ReadPlayFrames(logPath, frames)) return 2;
  const ReplayOutcome outcome = PlayFrames(id, frames);
  std::printf("result %d, play frames %d, clock %d, hp %d, score %d%s\n", outcome.result, outcome.frames,
              outcome.time, outcome.hp, outcome.score, outcome.jets ? ", jets" : "");
  return outcome.result == 1 ? 0 : 1;
}

// Options after the stage (and the paths) that every mode takes.

}  // namespace

int main(int argc, char** argv) {
  WireGame();
  SearchOptions options;
  bool check = false;
  bool tidy = false;
  const ToolCommandLine line{
      "replay_search",
      {"AREA-STAGE OUT [options]       search for a clear and write it", "--check AREA-STAGE LOG [--character N] [--story]",
       "--tidy AREA-STAGE LOG OUT [--character N] [--story]"},
      {WholeOption("--rounds", "N", "How many rounds the search runs.", 1, 1000000000,
                   [&options](long rounds) { options.rounds = rounds; }),
       SeedOption(&options.seed), NoJetsOption(&options.jets),
       FlagOption("--boss", "Value a run by the boss's lost hit points first.", &options.boss),
       FramesOption(&options.maxFrames), CharacterOption(&options.id.character),
       FlagOption("--story", "Play the stage as in the story.", &options.id.story),
       RealOption("--dodge", "W", "A run loses W points for every shot about to pass where the ball is.", 0, 1e9,
                  &options.dodge),
       FlagOption("--check", "Replay LOG and print the outcome.", &check),
       FlagOption("--tidy", "Write LOG tidied as OUT.", &tidy)}};
  std::vector<std::string> operands;
  if (const int exit = ReadToolCommandLine(line, argc, argv, 1, operands, 2, 3); exit >= 0) return exit;
  if (operands.size() != (tidy ? 3u : 2u) || (check && tidy)) return ToolUsageError(line, "a wrong number of operands");
  if (!ReadStageOperand(line, operands[0], options.id)) return 2;
  if (check) return Check(options.id, operands[1]);
  if (tidy) {
    std::vector<FrameInput> frames;
    return ReadPlayFrames(operands[1], frames)
               ? Write(options.id, frames, "Tidied by tools/replay_search from an earlier log.", operands[2])
               : 2;
  }
  return Search(options, operands[1]);
}
