// How fast the stages run, each played with its replay log (tests/replays/areaA-stageS.log): the
// world alone, without pictures, against real time (600 substeps a second; the goal is 6000 times
// real time); and one drawn frame of the stage's busiest moment (the most actors alive) on the
// headless software renderer, with the built data pack's pictures, beside the game's own call list
// for that frame replayed by bare SDL (the ratio of the two is the counter "x call list": what the
// game adds on top of the calls it makes), and beside the same picture drawn in the cheapest correct
// form, checked pixel for pixel against the game's frame (the counter "x expert").
// With SUZUKUMO_BENCH_WINDOW=1 and a display, frames are drawn in a window instead, and the paced
// frame loop is measured against a bare loop that only sleeps to the next frame: the spread of the
// frame intervals and the main thread's CPU time.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/resources.h"
#include "game/wiring.h"
#include "platform/draw_record.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/input_log.h"
#include "platform/run_options.h"
#include "busiest_frame.h"
#include "replay_log.h"
#include "platform/screen.h"
#include "platform/text.h"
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

namespace {

// The scene table and the stage content, as the program wires them at start-up.
[[maybe_unused]] const bool wired = (WireGame(), true);

// The play frames of a stage's replay; empty when the log cannot be read.
std::vector<FrameInput> PlayFramesOf(int area, int stageNumber) {
  std::vector<FrameInput> frames;
  std::string error;
  const std::string path = std::string(SUZUKUMO_REPLAYS) + "/area" + std::to_string(area) + "-stage" +
                           std::to_string(stageNumber) + ".log";
  if (!ReadReplayPlayFrames(path, frames, error)) return {};
  return frames;
}

// A whole stage from its first play frame to the clear, without drawing.
void SimulateStage(benchmark::State& state, int area, int stageNumber) {
  const std::vector<FrameInput> frames = PlayFramesOf(area, stageNumber);
  if (frames.empty()) {
    state.SkipWithError("cannot read the stage's replay log");
    return;
  }
  // The simulation plays with input records of its own and lets go of them at its end; a stage
  // drawn later still needs the platform's.
  PointerState* pointer = pointerState;
  KeyState* keys = keyState;
  int64_t substeps = 0;
  for (auto _ : state) {
    StageState* stage = StartSimulation(1, area, stageNumber);
    int result = 0;
    for (size_t i = 0; i < frames.size() && result == 0; ++i) result = SimulateFrame(*stage, frames[i]);
    substeps += stage->time;
    benchmark::DoNotOptimize(result);
    EndSimulation(stage);
  }
  pointerState = pointer;
  keyState = keys;
  state.SetItemsProcessed(substeps);
  state.counters["substeps/s"] = benchmark::Counter(static_cast<double>(substeps), benchmark::Counter::kIsRate);
  // Seconds of play simulated per CPU second: the goal is 6000.
  state.counters["x real time"] =
      benchmark::Counter(static_cast<double>(substeps) / 600.0, benchmark::Counter::kIsRate);
}

// Whether the frames are drawn in a window (SUZUKUMO_BENCH_WINDOW set, and a display to open it on).
bool Windowed() {
  const char* asked = std::getenv("SUZUKUMO_BENCH_WINDOW");
  return asked && *asked && *asked != '0' && std::getenv("DISPLAY");
}

// The platform (without a window unless Windowed()) and the built data pack loaded as start-up
// loads it, once.
bool StartPlatform() { return StartDrawingPlatform(SUZUKUMO_PACK_DATA, Windowed()); }

// The game's recorded calls replayed by bare SDL: a software renderer on an ARGB canvas of its own
// (or, windowed, a window of its own with the renderer the game would choose, drawn straight into),
// textures in the canvas's format, and pictures that have no transparent pixel copied without
// blending. Every clear and copy the game issued is issued again, so this shows only what the game
// spends around its own calls.
class CallListFrame {
 public:
  explicit CallListFrame(const RecordedFrame& frame) : calls_(frame.calls) {
    if (Windowed()) {
      window_ = SDL_CreateWindow("call list", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 600, 0);
      if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
      if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    } else {
      canvas_ = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
      renderer_ = canvas_ ? SDL_CreateSoftwareRenderer(canvas_) : nullptr;
    }
    if (!renderer_) return;
    for (const RecordedPicture& picture : frame.pictures) {
      SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                               std::max(1, picture.width), std::max(1, picture.height));
      if (texture && !picture.argb.empty()) SDL_UpdateTexture(texture, nullptr, picture.argb.data(), picture.width * 4);
      bool opaque = true;
      for (uint32_t pixel : picture.argb) opaque = opaque && (pixel >> 24) == 0xFF;
      textures_.push_back(texture);
      opaque_.push_back(opaque);
    }
  }
  ~CallListFrame() {
    for (SDL_Texture* texture : textures_) {
      if (texture) SDL_DestroyTexture(texture);
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (canvas_) SDL_FreeSurface(canvas_);
    if (window_) SDL_DestroyWindow(window_);
  }
  CallListFrame(const CallListFrame&) = delete;
  CallListFrame& operator=(const CallListFrame&) = delete;

  bool Ready() const { return renderer_ != nullptr; }

  [[gnu::noinline]] void Draw() {
    for (const RecordedCall& call : calls_) {
      if (call.kind == kRecordedClear) {
        SDL_SetRenderDrawColor(renderer_, call.red, call.green, call.blue, call.alpha);
        SDL_RenderClear(renderer_);
      } else if (call.kind == kRecordedCopy) {
        SDL_Texture* texture = textures_[static_cast<size_t>(call.picture)];
        const bool blend = call.blended && (call.alpha < 255 || !opaque_[static_cast<size_t>(call.picture)]);
        SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(texture, call.alpha);
        SDL_SetTextureColorMod(texture, call.red, call.green, call.blue);
        SDL_SetTextureScaleMode(texture, call.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        const SDL_Rect source{call.source[0], call.source[1], call.source[2], call.source[3]};
        if (call.turned) {
          const SDL_FRect target{call.target[0], call.target[1], call.target[2], call.target[3]};
          SDL_RenderCopyExF(renderer_, texture, &source, &target, call.degrees, nullptr,
                            call.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        } else {
          const SDL_Rect target{static_cast<int>(call.target[0]), static_cast<int>(call.target[1]),
                                static_cast<int>(call.target[2]), static_cast<int>(call.target[3])};
          SDL_RenderCopy(renderer_, texture, &source, &target);
        }
      } else {
        const SDL_Rect box{static_cast<int>(call.target[0]), static_cast<int>(call.target[1]),
                           static_cast<int>(call.target[2]), static_cast<int>(call.target[3])};
        SDL_SetRenderDrawBlendMode(renderer_, call.blended && call.alpha < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, call.red, call.green, call.blue, call.alpha);
        if (call.kind == kRecordedFill) SDL_RenderFillRect(renderer_, &box);
        else SDL_RenderDrawRect(renderer_, &box);
      }
    }
    SDL_RenderFlush(renderer_);
  }

  void Present() { SDL_RenderPresent(renderer_); }

 private:
  std::vector<RecordedCall> calls_;
  SDL_Surface* canvas_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<SDL_Texture*> textures_;
  std::vector<bool> opaque_;
};

// The same picture in the cheapest correct form bare SDL allows: no clear that the opaque
// background covers and none after the last copy; sprites that are neither turned nor scaled
// (including those mirrored, from a mirrored copy of their picture made once) drawn with the plain
// copy; only what is turned goes through the turning copy. Its pixels are read back and compared
// with the game's frame before any timing.
class ExpertFrame {
 public:
  explicit ExpertFrame(const RecordedFrame& frame) {
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = canvas_ ? SDL_CreateSoftwareRenderer(canvas_) : nullptr;
    if (!renderer_) return;
    std::vector<bool> opaque;
    for (const RecordedPicture& picture : frame.pictures) {
      textures_.push_back(TextureOf(picture.width, picture.height, picture.argb));
      bool whole = true;
      for (uint32_t pixel : picture.argb) whole = whole && (pixel >> 24) == 0xFF;
      opaque.push_back(whole);
    }
    bool drawn = false;
    for (const RecordedCall& call : frame.calls) {
      if (call.kind == kRecordedClear) {
        // Only a clear before anything is drawn can show; the first copy may cover it.
        if (!drawn) {
          Step step;
          step.call = call;
          steps_.push_back(step);
        }
        continue;
      }
      drawn = true;
      Step step;
      step.call = call;
      if (call.kind == kRecordedCopy) {
        const size_t index = static_cast<size_t>(call.picture);
        step.texture = textures_[index];
        step.blend = call.blended && (call.alpha < 255 || !opaque[index]);
        const bool unscaled = call.target[2] == static_cast<float>(call.source[2]) &&
                              call.target[3] == static_cast<float>(call.source[3]);
        const bool whole = call.target[0] == std::floor(call.target[0]) && call.target[1] == std::floor(call.target[1]);
        step.plain = !call.turned || (call.degrees == 0.0 && unscaled && whole);
        if (call.turned && step.plain && call.mirrored) {
          step.texture = MirroredPiece(frame.pictures[index], call.source);
          step.call.source[0] = 0;
          step.call.source[1] = 0;
        }
        // A full-canvas opaque copy leaves nothing of a clear before it.
        if (step.plain && !step.blend && call.target[0] <= 0 && call.target[1] <= 0 &&
            call.target[0] + call.target[2] >= 800 && call.target[1] + call.target[3] >= 600) {
          steps_.erase(std::remove_if(steps_.begin(), steps_.end(),
                                      [](const Step& s) { return s.call.kind == kRecordedClear; }),
                       steps_.end());
        }
      }
      steps_.push_back(step);
    }
  }
  ~ExpertFrame() {
    for (SDL_Texture* texture : textures_) {
      if (texture) SDL_DestroyTexture(texture);
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (canvas_) SDL_FreeSurface(canvas_);
  }
  ExpertFrame(const ExpertFrame&) = delete;
  ExpertFrame& operator=(const ExpertFrame&) = delete;

  bool Ready() const { return renderer_ != nullptr; }

  [[gnu::noinline]] void Draw() {
    for (const Step& step : steps_) {
      const RecordedCall& call = step.call;
      if (call.kind == kRecordedClear) {
        SDL_SetRenderDrawColor(renderer_, call.red, call.green, call.blue, call.alpha);
        SDL_RenderClear(renderer_);
      } else if (call.kind == kRecordedCopy) {
        SDL_Texture* texture = step.texture;
        SDL_SetTextureBlendMode(texture, step.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(texture, call.alpha);
        SDL_SetTextureColorMod(texture, call.red, call.green, call.blue);
        SDL_SetTextureScaleMode(texture, call.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        const SDL_Rect source{call.source[0], call.source[1], call.source[2], call.source[3]};
        if (!step.plain) {
          const SDL_FRect target{call.target[0], call.target[1], call.target[2], call.target[3]};
          SDL_RenderCopyExF(renderer_, texture, &source, &target, call.degrees, nullptr,
                            call.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        } else {
          const SDL_Rect target{static_cast<int>(call.target[0]), static_cast<int>(call.target[1]),
                                static_cast<int>(call.target[2]), static_cast<int>(call.target[3])};
          SDL_RenderCopy(renderer_, texture, &source, &target);
        }
      } else {
        const SDL_Rect box{static_cast<int>(call.target[0]), static_cast<int>(call.target[1]),
                           static_cast<int>(call.target[2]), static_cast<int>(call.target[3])};
        SDL_SetRenderDrawBlendMode(renderer_, call.blended && call.alpha < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, call.red, call.green, call.blue, call.alpha);
        if (call.kind == kRecordedFill) SDL_RenderFillRect(renderer_, &box);
        else SDL_RenderDrawRect(renderer_, &box);
      }
    }
    SDL_RenderFlush(renderer_);
  }

  // The canvas's pixels (0xAARRGGBB); empty when they cannot be read.
  std::vector<uint32_t> Pixels() {
    std::vector<uint32_t> pixels(800 * 600);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 800 * 4) != 0) return {};
    return pixels;
  }

 private:
  struct Step {
    RecordedCall call;
    SDL_Texture* texture = nullptr;
    bool blend = false;
    bool plain = false;
  };

  SDL_Texture* TextureOf(int width, int height, const std::vector<uint32_t>& argb) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             std::max(1, width), std::max(1, height));
    if (texture && !argb.empty()) SDL_UpdateTexture(texture, nullptr, argb.data(), width * 4);
    return texture;
  }

  // The piece `source` of the picture, mirrored left to right, as a texture of its own (kept with
  // the others).
  SDL_Texture* MirroredPiece(const RecordedPicture& picture, const int source[4]) {
    std::vector<uint32_t> piece(static_cast<size_t>(source[2]) * static_cast<size_t>(source[3]));
    for (int y = 0; y < source[3]; ++y) {
      for (int x = 0; x < source[2]; ++x) {
        piece[static_cast<size_t>(y * source[2] + x)] =
            picture.argb[static_cast<size_t>((source[1] + y) * picture.width + source[0] + source[2] - 1 - x)];
      }
    }
    SDL_Texture* texture = TextureOf(source[2], source[3], piece);
    textures_.push_back(texture);
    return texture;
  }

  SDL_Surface* canvas_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<SDL_Texture*> textures_;
  std::vector<Step> steps_;
};

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CPU time of this thread, which other work on the machine does not inflate as much as wall time.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The stage set up and played to its busiest moment, ready to be drawn; null (and the benchmark
// skipped) when the replay or the platform is missing.
StageState* StageAtBusiestMoment(benchmark::State& state, int area, int stageNumber) {
  const std::vector<FrameInput> frames = PlayFramesOf(area, stageNumber);
  if (frames.empty()) {
    state.SkipWithError("cannot read the stage's replay log");
    return nullptr;
  }
  if (!StartPlatform()) {
    state.SkipWithError("cannot start the platform with the data pack (scripts/build-data)");
    return nullptr;
  }
  const size_t busiest = BusiestFrame(area, stageNumber, frames);
  StageState* stage = StageAfterFrames(area, stageNumber, frames, busiest);
  return stage;
}

void EndStage(StageState* stage) { EndDrawnStage(stage); }

// The same picture as the game's next frame; its pixels go to `pixels` when given.
RecordedFrame RecordGameFrame(std::vector<uint32_t>* pixels = nullptr) {
  StartDrawRecord();
  if (pixels) CaptureNextFrame(pixels);
  ClearScreen();
  DrawCurrentScene();
  CaptureNextFrame(nullptr);
  return EndDrawRecord();
}

// One drawn frame of the stage at its busiest moment: background, terrain, actors, the ball, the
// head-up display and the pointer, drawn onto the canvas (not presented) as play does.
void DrawStageFrame(benchmark::State& state, int area, int stageNumber) {
  StageState* stage = StageAtBusiestMoment(state, area, stageNumber);
  if (!stage) return;
  std::vector<uint32_t> gamePixels;
  const RecordedFrame recorded = RecordGameFrame(&gamePixels);
  CallListFrame reference(recorded);
  ExpertFrame expert(recorded);
  // The expert's frame counts only when it is the game's picture, pixel for pixel.
  bool identical = false;
  if (expert.Ready()) {
    expert.Draw();
    const std::vector<uint32_t> expertPixels = expert.Pixels();
    long differing = -1;
    if (!gamePixels.empty() && expertPixels.size() == gamePixels.size()) {
      differing = 0;
      for (size_t i = 0; i < gamePixels.size(); ++i) differing += (gamePixels[i] & 0xFFFFFF) != (expertPixels[i] & 0xFFFFFF);
    }
    identical = differing == 0;
    if (!identical) {
      std::fprintf(stderr, "DrawStageFrame/%d-%d: the expert frame differs from the game's in %ld pixels\n", area,
                   stageNumber, differing);
    }
  }
  // Each game frame is followed by the reference frames, untimed by the benchmark itself: they are
  // measured in turns, so that a change in the machine's load touches all alike.
  double gameSeconds = 0.0;
  double referenceSeconds = 0.0;
  double expertSeconds = 0.0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    ClearScreen();
    DrawCurrentScene();
    const double drawn = ThreadSeconds();
    gameSeconds += drawn - start;
    if (reference.Ready()) {
      state.PauseTiming();
      const double referenceStart = ThreadSeconds();
      reference.Draw();
      referenceSeconds += ThreadSeconds() - referenceStart;
      if (identical) {
        const double expertStart = ThreadSeconds();
        expert.Draw();
        expertSeconds += ThreadSeconds() - expertStart;
      }
      state.ResumeTiming();
    }
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  const double drawnFrames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["game us"] = gameSeconds * 1e6 / drawnFrames;
  state.counters["call list us"] = referenceSeconds * 1e6 / drawnFrames;
  if (referenceSeconds > 0.0) state.counters["x call list"] = gameSeconds / referenceSeconds;
  if (identical) {
    state.counters["expert us"] = expertSeconds * 1e6 / drawnFrames;
    if (expertSeconds > 0.0) state.counters["x expert"] = gameSeconds / expertSeconds;
  }
  EndStage(stage);
}

// Frame times of a paced loop: the intervals between presents and the main thread's CPU time.
struct PacedRun {
  std::vector<double> intervals;
  double cpuSeconds = 0.0;
  double processSeconds = 0.0;
  double last = -1.0;

  void Presented() {
    const double now = MonotonicSeconds();
    if (last >= 0.0) intervals.push_back(now - last);
    last = now;
  }
  // Standard deviation of the intervals and the furthest any of them lies from 1/60 s, in ms.
  double SpreadMs() const {
    double sum = 0.0, squares = 0.0;
    for (double interval : intervals) sum += interval;
    const double mean = sum / static_cast<double>(std::max<size_t>(1, intervals.size()));
    for (double interval : intervals) squares += (interval - mean) * (interval - mean);
    return std::sqrt(squares / static_cast<double>(std::max<size_t>(1, intervals.size()))) * 1e3;
  }
  double WorstMs() const {
    double worst = 0.0;
    for (double interval : intervals) worst = std::max(worst, std::abs(interval - 1.0 / 60.0));
    return worst * 1e3;
  }
};

// The stage's busiest frame played in a window at 60 frames a second (registered when Windowed()):
// the game's loop (draw, present, its own pacing) against bare SDL drawing the same picture,
// presenting and sleeping to the next frame's time, in turns of two seconds each. The process's CPU
// time counts too, since a renderer may draw on threads of its own.
void PaceStageFrames(benchmark::State& state, int area, int stageNumber) {
  StageState* stage = StageAtBusiestMoment(state, area, stageNumber);
  if (!stage) return;
  CallListFrame reference(RecordGameFrame());
  constexpr int kTurnFrames = 120;
  PacedRun game;
  PacedRun bare;
  // Warm up first: a renderer may compile its drawing programs and upload textures on first use.
  for (int frame = 0; frame < 30; ++frame) {
    ClearScreen();
    DrawCurrentScene();
    FlipScreen();
    reference.Draw();
    reference.Present();
  }
  for (auto _ : state) {
    for (int turn = 0; turn < 3; ++turn) {
      game.last = -1.0;
      double start = ThreadSeconds();
      double processStart = ProcessSeconds();
      for (int frame = 0; frame < kTurnFrames; ++frame) {
        ClearScreen();
        DrawCurrentScene();
        FlipScreen();
        game.Presented();
      }
      game.cpuSeconds += ThreadSeconds() - start;
      game.processSeconds += ProcessSeconds() - processStart;
      bare.last = -1.0;
      start = ThreadSeconds();
      processStart = ProcessSeconds();
      timespec deadline{};
      clock_gettime(CLOCK_MONOTONIC, &deadline);
      for (int frame = 0; frame < kTurnFrames; ++frame) {
        reference.Draw();
        deadline.tv_nsec += 16666667;
        if (deadline.tv_nsec >= 1000000000) {
          deadline.tv_nsec -= 1000000000;
          ++deadline.tv_sec;
        }
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
        }
        reference.Present();
        bare.Presented();
      }
      bare.cpuSeconds += ThreadSeconds() - start;
      bare.processSeconds += ProcessSeconds() - processStart;
    }
  }
  const double frames = 3.0 * kTurnFrames * static_cast<double>(state.iterations());
  state.counters["game cpu ms"] = game.cpuSeconds * 1e3 / frames;
  state.counters["bare cpu ms"] = bare.cpuSeconds * 1e3 / frames;
  state.counters["game sd ms"] = game.SpreadMs();
  state.counters["bare sd ms"] = bare.SpreadMs();
  state.counters["game worst ms"] = game.WorstMs();
  state.counters["bare worst ms"] = bare.WorstMs();
  // The goal: at most 1.3.
  if (bare.cpuSeconds > 0.0) state.counters["cpu x bare"] = game.cpuSeconds / bare.cpuSeconds;
  state.counters["game process ms"] = game.processSeconds * 1e3 / frames;
  state.counters["bare process ms"] = bare.processSeconds * 1e3 / frames;
  if (bare.processSeconds > 0.0) state.counters["process x bare"] = game.processSeconds / bare.processSeconds;
  EndStage(stage);
}

// A pair of benchmarks for every stage that has a replay of the heroine.
[[maybe_unused]] const bool registered = [] {
  for (int area = 1; area <= 8; ++area) {
    for (int stageNumber = 1; stageNumber <= 4; ++stageNumber) {
      const std::string log = std::string(SUZUKUMO_REPLAYS) + "/area" + std::to_string(area) + "-stage" +
                              std::to_string(stageNumber) + ".log";
      if (!std::filesystem::exists(log)) continue;
      const std::string name = std::to_string(area) + "-" + std::to_string(stageNumber);
      benchmark::RegisterBenchmark(("SimulateStage/" + name).c_str(), SimulateStage, area, stageNumber)
          ->Unit(benchmark::kMillisecond);
      // Drawn frames are compared headless, where the drawing happens as it is called; a window's
      // renderer may defer it to the present, so there the paced loops are compared whole.
      if (!Windowed()) {
        benchmark::RegisterBenchmark(("DrawStageFrame/" + name).c_str(), DrawStageFrame, area, stageNumber)
            ->Unit(benchmark::kMicrosecond);
        continue;
      }
      benchmark::RegisterBenchmark(("PaceStageFrames/" + name).c_str(), PaceStageFrames, area, stageNumber)
          ->Iterations(1)
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
