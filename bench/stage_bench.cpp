// How fast the stages run, each played with its replay log (tests/replays/areaA-stageS.log): the
// world alone, without pictures, against real time (600 substeps a second; the goal is 6000 times
// real time); and one drawn frame of the stage's busiest moment (the most actors alive) on the
// headless software renderer, with the built data pack's pictures, beside the game's own call list
// for that frame replayed by bare SDL (the ratio of the two is the counter "x call list": what the
// game adds on top of the calls it makes), and beside the same picture drawn in the cheapest correct
// form, the world from the stage's state, checked pixel for pixel against the game's frame (the
// counter "x expert").
// With SUZUKUMO_BENCH_WINDOW=1 and a display, frames are drawn in a window instead, and the paced
// frame loop is measured against bare loops that only sleep to the next frame, drawing the call
// list and the expert's frame in windows of their own: the spread of the frame intervals and the
// CPU time of the main thread and of the process.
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
#include "platform/images.h"
#include "shell/camera.h"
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

// Issues one recorded clear, copy or rectangle with bare SDL. A copy goes to `texture`, blended or
// not as `blend` says, and through the plain copy when `plain` (no turn, no mirror, whole pixels).
inline void IssueCall(SDL_Renderer* renderer, const RecordedCall& call, SDL_Texture* texture, bool blend, bool plain) {
  if (call.kind == kRecordedClear) {
    SDL_SetRenderDrawColor(renderer, call.red, call.green, call.blue, call.alpha);
    SDL_RenderClear(renderer);
  } else if (call.kind == kRecordedCopy) {
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(texture, call.alpha);
    SDL_SetTextureColorMod(texture, call.red, call.green, call.blue);
    SDL_SetTextureScaleMode(texture, call.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const SDL_Rect source{call.source[0], call.source[1], call.source[2], call.source[3]};
    if (!plain) {
      const SDL_FRect target{call.target[0], call.target[1], call.target[2], call.target[3]};
      SDL_RenderCopyExF(renderer, texture, &source, &target, call.degrees, nullptr,
                        call.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    } else {
      const SDL_Rect target{static_cast<int>(call.target[0]), static_cast<int>(call.target[1]),
                            static_cast<int>(call.target[2]), static_cast<int>(call.target[3])};
      SDL_RenderCopy(renderer, texture, &source, &target);
    }
  } else {
    const SDL_Rect box{static_cast<int>(call.target[0]), static_cast<int>(call.target[1]),
                       static_cast<int>(call.target[2]), static_cast<int>(call.target[3])};
    SDL_SetRenderDrawBlendMode(renderer, call.blended && call.alpha < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, call.red, call.green, call.blue, call.alpha);
    if (call.kind == kRecordedFill) SDL_RenderFillRect(renderer, &box);
    else SDL_RenderDrawRect(renderer, &box);
  }
}

// A renderer of the kind the game would draw with: windowed, a window of its own with the renderer
// the game would choose, drawn straight into; otherwise a software renderer on an 800x600 ARGB canvas.
// Null when neither can be had.
SDL_Renderer* OpenFrameRenderer(bool windowed, const char* title, SDL_Window*& window, SDL_Surface*& canvas) {
  if (windowed) {
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 600, 0);
    if (!window) return nullptr;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    return renderer ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  canvas = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
  return canvas ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
}

// The game's recorded calls replayed by bare SDL: a software renderer on an ARGB canvas of its own
// (or, windowed, a window of its own with the renderer the game would choose, drawn straight into),
// textures in the canvas's format, and pictures that have no transparent pixel copied without
// blending. Every clear and copy the game issued is issued again, so this shows only what the game
// spends around its own calls.
class CallListFrame {
 public:
  explicit CallListFrame(const RecordedFrame& frame) : calls_(frame.calls) {
    renderer_ = OpenFrameRenderer(Windowed(), "call list", window_, canvas_);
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
      const size_t picture = static_cast<size_t>(call.picture);
      const bool copy = call.kind == kRecordedCopy;
      IssueCall(renderer_, call, copy ? textures_[picture] : nullptr,
                copy && call.blended && (call.alpha < 255 || !opaque_[picture]), copy && !call.turned);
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

// One sprite of the world as the game places it: larger depths further back, equal depths in the
// order they are met; (x, y) the centre on the canvas.
struct WorldSprite {
  int depth = 0;
  double x = 0.0, y = 0.0;
  int image = -1;
  double radians = 0.0;
  double scale = 1.0;
  bool mirrored = false;
  uint8_t red = 255, green = 255, blue = 255, alpha = 255;
};

// Canvas coordinates of the draw list: whole pixels, and one further left or up below zero.
int WorldCoordinate(double value) {
  const int truncated = static_cast<int>(value);
  return value < 0 ? truncated - 1 : truncated;
}

// The world's sprites read from the stage's state just after the game drew it (the counts that the
// drawing steps are read as they were used: an actor's flash after its step, the ball's hurt blink
// before it, the animation frame as chosen, the effects' ages as drawn), sorted back to front.
std::vector<WorldSprite> WorldSpritesOf(const StageState& stage) {
  std::vector<WorldSprite> sprites;
  auto add = [&](double x, double y, int depth, int image, double radians, double scale, bool mirrored) -> WorldSprite& {
    WorldSprite sprite;
    sprite.depth = depth;
    sprite.x = WorldCoordinate(x);
    sprite.y = WorldCoordinate(y);
    sprite.image = image;
    sprite.radians = radians;
    sprite.scale = scale;
    sprite.mirrored = mirrored;
    sprites.push_back(sprite);
    return sprites.back();
  };
  const Player& player = *stage.player;
  {
    const bool alive = player.hp > 0;
    const int image = !alive ? player.deadImage : player.jetting ? player.techImage : player.standImage;
    WorldSprite& sprite = add(static_cast<int>(player.x - cameraX), static_cast<int>(player.y - cameraY), 1, image, 0.0,
                              1.0, alive && player.vx < 0);
    const int hurt = player.hurtFrames > 0 ? player.hurtFrames + 1 : 0;
    if (hurt > 0 && alive && hurt % 6 == 0) sprite.green = sprite.blue = 50;
    if (hurt > 0 && alive && hurt % 6 == 3) sprite.red = sprite.green = 50;
  }
  for (const Block* block = blocks.head; block; block = block->next) {
    const double margin = block->halfLength + block->reach + block->thickness + 5.0;
    const double sx = block->x - cameraX;
    const double sy = block->y - cameraY;
    if (!(-margin < sx && sx < 800.0 + margin && -margin < sy && sy < 600.0 + margin)) continue;
    add(static_cast<int>(sx), static_cast<int>(sy), 10, block->image, block->angle, 1.0, false);
    if (block->selected) add(static_cast<int>(sx), static_cast<int>(sy), 9, blockSelectImage, 0.0, 1.0, false);
  }
  for (const Actor* actor = actors.head; actor; actor = actor->next) {
    const double sx = actor->x - cameraX;
    const double sy = actor->y - cameraY;
    const double margin = 5 * actor->radius;
    if (!(-margin <= sx && sx <= 800 + margin && -margin <= sy && sy <= 600 + margin)) continue;
    const int x = static_cast<int>(sx);
    const int y = static_cast<int>(sy);
    const int kind = actor->kind;
    if (!actor->animated) {
      WorldSprite& sprite = add(x, y, 9, actor->images[0], actor->angle, 1.0, false);
      if (actor->flashFrames > 0 && actor->flashFrames % 5 == 0) sprite.green = sprite.blue = 50;
    } else if ((kind >= 20 && kind <= 34) || kind == 10032 || kind == 10033 || kind == -1) {
      add(x, y, 0, actor->images[actor->animFrame], actor->angle, 1.0, false).alpha = kind == -1 ? 128 : 255;
    } else if (kind == -2) {
      add(x, y, 0, actor->images[actor->animFrame], actor->angle, 1.0, false);
    } else if (kind == 10021) {
      add(x, y, 0, actor->images[0], actor->angle, 1.0, false).alpha = 128;
    } else if (kind == 10080) {
      add(x, y, 0, actor->images[0], actor->angle, 1.0, false).alpha = 200;
    } else if (kind == 10022) {
      const bool left = actor->vx < 0;
      double angle = std::atan2(actor->vy, actor->vx);
      if (left) angle -= 3.14159265358979323846;
      add(x, y, 0, actor->images[0], angle, 1.0, left);
    }
  }
  for (const Effect* effect = effects.head; effect; effect = effect->next) {
    const int a = effect->age;
    double px = effect->x, py = effect->y;
    if (effect->offsetX) px += *effect->offsetX;
    if (effect->offsetY) py += *effect->offsetY;
    auto sprite = [&](double x, double y, int image, double scale, int alpha) {
      add(x, y, effect->depth, image, 0.0, scale, false).alpha = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
    };
    const double explosion = std::log10(a / 6.0 + 1.0);
    switch (effect->kind) {
      case kEffectSparkle: {
        const double scale = 1.0 - 0.01 * a;
        const int image = effectImages[kImageSparkle];
        sprite(px - 2 * a, py, image, scale, 225 - a);
        sprite(px + 2 * a, py, image, scale, 225 - a);
        sprite(px, py - 2 * a, image, scale, 225 - a);
        sprite(px, py + 2 * a, image, scale, 225 - a);
        break;
      }
      case kEffectClearBanner:
        sprite(px, py, effectImages[kImageClear], std::min(0.5 + 0.01 * std::min(a, 60), 1.0), std::min(2 * a + 140, 255));
        break;
      case kEffectExplosion: sprite(px, py, effectImages[kImageExplode], explosion, 255 - 6 * a); break;
      case kEffectHalfExplosion: sprite(px, py, effectImages[kImageExplode], explosion * 0.5, 255 - 6 * a); break;
      case kEffectSmallExplosion: sprite(px, py, effectImages[kImageExplode], explosion / 10, 255 - 6 * a); break;
      case kEffectDriftingExplosion:
        sprite(px + a * std::cos(effect->angle), py + a * std::sin(effect->angle), effectImages[kImageExplode],
               explosion / 10, 255 - 6 * a);
        break;
      case kEffectBlockBreak: {
        const int fall = a * a / 5;
        sprite(px - a, py + fall - a, effectImages[kImageBreak1], 1.0, 255 - 6 * a);
        sprite(px + a, py + fall - a, effectImages[kImageBreak2], 1.0, 255 - 6 * a);
        sprite(px - a, py + fall + a, effectImages[kImageBreak3], 1.0, 255 - 6 * a);
        sprite(px + a, py + fall + a, effectImages[kImageBreak4], 1.0, 255 - 6 * a);
        break;
      }
      default: break;
    }
  }
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const WorldSprite& a, const WorldSprite& b) { return a.depth > b.depth; });
  return sprites;
}

// The same picture in the cheapest correct form bare SDL allows. The world (background, ball,
// bars, actors, effects) is drawn from the stage's state; the head-up display and what lies over it
// (its text rendered by the platform's font) are taken from the game's frame. No clear that the
// opaque background covers and none after the last copy; sprites that are neither turned nor scaled
// (including those mirrored, from a mirrored copy of their picture made once) drawn with the plain
// copy; only what is turned or scaled goes through the turning copy. Its pixels are read back and
// compared with the game's frame before any timing.
class ExpertFrame {
 public:
  // `frame` is the game's frame; `pictures` holds one copy of each image in `handles` (in that
  // order, those that draw), the pictures the world's sprites and background are drawn from.
  ExpertFrame(const RecordedFrame& frame, const RecordedFrame& pictures, const std::vector<int>& handles,
              int background, const std::vector<WorldSprite>& sprites, bool windowed = false) {
    renderer_ = OpenFrameRenderer(windowed, "expert", window_, canvas_);
    if (!renderer_) return;
    // The world: the background, then the sprites, from the pictures of their images.
    const size_t firstPicture = textures_.size();
    std::vector<bool> pictureOpaque;
    for (const RecordedPicture& picture : pictures.pictures) {
      textures_.push_back(TextureOf(picture.width, picture.height, picture.argb));
      pictureOpaque.push_back(Opaque(picture));
    }
    auto pieceOf = [&](int handle) -> const RecordedCall* {
      for (size_t i = 0; i < handles.size() && i < pictures.calls.size(); ++i) {
        if (handles[i] == handle) return &pictures.calls[i];
      }
      return nullptr;
    };
    if (const RecordedCall* piece = pieceOf(background)) {
      Step step;
      step.call = *piece;
      step.call.linear = false;
      step.texture = textures_[firstPicture + static_cast<size_t>(piece->picture)];
      step.blend = !pictureOpaque[static_cast<size_t>(piece->picture)];
      step.plain = true;
      if (step.blend) {
        Step clear;
        clear.call.kind = kRecordedClear;
        clear.call.red = clear.call.green = clear.call.blue = 0;
        steps_.push_back(clear);
      }
      steps_.push_back(step);
    }
    for (const WorldSprite& sprite : sprites) {
      const RecordedCall* piece = pieceOf(sprite.image);
      if (!piece) continue;
      const RecordedPicture& picture = pictures.pictures[static_cast<size_t>(piece->picture)];
      Step step;
      RecordedCall& call = step.call;
      call = *piece;
      call.linear = true;
      const float w = static_cast<float>(piece->source[2] * sprite.scale);
      const float h = static_cast<float>(piece->source[3] * sprite.scale);
      call.target[0] = static_cast<float>(sprite.x) - w / 2;
      call.target[1] = static_cast<float>(sprite.y) - h / 2;
      call.target[2] = w;
      call.target[3] = h;
      call.degrees = sprite.radians * 180.0 / M_PI;
      call.mirrored = sprite.mirrored;
      call.red = sprite.red;
      call.green = sprite.green;
      call.blue = sprite.blue;
      call.alpha = sprite.alpha;
      step.texture = textures_[firstPicture + static_cast<size_t>(piece->picture)];
      step.blend = sprite.alpha < 255 || !pictureOpaque[static_cast<size_t>(piece->picture)];
      const bool whole = call.target[0] == std::floor(call.target[0]) && call.target[1] == std::floor(call.target[1]);
      step.plain = call.degrees == 0.0 && sprite.scale == 1.0 && whole;
      if (step.plain && sprite.mirrored) {
        step.texture = MirroredPiece(picture, piece->source);
        call.source[0] = 0;
        call.source[1] = 0;
      }
      steps_.push_back(step);
    }
    // The head-up display and what lies over it, from the game's frame: everything from its first
    // copy that is not a sprite of the world (the display's frame) on.
    size_t hudStart = frame.calls.size();
    bool backgroundSeen = false;
    for (size_t i = 0; i < frame.calls.size(); ++i) {
      if (frame.calls[i].kind != kRecordedCopy || frame.calls[i].centred) continue;
      if (!backgroundSeen) {
        backgroundSeen = true;
        continue;
      }
      hudStart = i;
      break;
    }
    const size_t firstFramePicture = textures_.size();
    std::vector<bool> opaque;
    for (const RecordedPicture& picture : frame.pictures) {
      textures_.push_back(TextureOf(picture.width, picture.height, picture.argb));
      opaque.push_back(Opaque(picture));
    }
    for (size_t i = hudStart; i < frame.calls.size(); ++i) {
      const RecordedCall& call = frame.calls[i];
      if (call.kind == kRecordedClear) continue;  // the trailing clear, for the next frame
      Step step;
      step.call = call;
      if (call.kind == kRecordedCopy) {
        const size_t index = static_cast<size_t>(call.picture);
        step.texture = textures_[firstFramePicture + index];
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
    if (window_) SDL_DestroyWindow(window_);
  }
  ExpertFrame(const ExpertFrame&) = delete;
  ExpertFrame& operator=(const ExpertFrame&) = delete;

  bool Ready() const { return renderer_ != nullptr; }

  [[gnu::noinline]] void Draw() {
    for (const Step& step : steps_) IssueCall(renderer_, step.call, step.texture, step.blend, step.plain);
    SDL_RenderFlush(renderer_);
  }

  void Present() { SDL_RenderPresent(renderer_); }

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

  static bool Opaque(const RecordedPicture& picture) {
    for (uint32_t pixel : picture.argb) {
      if ((pixel >> 24) != 0xFF) return false;
    }
    return true;
  }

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
  SDL_Window* window_ = nullptr;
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

// The expert's frame of the stage as it stands, beside the game's frame `recorded`: in a window of
// its own when `windowed`.
ExpertFrame MakeExpertFrame(const StageState& stage, const RecordedFrame& recorded, bool windowed) {
  // The pictures of every image the world may show, each copied once to learn its pixels.
  std::vector<int> handles{stage.backgroundImage, stage.player->standImage, stage.player->techImage,
                           stage.player->deadImage, blockSelectImage};
  for (const Block* block = blocks.head; block; block = block->next) handles.push_back(block->image);
  for (const Actor* actor = actors.head; actor; actor = actor->next) handles.insert(handles.end(), actor->images, actor->images + 5);
  handles.insert(handles.end(), effectImages, effectImages + 7);
  std::vector<int> drawable;
  StartDrawRecord();
  for (int handle : handles) {
    if (std::find(drawable.begin(), drawable.end(), handle) == drawable.end() && DrawImage(0, 0, handle, 1) == 0) {
      drawable.push_back(handle);
    }
  }
  const RecordedFrame pictures = EndDrawRecord();
  return ExpertFrame(recorded, pictures, drawable, stage.backgroundImage, WorldSpritesOf(stage), windowed);
}

// One drawn frame of the stage at its busiest moment: background, terrain, actors, the ball, the
// head-up display and the pointer, drawn onto the canvas (not presented) as play does.
void DrawStageFrame(benchmark::State& state, int area, int stageNumber) {
  StageState* stage = StageAtBusiestMoment(state, area, stageNumber);
  if (!stage) return;
  std::vector<uint32_t> gamePixels;
  const RecordedFrame recorded = RecordGameFrame(&gamePixels);
  CallListFrame reference(recorded);
  ExpertFrame expert = MakeExpertFrame(*stage, recorded, false);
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
// the game's loop (draw, present, its own pacing) against bare SDL drawing the same picture (the
// call list, then the expert's frame), presenting and sleeping to the next frame's time, in turns
// of two seconds each. The process's CPU
// time counts too, since a renderer may draw on threads of its own.
void PaceStageFrames(benchmark::State& state, int area, int stageNumber) {
  StageState* stage = StageAtBusiestMoment(state, area, stageNumber);
  if (!stage) return;
  const RecordedFrame recorded = RecordGameFrame();
  CallListFrame reference(recorded);
  ExpertFrame expert = MakeExpertFrame(*stage, recorded, true);
  constexpr int kTurnFrames = 120;
  PacedRun game;
  PacedRun bare;
  PacedRun bareExpert;
  // One frame of the game's loop: the stage's drawing presents the frame itself.
  auto gameFrame = [] {
    const long presented = GetFrameCount();
    ClearScreen();
    DrawCurrentScene();
    if (GetFrameCount() == presented) FlipScreen();
  };
  // Bare SDL: the frame drawn, a sleep to the next frame's time, the present.
  auto bareTurn = [](PacedRun& run, auto& frame) {
    run.last = -1.0;
    const double start = ThreadSeconds();
    const double processStart = ProcessSeconds();
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    for (int i = 0; i < kTurnFrames; ++i) {
      frame.Draw();
      deadline.tv_nsec += 16666667;
      if (deadline.tv_nsec >= 1000000000) {
        deadline.tv_nsec -= 1000000000;
        ++deadline.tv_sec;
      }
      while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
      }
      frame.Present();
      run.Presented();
    }
    run.cpuSeconds += ThreadSeconds() - start;
    run.processSeconds += ProcessSeconds() - processStart;
  };
  // Warm up first: a renderer may compile its drawing programs and upload textures on first use.
  for (int frame = 0; frame < 30; ++frame) {
    gameFrame();
    reference.Draw();
    reference.Present();
    if (expert.Ready()) {
      expert.Draw();
      expert.Present();
    }
  }
  for (auto _ : state) {
    for (int turn = 0; turn < 3; ++turn) {
      game.last = -1.0;
      const double start = ThreadSeconds();
      const double processStart = ProcessSeconds();
      for (int frame = 0; frame < kTurnFrames; ++frame) {
        gameFrame();
        game.Presented();
      }
      game.cpuSeconds += ThreadSeconds() - start;
      game.processSeconds += ProcessSeconds() - processStart;
      bareTurn(bare, reference);
      if (expert.Ready()) bareTurn(bareExpert, expert);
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
  // Against the expert's frame drawn the same way (the goal: at most 1.25).
  if (bareExpert.processSeconds > 0.0) {
    state.counters["expert process ms"] = bareExpert.processSeconds * 1e3 / frames;
    state.counters["process x expert"] = game.processSeconds / bareExpert.processSeconds;
  }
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
