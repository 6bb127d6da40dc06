/*
 * Picks the moment of a recorded play with the most actors alive, rebuilds the stage at that
 * moment for drawing, and reduces the drawn picture to a hash. The search runs in the simulation,
 * while the drawn stage is played through the platform's own input records, so
 * StartDrawingPlatform must have succeeded before StageAfterFrames is called. The count from
 * BusiestFrame is what StageAfterFrames takes to reach the same point, and EndDrawnStage then
 * takes the stage down.
 */
#include "busiest_frame.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "game/resources.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/run_options.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "replay_log.h"
#include "shell/archive_key.h"
#include "shell/effects.h"
#include "shell/input_state.h"
#include "shell/scene.h"
#include "shell/story_progress.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/item_images.h"
#include "stage/player.h"
#include "stage/stage_content.h"
#include "stage/stage_events.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"

// A log that can't be read gives an empty list, the same as a log without frames.
std::vector<FrameInput> HeroinePlayFrames(const std::string& replays, int area, int stage) {
  std::vector<FrameInput> frames;
  std::string error;
  const std::string path =
      replays + "/area" + std::to_string(area) + "-stage" + std::to_string(stage) + ".log";
  if (!ReadReplayPlayFrames(path, frames, error)) return {};
  return frames;
}

// Returns how many frames to play, not an index: actor counts of 3, 5 and 5 after three frames
// give 2, since a tie keeps the earlier frame. No frames give 0.
size_t BusiestFrame(int area, int stage, const std::vector<FrameInput>& frames) {
  // The simulation plays with input records of its own; the drawn frame uses the platform's.
  PointerState* pointer = pointerState;
  KeyState* keys = keyState;
  StageState* state = StartSimulation(1, area, stage);
  size_t busiest = 0;
  // Starts below zero so that even a first frame with no actors counts as busiest.
  int most = -1;
  int result = 0;
  for (size_t i = 0; i < frames.size() && result == 0; ++i) {
    result = SimulateFrame(*state, frames[i]);
    int alive = 0;
    for (const Actor* actor = actors.head; actor; actor = actor->next) ++alive;
    if (alive > most) {
      most = alive;
      busiest = i + 1;
    }
  }
  EndSimulation(state);
  pointerState = pointer;
  keyState = keys;
  return busiest;
}

// The outcome of the first call is kept: later calls return it and ignore their arguments.
bool StartDrawingPlatform(const std::string& packData, bool window) {
  static int started = -1;
  if (started >= 0) return started == 1;
  // Set before the checks, so that each early return below is remembered as a failure.
  started = 0;
  if (!std::filesystem::exists(packData + "/dat")) return false;
  // The process id in the name gives processes running side by side separate lock files.
  const auto lock =
      std::filesystem::temp_directory_path() / ("suzukumo-frames-" + std::to_string(getpid()) + ".lock");
  setenv("SUZUKUMO_LOCK_FILE", lock.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  PlatformOptions options;
  options.headless = !window;
  options.drawHeadless = true;  // every frame is drawn, as on a screen
  SetPlatformOptions(options);
  SetDataRoot(packData.c_str());
  if (PlatformInit() != 0) return false;
  // Let go of the window, renderer and sound before the program's own data is torn down.
  std::atexit([] { PlatformEnd(); });
  pointerState = new PointerState{};
  keyState = new KeyState{};
  SetUseArchives(1);
  SetArchiveExtension("masr");
  SetArchiveKey(kGameArchiveKey);
  LoadLongLivedResources();
  SetFontName("ＭＳ Ｐ明朝", -1);
  started = 1;
  return true;
}

StageState* StageAfterFrames(int area, int stage, const std::vector<FrameInput>& frames, size_t count) {
  storyProgress = StoryProgress{area, stage, 0, 0};
  techUsed = false;
  blockGrabbed = false;
  sceneId = kSceneStage;
  LoadStageItemImages(area, stage);
  StageState* state = SetUpStage(1, area, stage);
  currentStage = state;
  BuildStage(area, stage, 1);
  state->fadeFrames = 0;  // in play: no veil, the talk window closed
  state->talkFrames = 8;
  // A count beyond the end of the log stops at its last frame.
  for (size_t i = 0; i < count && i < frames.size(); ++i) {
    char table[256];
    KeyTableFromBits(frames[i].keys, table);
    AdvanceInputRecords(*pointerState, *keyState, frames[i].x, frames[i].y, frames[i].buttons, table);
    AdvancePlayFrame(*state, *keyState, *pointerState, true);
  }
  return state;
}

void EndDrawnStage(StageState* stage) {
  FreeStageItemImages();
  RemoveAllEffects();
  FreeStage(stage);
  currentStage = nullptr;
  RemoveAllActors();
  RemoveAllBlocks();
  EndStageContent();
}

std::vector<uint32_t> DrawnFramePixels() {
  std::vector<uint32_t> pixels;
  CaptureNextFrame(&pixels);
  ClearScreen();
  DrawCurrentScene();
  CaptureNextFrame(nullptr);
  return pixels;
}

// FNV-1a over the low three bytes of each pixel, lowest first; the top byte is left out, so pixels
// differing only there hash alike.
uint64_t PixelHash(const std::vector<uint32_t>& pixels) {
  uint64_t hash = 14695981039346656037ull;
  for (uint32_t pixel : pixels) {
    for (int shift = 0; shift < 24; shift += 8) {
      hash ^= (pixel >> shift) & 0xFFu;
      hash *= 1099511628211ull;
    }
  }
  return hash;
}
