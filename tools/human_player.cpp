// Plays one stage as a person could, closed-loop, and prints the outcome as one JSON line:
//
//   human_player --stage A-S [--character N] [--seed N] [--record LOG] [--frames N]
//
//   {"result": 1, "time": 17953, "hp": 100, "frames": 1796, "cpu": 1.90}
//
// result as in the program's headless summary (1 cleared, -1 failed, 0 still playing after
// --frames play frames, 9000 by default), time in substeps, cpu the seconds this run took. With
// --record the whole run is written as an input log for `suzukumo --stage A-S --character N
// --input LOG`, and it keeps to the limits of tools/human_model.h.
//
// How it plays: whenever its hand is free it decides on the next gesture (wait, pulse jets, grab a
// bar and tilt it, hold a slider towards one side). It sees the world only as it was
// kHumanReactionFrames ago; from there it plays forward in its head the input it has given since,
// then tries each gesture for two seconds and takes the one that leaves the ball
// furthest along the stage's course (tools/course.h) with the most health and the fewest harmful
// actors about to pass (tools/threat.h). The gesture is then made by a hand that lands its pointer
// and presses with seeded noise, so the world goes its own way and the next decision corrects.
// Where the ball has lingered long it is stuck, and the player plans two gestures in a row further
// ahead (see Decide). Nothing in here knows a stage: its course, its goal and what hurts come from the stage's data.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <utility>
#include <random>
#include <string>
#include <vector>

#include "content/area2_boss.h"
#include "content/area4_boss.h"
#include "content/area5_boss.h"
#include "content/area6_boss.h"
#include "content/area7_boss.h"
#include "content/area8_boss.h"
#include "course.h"
#include "game/wiring.h"
#include "human_hand.h"
#include "human_model.h"
#include "replay_log.h"
#include "shell/camera.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"
#include "stage_id.h"
#include "threat.h"
#include "tool_options.h"
#include "world_snapshot.h"

namespace {

constexpr int kHorizonFrames = 120;  // how far ahead a gesture is played out in the head
constexpr double kBlockRange = 450;  // bars and sliders further from the ball are not reached for
constexpr int kNearBars = 3, kNearSliders = 2;
constexpr int kLowEnergy = 30;
// A ball that has lingered this many frames in its square of the stage is stuck: the player then
// plans two gestures in a row over a longer horizon, as a person stops and thinks.
constexpr int kStuckFrames = 90;
constexpr int kStuckHorizonFrames = 240;
constexpr int kSecondTries = 3;  // the best first gestures that get a second one planned after them

struct Options {
  StageId id;
  unsigned seed = 1;
  int maxFrames = 9000;
  std::string record;
  bool trace = false;  // each decision on standard error
};

struct Camera {
  double x = 0, y = 0;
};

// A store too small for a real push (the fragile heroine's 30): it is tapped, and planned with care.
bool SmallStore(const Player& ball) { return ball.maxEnergy < 2 * kLowEnergy; }

// The gestures worth trying from the world as the player believes it stands.
std::vector<Gesture> Candidates(const Player& ball, Camera seen, bool stuck) {
  std::vector<Gesture> options;
  options.push_back({kGestureWait, 6});
  static constexpr int kJets[] = {kKeyLeft, kKeyRight, kKeyDown, kKeyLeft | kKeyDown, kKeyRight | kKeyDown};
  // Jets on an empty store cost health: with the gauge nearly empty they are left alone. A small
  // store (the fragile heroine's 30) is measured against itself: the shortest tap of the bottom jet
  // takes four fifths of it, and the gauge is seen late, so such a store is tapped only nearly full.
  const bool smallStore = SmallStore(ball);
  // Stuck, the player first lets the store fill up again, so that a long push can follow.
  // A store that never refills (Choro's) is spent to the last drop, but dearly (see Worth).
  const int low = smallStore                          ? ball.maxEnergy * 4 / 5
                  : ball.energyRegen <= 0             ? 2
                  : stuck                             ? ball.maxEnergy * 3 / 5
                                                      : kLowEnergy;
  // A small store is tapped: a key held for the least time a hand can (1 frame asked, held the
  // minimum whatever the noise), or a little longer.
  std::vector<int> lengths = smallStore ? std::vector<int>{1, 3} : std::vector<int>{5, 14};
  if (stuck && !smallStore) lengths.push_back(30);
  for (int keys : ball.energy < low ? std::vector<int>{} : std::vector<int>(std::begin(kJets), std::end(kJets))) {
    for (int frames : lengths) {
      Gesture jet{kGestureJet, frames};
      jet.keys = keys;
      options.push_back(jet);
      // A tap moves the ball little; a small store is also weighed as a train of taps, one
      // whenever the gauge is back, of which the first is made and the next decision looks again.
      if (smallStore) {
        jet.repeatAt = low;
        options.push_back(jet);
      }
    }
  }
  // The bars and sliders on screen, nearest first.
  std::vector<const Block*> bars, sliders;
  for (const Block* block = blocks.head; block; block = block->next) {
    if (!block->pointerControlled) continue;
    const double sx = block->x - seen.x, sy = block->y - seen.y;
    if (sx < 10 || sx > 790 || sy < 10 || sy > 590) continue;
    if (std::hypot(block->x - ball.x, block->y - ball.y) > kBlockRange) continue;
    if (block->motion == kMotionPivoting) bars.push_back(block);
    else if (block->motion == kMotionSliding) sliders.push_back(block);
  }
  auto nearer = [&ball](const Block* a, const Block* b) {
    return std::hypot(a->x - ball.x, a->y - ball.y) < std::hypot(b->x - ball.x, b->y - ball.y);
  };
  std::sort(bars.begin(), bars.end(), nearer);
  std::sort(sliders.begin(), sliders.end(), nearer);
  for (size_t i = 0; i < bars.size() && i < kNearBars; ++i) {
    const Block& bar = *bars[i];
    // Grab the endB half and drag it round to the new direction, the short way.
    const double grab = std::clamp(bar.halfLength * 0.6, 12.0, 60.0);
    const double reach = std::max(grab, 80.0);
    for (double tilt : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
      double direction = tilt;
      if (std::cos(direction - bar.angle) < 0) direction += 3.14159265358979;
      Gesture g{kGestureBar, 18};
      g.grabX = bar.x + grab * std::cos(bar.angle), g.grabY = bar.y + grab * std::sin(bar.angle);
      g.aimX = bar.x + reach * std::cos(direction), g.aimY = bar.y + reach * std::sin(direction);
      options.push_back(g);
    }
  }
  for (size_t i = 0; i < sliders.size() && i < kNearSliders; ++i) {
    const Block& slider = *sliders[i];
    for (double side : {-1.0, 1.0}) {
      for (int frames : {12, 30}) {
        Gesture g{kGestureSlider, frames};
        g.grabX = slider.x, g.grabY = slider.y;
        g.aimX = slider.x - side * 80 * std::sin(slider.angle), g.aimY = slider.y + side * 80 * std::cos(slider.angle);
        options.push_back(g);
      }
    }
  }
  return options;
}

// The hit points a fought boss has left, as its health bar shows them: the one thing about a boss
// stage the player reads from the stage's record rather than its actors. 0 where there is none.
int BossHitPoints(const StageId& id) {
  if (id.stage != 4) return 0;
  switch (id.area) {
    case 2: return area2Boss.hitPoints;
    case 4: return area4Boss.hitPoints;
    case 5: return area5Boss.hitPoints;
    case 6: return area6Boss.hitPoints;
    case 7: return area7Boss.hitPoints;
    case 8: return finalBoss.hitPoints;
    default: return 0;
  }
}

// How close the ball is to terrain that hurts (spikes): up to 1 for each such block within
// `margin` pixels of touching it. Threat() does the same for harmful actors.
double SpikeThreat(const Player& ball, double margin) {
  double total = 0;
  for (const Block* block = blocks.head; block; block = block->next) {
    if (block->damage <= 0) continue;
    const double ax = block->endA[0], ay = block->endA[1];
    const double dx = block->endB[0] - ax, dy = block->endB[1] - ay;
    const double squared = dx * dx + dy * dy;
    const double t = squared > 0 ? std::clamp(((ball.x - ax) * dx + (ball.y - ay) * dy) / squared, 0.0, 1.0) : 0.0;
    const double gap = std::hypot(ax + t * dx - ball.x, ay + t * dy - ball.y) - block->thickness - ball.radius;
    if (gap < margin) total += (margin - std::max(gap, 0.0)) / margin;
  }
  return total;
}

// What the player wants: to clear, to live, to be further along with more health and nothing
// about to hit it.
struct Outlook {
  int result = 0;
  int frames = 0;
  double furthest = 0;
};

// Where the ball has lingered: frames spent in each square of the stage. A place the ball has sat
// in for long is worth less, so that a player who is stuck tries something else, as people do.
struct Lingering {
  std::map<long long, int> frames;
  static long long Key(double x, double y) {
    return (static_cast<long long>(std::floor(x / 48)) + 100000) * 200000 + static_cast<long long>(std::floor(y / 48));
  }
  int At(double x, double y) const {
    const auto found = frames.find(Key(x, y));
    return found == frames.end() ? 0 : found->second;
  }
};

// A store that never refills (Choro's 500) lasts a whole boss fight only if every drop is weighed:
// a unit of it is worth this much against a boss hit point's 1000.
constexpr double kNoRegenEnergyWorth = 6.0;

double Worth(const Outlook& outlook, const Player& ball, const std::vector<CoursePoint>& course,
             const Lingering& lingering, int bossHitPoints) {
  if (outlook.result == 1) return 1e7 - outlook.frames;
  if (outlook.result != 0) return -1e7 + outlook.frames;
  // A stage without a goal (a boss that ends by itself or by its defeat) has no way to go along.
  const double progress =
      course.empty() ? 0 : CourseProgress(course, ball.x, ball.y) - 0.5 * CourseDistance(course, ball.x, ball.y);
  return progress - 1000.0 * std::max(bossHitPoints, 0) + 0.3 * outlook.furthest + 1500.0 * ball.hp / ball.maxHp + (ball.energyRegen > 0 ? 0.3 : kNoRegenEnergyWorth) * ball.energy -
         300.0 * Threat(ball, 60, 40) - 100.0 * SpikeThreat(ball, 30) - (course.empty() ? 0 : 1.5 * std::min(lingering.At(ball.x, ball.y), 600));
}

// The camera the eye saw `frame` frames into play: kHumanReactionFrames before it.
struct CameraHistory {
  std::vector<Camera> seen;  // the camera after each play frame
  Camera At(long frame) const {
    const long index = frame - kHumanReactionFrames;
    if (seen.empty() || index < 0) return seen.empty() ? Camera{} : seen.front();
    return seen[static_cast<size_t>(std::min<long>(index, static_cast<long>(seen.size()) - 1))];
  }
};

// A gesture as the hand will really make it: aimed points and timing jittered.
Gesture WithNoise(Gesture gesture, std::mt19937& random) {
  std::normal_distribution<double> aim(0.0, kHumanPointerNoise);
  std::uniform_int_distribution<int> timing(-kHumanTimingNoise, kHumanTimingNoise);
  gesture.grabX += aim(random), gesture.grabY += aim(random);
  gesture.aimX += aim(random), gesture.aimY += aim(random);
  gesture.pressDelay = std::max(0, gesture.pressDelay + timing(random));
  if (gesture.kind != kGestureWait) gesture.frames = std::max(1, gesture.frames + timing(random));
  return gesture;
}

// One play-through.
struct Game {
  Options options;
  StageState* stage = nullptr;
  std::vector<CoursePoint> course;
  std::mt19937 random;
  Hand hand;          // the real hand, noise and all
  Hand meant;         // the same hand as the player means to move it, without the noise
  GestureRun doing, meaning;
  std::vector<FrameInput> intended;  // play frames as meant
  std::vector<FrameInput> log;       // every frame of the run as made
  size_t playStart = 0, playEnd = 0;
  CameraHistory cameras;
  Lingering lingering;
  std::vector<WorldSnapshot> past;   // the world before each of the latest frames, by frame modulo its size
};

// The gesture as the plan plays it out. The hand may hold a jet kHumanTimingNoise frames longer
// than meant, and a store that runs dry costs a hit point for every frame the jets are held on it,
// so a jet is planned at its longest: the player never counts on energy its hand may have spent.
Gesture Pessimistic(Gesture gesture) {
  if (gesture.kind == kGestureJet) gesture.frames += kHumanTimingNoise;
  return gesture;
}

// Plays the gesture out from the world as it stands after `now` play frames; how it leaves things.
// With `then`, the second gesture follows the first as soon as the hand is free.
double TryGesture(Game& game, const Gesture& gesture, const Gesture* then, int horizon, long now, const Hand& meant,
                  CameraHistory cameras) {
  Hand hand = meant;
  GestureRun run = BeginGesture(Pessimistic(gesture));
  GestureRun next = BeginGesture(Pessimistic(then ? *then : Gesture{kGestureWait, 1}));
  GestureRun rest = BeginGesture({kGestureWait, horizon});
  Outlook outlook;
  outlook.furthest = game.course.empty() ? 0 : CourseProgress(game.course, game.stage->player->x, game.stage->player->y);
  for (int k = 0; k < horizon; ++k) {
    const Camera seen = cameras.At(now + k);
    if (run.done && gesture.repeatAt >= 0 && game.stage->player->energy >= gesture.repeatAt) {
      run = BeginGesture(Pessimistic(gesture));
    }
    GestureRun& step = !run.done ? run : !next.done ? next : rest;
    const FrameInput frame = StepGesture(hand, step, seen.x, seen.y);
    outlook.result = SimulateFrame(*game.stage, frame);
    outlook.frames = k + 1;
    cameras.seen.push_back({cameraX, cameraY});
    const Player& ball = *game.stage->player;
    if (!game.course.empty()) outlook.furthest = std::max(outlook.furthest, CourseProgress(game.course, ball.x, ball.y));
    if (outlook.result != 0) break;
  }
  return Worth(outlook, *game.stage->player, game.course, game.lingering, BossHitPoints(game.options.id));
}

// The next gesture, chosen from the world as it was kHumanReactionFrames ago.
Gesture Decide(Game& game, long now) {
  const size_t keep = game.past.size();
  const long seenAt = std::max<long>(0, now - kHumanReactionFrames);
  RestoreSnapshot(*game.stage, game.past[static_cast<size_t>(seenAt) % keep]);
  // What has happened since, as far as the player knows: its own meant input played forward.
  CameraHistory cameras = game.cameras;
  cameras.seen.resize(static_cast<size_t>(seenAt));
  int result = 0;
  for (long frame = seenAt; frame < now && result == 0; ++frame) {
    result = SimulateFrame(*game.stage, game.intended[static_cast<size_t>(frame)]);
    cameras.seen.push_back({cameraX, cameraY});
  }
  Gesture best{kGestureWait, 6};
  if (result == 0) {
    const WorldSnapshot believed = TakeSnapshot(*game.stage);
    const Player& ball = *game.stage->player;
    // Only a stage with a way to go can be stuck on; in a boss's arena staying put is no fault.
    const bool stuck = !game.course.empty() && game.lingering.At(ball.x, ball.y) >= kStuckFrames;
    const std::vector<Gesture> options = Candidates(ball, cameras.At(now), stuck);
    std::vector<std::pair<double, size_t>> ranked;
    for (size_t i = 0; i < options.size(); ++i) {
      RestoreSnapshot(*game.stage, believed);
      ranked.push_back({TryGesture(game, options[i], nullptr, kHorizonFrames, now, game.meant, cameras), i});
    }
    // Stable, so that of equal outlooks the first (waiting before anything else) is chosen.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    best = options[ranked.front().second];
    // Stuck: the best few first gestures, each followed by a wait or a jet push, further ahead.
    // The first of the best pair is made; the next decision looks again.
    if (stuck) {
      double bestWorth = -1e18;
      for (size_t r = 0; r < ranked.size() && r < kSecondTries; ++r) {
        for (const Gesture& then : options) {
          if (then.kind != kGestureWait && then.kind != kGestureJet) continue;
          RestoreSnapshot(*game.stage, believed);
          const Gesture& first = options[ranked[r].second];
          const double worth = TryGesture(game, first, &then, kStuckHorizonFrames, now, game.meant, cameras);
          if (worth > bestWorth) bestWorth = worth, best = first;
        }
      }
    }
  }
  RestoreSnapshot(*game.stage, game.past[static_cast<size_t>(now) % keep]);
  return best;
}

// Frames before play: the fade-in, a press that ends the opening talk, the talk window closing.
void BeforePlay(Game& game) {
  for (int k = 0; k < 12; ++k) game.log.push_back(MoveHand(game.hand, {400, 300, false, 0}));
  while (game.log.size() < kPrePlayFrames) game.log.push_back(MoveHand(game.hand, {400, 300, true, 0}));
  game.meant = game.hand;
}

// After the clear: hands off, a press that ends a boss's defeat talk, the results panel opening by
// itself, a press that adds the score, the fade-out.
void AfterPlay(Game& game, bool bossTalk) {
  const FrameInput last = game.log.back();
  const HandWish rest{static_cast<double>(last.x), static_cast<double>(last.y), false, 0};
  HandWish press = rest;
  press.button = true;
  auto wait = [&](int frames, const HandWish& wish) {
    for (int k = 0; k < frames; ++k) game.log.push_back(MoveHand(game.hand, wish));
  };
  auto click = [&]() {
    while (!(game.hand.buttons & 1)) game.log.push_back(MoveHand(game.hand, press));
    while (game.hand.buttons & 1) game.log.push_back(MoveHand(game.hand, rest));
  };
  wait(20, rest);
  if (bossTalk) {
    click();
    wait(20, rest);
  }
  wait(150, rest);
  click();
  wait(100, rest);
}

Outlook Play(Game& game) {
  const StageId& id = game.options.id;
  game.stage = StartSimulation(id.character, id.area, id.stage, !id.story);
  // The way to the goal, if the stage has one.
  for (const Actor* actor = actors.head; actor; actor = actor->next) {
    if (actor->kind == kActorGoal) game.course = StageCourse(id);
  }
  game.random.seed(game.options.seed);
  game.past.resize(kHumanReactionFrames + 1);
  BeforePlay(game);
  game.playStart = game.log.size();
  Outlook outcome;
  for (long now = 0; now < game.options.maxFrames; ++now) {
    game.past[static_cast<size_t>(now) % game.past.size()] = TakeSnapshot(*game.stage);
    if (game.doing.done || now == 0) {
      const Gesture chosen = Decide(game, now);
      if (game.options.trace) {
        const Player& ball = *game.stage->player;
        std::fprintf(stderr, "%5ld ball %6.0f %6.0f v %5.1f %5.1f hp %3d en %3d along %6.0f: gesture %d keys %d frames %d\n",
                     now, ball.x, ball.y, ball.vx, ball.vy, ball.hp, ball.energy,
                     game.course.empty() ? 0.0 : CourseProgress(game.course, ball.x, ball.y),
                     chosen.kind, chosen.keys, chosen.frames);
      }
      // What the player believes it did: a jet at its longest, so that it never counts on energy
      // its hand may have spent.
      game.meaning = BeginGesture(Pessimistic(chosen));
      game.doing = BeginGesture(WithNoise(chosen, game.random));
    }
    const Camera seen = game.cameras.At(now);
    const FrameInput frame = StepGesture(game.hand, game.doing, seen.x, seen.y);
    game.intended.push_back(game.meaning.done ? MoveHand(game.meant, {static_cast<double>(game.meant.x),
                                                                       static_cast<double>(game.meant.y), false, 0})
                                              : StepGesture(game.meant, game.meaning, seen.x, seen.y));
    game.log.push_back(frame);
    outcome.result = SimulateFrame(*game.stage, frame);
    outcome.frames = static_cast<int>(now) + 1;
    game.cameras.seen.push_back({cameraX, cameraY});
    game.lingering.frames[Lingering::Key(game.stage->player->x, game.stage->player->y)] += 1;
    if (outcome.result != 0) break;
  }
  game.playEnd = game.log.size();
  return outcome;
}

std::string LogText(const Game& game, const Outlook& outcome, const StageState& stage) {
  const StageId& id = game.options.id;
  auto section = [&game](size_t from, size_t to) {
    std::vector<InputRun> runs;
    AppendFrames(runs, std::vector<FrameInput>(game.log.begin() + static_cast<std::ptrdiff_t>(from),
                                               game.log.begin() + static_cast<std::ptrdiff_t>(to)));
    std::string text;
    for (const InputRun& run : runs) {
      text += std::to_string(run.count) + " " + std::to_string(run.input.x) + " " + std::to_string(run.input.y) + " " +
              std::to_string(run.input.buttons) + " " + std::to_string(run.input.keys) + "\n";
    }
    return text;
  };
  const std::string name = StageName(id);
  std::string text = "# Clears area " + std::to_string(id.area) + " stage " + std::to_string(id.stage) +
                     " with character " + std::to_string(id.character) +
                     " within the limits of a person's hands and eyes (tools/human_model.h).\n";
  text += "# Played by tools/human_player --stage " + name + " --character " + std::to_string(id.character) +
          " --seed " + std::to_string(game.options.seed) + ": " + std::to_string(outcome.frames) +
          " play frames (stage clock " + std::to_string(stage.time) + "), " + std::to_string(stage.player->hp) +
          " hit points left.\n";
  text += "# Run: suzukumo --stage " + name + " --character " + std::to_string(id.character) +
          " --input <this log> (add --headless --data <folder without talk scripts> to check it).\n";
  text += "# Lines: COUNT X Y BUTTONS KEYS (buttons 1 left; keys 1 left jet, 2 bottom jet, 4 right jet).\n";
  text += "# Fade-in, a press that ends the opening talk, the talk window closing.\n" + section(0, game.playStart);
  text += "# Play.\n" + section(game.playStart, game.playEnd);
  text += "# After the clear: the talk and the results clicked through, the fade-out.\n" +
          section(game.playEnd, game.log.size());
  return text;
}

// The command line; the stage is required.
int ReadOptions(int argc, char** argv, Options& options) {
  bool staged = false;
  const ToolCommandLine line{
      "human_player",
      {"--stage A-S [options]"},
      {{"--stage", "", "A-S", "The stage to play.", "",
        [&](const std::string& value, std::string& error) {
          staged = ParseStageId(value, options.id);
          if (!staged) error = "--stage takes AREA-STAGE, area 1 to 8 and stage 1 to 4";
          return staged;
        }},
       CharacterOption(&options.id.character), SeedOption(&options.seed),
       TextOption("--record", "LOG", "Write the run as an input log.", &options.record),
       FlagOption("--trace", "Print each decision on standard error.", &options.trace),
       FramesOption(&options.maxFrames)}};
  std::vector<std::string> operands;
  const int exit = ReadToolCommandLine(line, argc, argv, 1, operands, 0, 0);
  return exit < 0 && !staged ? ToolUsageError(line, "no --stage") : exit;
}

}  // namespace

int main(int argc, char** argv) {
  Game game;
  if (const int exit = ReadOptions(argc, argv, game.options); exit >= 0) return exit;
  WireGame();
  const std::clock_t began = std::clock();
  const Outlook outcome = Play(game);
  const StageState& stage = *game.stage;
  if (!game.options.record.empty()) {
    const StageId& id = game.options.id;
    AfterPlay(game, outcome.result == 1 && id.stage == 4 && id.area <= 7);
    std::ofstream out(game.options.record, std::ios::binary);
    out << LogText(game, outcome, stage);
    if (!out) {
      std::fprintf(stderr, "human_player: cannot write %s\n", game.options.record.c_str());
      return 1;
    }
  }
  std::printf("{\"result\": %d, \"time\": %d, \"hp\": %d, \"frames\": %d, \"cpu\": %.2f}\n", outcome.result, stage.time,
              stage.player->hp, outcome.frames, static_cast<double>(std::clock() - began) / CLOCKS_PER_SEC);
  EndSimulation(game.stage);
  return 0;
}
