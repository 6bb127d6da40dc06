#include "search_moves.h"

#include <cmath>
#include <numbers>

#include "shell/camera.h"
#include "stage/blocks.h"
#include "stage/stage_state.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The screen position (as the log stores it) of a world point with the camera as it stands; false
// when it lies off the screen, where nobody can point.
bool PointAt(FrameInput& frame, double worldX, double worldY) {
  frame.x = static_cast<int>(std::lround(worldX - cameraX));
  frame.y = static_cast<int>(std::lround(worldY - cameraY));
  return frame.x >= 0 && frame.x < 800 && frame.y >= 0 && frame.y < 600;
}

// A bar the pointer can turn, near enough to the ball to matter; null when there is none.
const Block* PickBar(std::mt19937& random, double ballX, double ballY, double range) {
  std::vector<const Block*> near;
  for (const Block* block = blocks.head; block; block = block->next) {
    if (block->pointerControlled && block->motion == kMotionPivoting &&
        std::hypot(block->x - ballX, block->y - ballY) < range) {
      near.push_back(block);
    }
  }
  if (near.empty()) return nullptr;
  return near[std::uniform_int_distribution<size_t>(0, near.size() - 1)(random)];
}

int RandomKeys(std::mt19937& random, double jetChance) {
  if (std::uniform_real_distribution<double>(0, 1)(random) >= jetChance) return 0;
  static constexpr int kChoices[] = {kKeyLeft, kKeyRight, kKeyDown, kKeyLeft | kKeyDown, kKeyRight | kKeyDown};
  return kChoices[std::uniform_int_distribution<int>(0, 4)(random)];
}

}  // namespace

std::vector<FrameInput> RandomMove(std::mt19937& random, const MoveOptions& options, FrameInput pointer) {
  static constexpr int kLengths[] = {3, 6, 12, 24};
  const int length = kLengths[std::uniform_int_distribution<int>(0, 3)(random)];
  FrameInput frame = pointer;
  frame.buttons = 0;
  frame.keys = options.jets ? RandomKeys(random, options.jetChance) : 0;
  std::vector<FrameInput> frames(static_cast<size_t>(length), frame);

  const Player& ball = *currentStage->player;
  const Block* bar = std::uniform_real_distribution<double>(0, 1)(random) < options.turnChance
                         ? PickBar(random, ball.x, ball.y, options.barRange)
                         : nullptr;
  if (!bar) return frames;
  // Press on the endB half, then drag it to the new direction: the short way round.
  double target = std::uniform_real_distribution<double>(-1.1, 1.1)(random);
  if (std::cos(target - bar->angle) < 0) target += kPi;
  FrameInput press = frame;
  FrameInput aim = frame;
  if (!PointAt(press, bar->x + 50 * std::cos(bar->angle), bar->y + 50 * std::sin(bar->angle)) ||
      !PointAt(aim, bar->x + 100 * std::cos(target), bar->y + 100 * std::sin(target))) {
    return frames;
  }
  frames[0] = press;
  frames[0].buttons = 1;
  for (size_t k = 1; k < frames.size(); ++k) {
    frames[k].x = aim.x;
    frames[k].y = aim.y;
  }
  frames[1].buttons = 1;
  return frames;
}
