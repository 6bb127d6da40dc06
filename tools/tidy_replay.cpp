/*
 * Plays input frames through the stage simulation and uses the resulting score to decide what may
 * be cut. TidyReplay rests the pointer, plays the frames once for a baseline, then plays a trial
 * without one stretch at a time and keeps it only if it still clears with no lower score.
 * WriteFoundReplay plays its frames afresh, so the figures in its summary come from that run and
 * not from the caller. The score and jet use live in the globals storyProgress and techUsed, so
 * PlayFrames copies them into its ReplayOutcome before it ends the simulation.
 */
#include "tidy_replay.h"

#include <cstdio>
#include <fstream>

#include "replay_log.h"
#include "shell/story_progress.h"
#include "stage/player.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"
#include "stage/stage_world.h"

namespace {

// With no button held the drag style ignores the pointer, so it may as well stay put.
void RestThePointer(std::vector<FrameInput>& frames) {
  FrameInput previous{400, 300, 0, 0};
  for (FrameInput& frame : frames) {
    if (frame.buttons == 0) {
      frame.x = previous.x;
      frame.y = previous.y;
    }
    previous = frame;
  }
}

// A stretch of frames that share a press or a jet, [first, last).
struct Stretch {
  size_t first = 0, last = 0;
  bool press = false;
};

// Frames with a button down form one press whatever keys are held, while a jet ends as soon as the
// keys change or a button goes down. With no buttons and keys 0, 4, 4, 0 the result is one jet,
// [1, 3).
std::vector<Stretch> Stretches(const std::vector<FrameInput>& frames) {
  std::vector<Stretch> found;
  for (size_t i = 0; i < frames.size();) {
    size_t end = i + 1;
    if (frames[i].buttons != 0) {
      while (end < frames.size() && frames[end].buttons != 0) ++end;
      found.push_back({i, end, true});
    } else if (frames[i].keys != 0) {
      while (end < frames.size() && frames[end].keys == frames[i].keys && frames[end].buttons == 0) ++end;
      found.push_back({i, end, false});
    }
    i = end;
  }
  return found;
}

}  // namespace

int FinalScore(const StageState& stage) {
  const Player& ball = *stage.player;
  return storyProgress.score + ComputeClearScore(stage.stage, stage.time, ball.hp, ball.maxHp, techUsed).Total();
}

ReplayOutcome PlayFrames(const StageId& id, const std::vector<FrameInput>& frames) {
  StageState* stage = StartSimulation(id.character, id.area, id.stage, !id.story);
  ReplayOutcome outcome;
  // The count includes the frame that gave the result, so callers can use it as the length to cut
  // the frames to.
  while (outcome.result == 0 && outcome.frames < static_cast<int>(frames.size())) {
    outcome.result = SimulateFrame(*stage, frames[static_cast<size_t>(outcome.frames)]);
    outcome.frames += 1;
  }
  const Player& ball = *stage->player;
  outcome.time = stage->time;
  outcome.hp = ball.hp;
  outcome.jets = techUsed;
  outcome.score = outcome.result == 1 ? FinalScore(*stage) : storyProgress.score;
  EndSimulation(stage);
  return outcome;
}

std::vector<FrameInput> TidyReplay(const StageId& id, std::vector<FrameInput> frames) {
  RestThePointer(frames);
  ReplayOutcome best = PlayFrames(id, frames);
  if (best.result != 1) return frames;
  frames.resize(static_cast<size_t>(best.frames));
  const std::vector<Stretch> stretches = Stretches(frames);
  // From the last to the first, so that earlier stretches keep their places.
  for (auto it = stretches.rbegin(); it != stretches.rend(); ++it) {
    // An accepted trial may clear sooner and shorten the frames: once 110 are left, a stretch
    // [100, 120) no longer fits and is skipped.
    if (it->last > frames.size()) continue;
    // Room for a clear that comes later than before.
    std::vector<FrameInput> trial = frames;
    trial.resize(frames.size() + 600, FrameInput{0, 0, 0, 0});
    for (size_t i = it->first; i < it->last; ++i) {
      if (it->press) trial[i].buttons = 0;
      else trial[i].keys = 0;
    }
    // The frames that just lost their buttons, and the 600 added at 0, 0, take over the last
    // position held before them.
    RestThePointer(trial);
    const ReplayOutcome outcome = PlayFrames(id, trial);
    // An equal score is enough to drop a stretch, and best moves along with each accepted trial,
    // so the score cannot sink over several cuts.
    if (outcome.result != 1 || outcome.score < best.score) continue;
    trial.resize(static_cast<size_t>(outcome.frames));
    frames = std::move(trial);
    best = outcome;
  }
  std::fprintf(stderr, "tidied: %d frames, hp %d, score %d\n", best.frames, best.hp, best.score);
  return frames;
}

bool WriteFoundReplay(const std::string& tool, const StageId& id, const std::vector<FrameInput>& frames,
                      const std::string& origin, const std::string& path) {
  const ReplayOutcome outcome = PlayFrames(id, frames);
  if (outcome.result != 1) {
    std::fprintf(stderr, "%s: the found frames do not clear when played again\n", tool.c_str());
    return false;
  }
  const ReplaySummary summary{id, outcome.frames, outcome.time, outcome.hp, outcome.score, outcome.jets, origin};
  std::vector<InputRun> play;
  AppendFrames(play, std::vector<FrameInput>(frames.begin(), frames.begin() + outcome.frames));
  std::ofstream(path, std::ios::binary) << FormatReplayLog(summary, play);
  std::printf("wrote %s: %d frames, clock %d, hp %d, score %d%s\n", path.c_str(), outcome.frames, outcome.time,
              outcome.hp, outcome.score, outcome.jets ? ", jets" : "");
  return true;
}
