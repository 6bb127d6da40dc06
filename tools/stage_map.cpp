// Draws a whole stage as seen from afar, for laying stages out: the blocks as their capsules and
// pegs, the actors as circles, and optionally the ball's path through an input log (with --trace N,
// the ball and the camera are printed every N play frames).
//
//   stage_map AREA-STAGE OUT.ppm [--input LOG] [--scale S] [--character N] [--until FRAME] [--trace N]
//
// Colours: grey fixed bars, red bars that hurt, blue bars the player turns, yellow springy ones,
// green the goal, orange sweets, purple other actors; the path goes from white to cyan, and bars
// are drawn where they stand at the end of the path (or at the start without one).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "game/wiring.h"
#include "platform/input_log.h"
#include "replay_log.h"
#include "shell/camera.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"
#include "stage_id.h"
#include "tool_options.h"

namespace {

struct Colour {
  unsigned char r, g, b;
};

// A picture addressed in stage coordinates: left and top are the stage point at its upper left
// corner, scale the map pixels per stage pixel. Pixels are stored row by row, and the vector must
// hold width * height entries before anything is drawn, since Dot writes straight into it.
struct Canvas {
  int width = 0, height = 0;
  double left = 0, top = 0, scale = 0.5;
  std::vector<Colour> pixels;
  // A filled disc, clipped pixel by pixel, so shapes may hang over the edge or lie outside. A
  // radius that scales to less than one pixel still paints the centre: radius 1 at scale 0.5 gives
  // r = 0 and a single pixel.
  void Dot(double wx, double wy, double radius, Colour colour) {
    const int cx = static_cast<int>((wx - left) * scale);
    const int cy = static_cast<int>((wy - top) * scale);
    const int r = std::max(0, static_cast<int>(radius * scale));
    for (int y = cy - r; y <= cy + r; ++y) {
      for (int x = cx - r; x <= cx + r; ++x) {
        if (x >= 0 && y >= 0 && x < width && y < height && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) {
          pixels[static_cast<size_t>(y * width + x)] = colour;
        }
      }
    }
  }
  // An outline made of 90 dots, 4 degrees apart, so big rings look dotted: at radius 100 the dots
  // are about 7 stage pixels from each other.
  void Ring(double wx, double wy, double radius, Colour colour) {
    for (int k = 0; k < 90; ++k) {
      const double a = k * 2 * 3.14159265358979 / 90;
      Dot(wx + radius * std::cos(a), wy + radius * std::sin(a), 1, colour);
    }
  }
  void Capsule(const Block& b, Colour colour) {
    const double length = 2 * b.halfLength;
    // About one disc per map pixel of length, so they overlap into a solid bar: halfLength 50 at
    // scale 0.5 gives 50 steps. At least one step keeps the division below valid for very short
    // bars.
    const int steps = std::max(1, static_cast<int>(length * scale));
    for (int k = 0; k <= steps; ++k) {
      const double t = static_cast<double>(k) / steps;
      Dot(b.endA[0] + (b.endB[0] - b.endA[0]) * t, b.endA[1] + (b.endB[1] - b.endA[1]) * t, b.thickness, colour);
    }
  }
};

// The order of the tests decides: a bar that hurts is red even if the player can turn it, and
// bounce only matters for bars under the pointer's control.
Colour BlockColour(const Block& b) {
  if (b.damage > 0) return {220, 40, 40};
  if (b.pointerControlled) return b.bounce > 1.6 ? Colour{240, 220, 40} : Colour{70, 120, 255};
  if (b.seesaw) return {60, 200, 200};
  return {150, 150, 150};
}

Colour ActorColour(const Actor& a) {
  if (a.kind == kActorGoal || a.kind == kActorInvisibleGoal) return {40, 220, 60};
  if (a.kind == kActorSweet) return {255, 150, 30};
  return {190, 80, 220};
}

}  // namespace

int main(int argc, char** argv) {
  WireGame();
  StageId id;
  std::string logPath;
  double scale = 0.5;
  int until = std::numeric_limits<int>::max();
  int trace = 0;
  const ToolCommandLine line{
      "stage_map",
      {"AREA-STAGE OUT.ppm [options]"},
      {TextOption("--input", "LOG", "Draw the ball's path through this input log.", &logPath),
       RealOption("--scale", "S", "Pixels of the map per pixel of the stage (0.5).", 0.01, 16, &scale),
       CharacterOption(&id.character),
       WholeOption("--until", "FRAME", "Follow the log up to this frame only.", 1, std::numeric_limits<int>::max(),
                   &until),
       WholeOption("--trace", "N", "Print the ball and the camera every N play frames.", 1, 1000000, &trace)}};
  std::vector<std::string> operands;
  if (const int exit = ReadToolCommandLine(line, argc, argv, 1, operands, 2, 2); exit >= 0) return exit;
  if (!ReadStageOperand(line, operands[0], id)) return 2;
  StageState* stage = StartSimulation(id.character, id.area, id.stage);
  std::vector<std::pair<double, double>> path;
  if (!logPath.empty()) {
    std::vector<FrameInput> frames;
    std::string error;
    if (!ReadReplayPlayFrames(logPath, frames, error)) {
      std::fprintf(stderr, "stage_map: %s\n", error.c_str());
      return 2;
    }
    int result = 0;
    // Stops at the first non-zero result. With --until 100, frames 0 to 99 are played.
    for (size_t f = 0; f < frames.size() && result == 0 && static_cast<int>(f) < until; ++f) {
      result = SimulateFrame(*stage, frames[f]);
      // Taken after the frame has run, so path[f] is where frame f left the ball; the starting
      // position is not in the path.
      path.emplace_back(stage->player->x, stage->player->y);
      // Testing trace first avoids a modulo by zero when the option is absent. Frame 0 is printed
      // too: N = 60 gives 0, 60, 120.
      if (trace > 0 && f % static_cast<size_t>(trace) == 0) {
        const Player& ball = *stage->player;
        std::printf("frame %zu: ball (%.0f, %.0f) moving (%.2f, %.2f), hp %d, camera (%.0f, %.0f)\n", f, ball.x, ball.y,
                    ball.vx, ball.vy, ball.hp, cameraX, cameraY);
      }
    }
    std::printf("result %d after %zu frames, hp %d\n", result, path.size(), stage->player->hp);
  }
  // Inverted bounds, so that the first block replaces all four. Only bar ends count; actors or
  // path points beyond the margin are clipped by Dot.
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (const Block* b = blocks.head; b; b = b->next) {
    minX = std::min({minX, b->endA[0], b->endB[0]});
    maxX = std::max({maxX, b->endA[0], b->endB[0]});
    minY = std::min({minY, b->endA[1], b->endB[1]});
    maxY = std::max({maxY, b->endA[1], b->endB[1]});
  }
  Canvas canvas;
  canvas.scale = scale;
  canvas.left = minX - 60;
  canvas.top = minY - 60;
  // 120 is the 60 margin on both sides: bars spanning 2000 stage pixels at scale 0.5 make a map
  // 1060 wide.
  canvas.width = static_cast<int>((maxX - minX + 120) * scale);
  canvas.height = static_cast<int>((maxY - minY + 120) * scale);
  // From here on later drawing covers earlier: grid, bars, actors, path, then the ring at the
  // origin.
  canvas.pixels.assign(static_cast<size_t>(canvas.width * canvas.height), Colour{20, 20, 30});
  // A grid every 100 pixels, brighter every 500.
  for (double x = std::floor(canvas.left / 100) * 100; x < maxX + 60; x += 100) {
    // 2 / scale is two map pixels in stage units, which leaves the line dotted at whatever scale.
    for (double y = canvas.top; y < maxY + 60; y += 2 / scale) {
      // x is a multiple of 100 here, so the remainder is 0 on the bright lines and at least 100 on
      // the others; fabs lets negative coordinates work alike.
      canvas.Dot(x, y, 0, std::fmod(std::fabs(x), 500) < 1 ? Colour{70, 70, 90} : Colour{40, 40, 55});
    }
  }
  for (double y = std::floor(canvas.top / 100) * 100; y < maxY + 60; y += 100) {
    for (double x = canvas.left; x < maxX + 60; x += 2 / scale) {
      canvas.Dot(x, y, 0, std::fmod(std::fabs(y), 500) < 1 ? Colour{70, 70, 90} : Colour{40, 40, 55});
    }
  }
  for (const Block* b = blocks.head; b; b = b->next) canvas.Capsule(*b, BlockColour(*b));
  for (const Actor* a = actors.head; a; a = a->next) {
    // Sweets are filled discs; other actors are outlines, so the bars beneath stay visible.
    if (a->kind == kActorSweet) canvas.Dot(a->x, a->y, a->radius, ActorColour(*a));
    else canvas.Ring(a->x, a->y, a->radius, ActorColour(*a));
  }
  for (size_t k = 0; k < path.size(); ++k) {
    // Runs from 0 at the first point to 1 at the last, fading red from 255 to 0. The max avoids
    // dividing by zero for a path of one point.
    const double t = static_cast<double>(k) / static_cast<double>(std::max<size_t>(1, path.size() - 1));
    // Dividing by scale cancels the scaling in Dot, so the path keeps its width on any map.
    canvas.Dot(path[k].first, path[k].second, 1.5 / scale,
               {static_cast<unsigned char>(255 * (1 - t)), 255, 255});
  }
  canvas.Ring(0, 0, 16, {255, 255, 255});
  EndSimulation(stage);
  // Binary mode matters: the pixels are raw bytes, and a text stream on Windows would expand those
  // equal to a newline.
  std::ofstream out(operands[1], std::ios::binary);
  out << "P6\n" << canvas.width << " " << canvas.height << "\n255\n";
  // Colour is exactly three bytes in the order P6 expects, so the vector goes out as it is.
  // Another field in Colour would break the file.
  out.write(reinterpret_cast<const char*>(canvas.pixels.data()), static_cast<std::streamsize>(canvas.pixels.size() * 3));
  return 0;
}
