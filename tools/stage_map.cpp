// Draws the whole layout of a stage as an SVG picture, for designing levels: bars and pegs (spiked
// ones red, turnable ones blue, sliders green), actors as circles or squares, and, when an input log
// is given, the ball's path as that log plays it (a dot every second; red where the ball was hurt).
// With --every N the ball's position, speed and health are printed every N play frames.
//
//   stage_map AREA-STAGE OUT.svg [LOG] [--character N] [--every N]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/wiring.h"
#include "shell/camera.h"
#include "replay_log.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"
#include "stage_id.h"

namespace {

struct Bounds {
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  void Add(double x, double y, double margin) {
    left = std::min(left, x - margin);
    right = std::max(right, x + margin);
    top = std::min(top, y - margin);
    bottom = std::max(bottom, y + margin);
  }
};

const char* BlockColour(const Block& block) {
  if (block.damage >= 30) return "#d02020";
  if (block.damage > 0) return "#f08030";
  if (block.motion == kMotionSliding) return "#20a040";
  if (block.pointerControlled) return "#3050e0";
  return "#808080";
}

const char* ActorColour(const Actor& actor) {
  switch (actor.kind) {
    case kActorSweet: return "#e0c000";
    case kActorGoal: return "#00c000";
    default: return actor.kind < 0 ? "#a07040" : "#a000a0";
  }
}

// The ball's positions, one per frame, and whether it lost health in that frame.
struct Trace {
  std::vector<double> x, y;
  std::vector<bool> hurt;
  int result = 0;
};

Trace Play(const StageId& id, const std::string& logPath, int every) {
  Trace trace;
  std::ifstream file(logPath, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  std::vector<InputRun> runs;
  std::string error;
  if (!ParseInputLog(text.str(), runs, error)) {
    std::fprintf(stderr, "stage_map: cannot read %s: %s\n", logPath.c_str(), error.c_str());
    return trace;
  }
  std::vector<FrameInput> frames = ExpandRuns(runs);
  frames.erase(frames.begin(), frames.begin() + std::min<std::ptrdiff_t>(kPrePlayFrames, std::ssize(frames)));
  StageState* stage = StartSimulation(id.character, id.area, id.stage);
  for (const FrameInput& frame : frames) {
    const int hp = stage->player->hp;
    trace.result = SimulateFrame(*stage, frame);
    trace.x.push_back(stage->player->x);
    trace.y.push_back(stage->player->y);
    trace.hurt.push_back(stage->player->hp < hp);
    if (every > 0 && trace.x.size() % static_cast<size_t>(every) == 0) {
      std::printf("frame %zu: ball (%.2f, %.2f) v (%.3f, %.3f) hp %d camera (%.2f, %.2f)\n", trace.x.size(),
                  stage->player->x, stage->player->y, stage->player->vx, stage->player->vy, stage->player->hp, cameraX, cameraY);
    }
    if (trace.result != 0) break;
  }
  EndSimulation(stage);
  return trace;
}

}  // namespace

int main(int argc, char** argv) {
  WireGame();
  StageId id;
  if (argc < 3 || !ParseStageId(argv[1], id)) {
    std::fputs("usage: stage_map AREA-STAGE OUT.svg [LOG] [--character N] [--every N]\n", stderr);
    return 2;
  }
  std::string logPath;
  int every = 0;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--character" && i + 1 < argc) id.character = std::atoi(argv[++i]);
    else if (arg == "--every" && i + 1 < argc) every = std::atoi(argv[++i]);
    else logPath = arg;
  }
  const Trace trace = logPath.empty() ? Trace{} : Play(id, logPath, every);

  StageState* stage = StartSimulation(id.character, id.area, id.stage);
  Bounds bounds;
  for (const Block* b = blocks.head; b; b = b->next) {
    bounds.Add(b->endA[0], b->endA[1], b->thickness);
    bounds.Add(b->endB[0], b->endB[1], b->thickness);
  }
  std::ostringstream svg;
  const double w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
  svg << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='" << bounds.left << ' ' << bounds.top << ' ' << w << ' '
      << h << "' width='" << w << "' height='" << h << "'>\n<rect x='" << bounds.left << "' y='" << bounds.top
      << "' width='" << w << "' height='" << h << "' fill='white'/>\n";
  // A grid every 100 pixels, labelled every 500.
  for (double x = std::ceil(bounds.left / 100) * 100; x < bounds.right; x += 100) {
    svg << "<line x1='" << x << "' y1='" << bounds.top << "' x2='" << x << "' y2='" << bounds.bottom
        << "' stroke='#e8e8e8'/>\n";
    if (std::fmod(x, 500) == 0) svg << "<text x='" << x + 2 << "' y='" << bounds.top + 30 << "' font-size='24'>" << x << "</text>\n";
  }
  for (double y = std::ceil(bounds.top / 100) * 100; y < bounds.bottom; y += 100) {
    svg << "<line x1='" << bounds.left << "' y1='" << y << "' x2='" << bounds.right << "' y2='" << y
        << "' stroke='#e8e8e8'/>\n";
    if (std::fmod(y, 500) == 0) svg << "<text x='" << bounds.left + 2 << "' y='" << y - 2 << "' font-size='24'>" << y << "</text>\n";
  }
  for (const Block* b = blocks.head; b; b = b->next) {
    svg << "<line x1='" << b->endA[0] << "' y1='" << b->endA[1] << "' x2='" << b->endB[0] << "' y2='" << b->endB[1]
        << "' stroke='" << BlockColour(*b) << "' stroke-width='" << std::max(2.0, 2 * b->thickness)
        << "' stroke-linecap='round'/>\n";
  }
  for (const Actor* a = actors.head; a; a = a->next) {
    if (a->kind < 0) {
      svg << "<rect x='" << a->x - 32 << "' y='" << a->y - 32 << "' width='64' height='64' fill='none' stroke='"
          << ActorColour(*a) << "' stroke-width='3'/>\n";
    } else {
      svg << "<circle cx='" << a->x << "' cy='" << a->y << "' r='" << a->radius << "' fill='" << ActorColour(*a)
          << "' fill-opacity='0.6'/>\n";
    }
  }
  svg << "<circle cx='" << stage->player->x << "' cy='" << stage->player->y << "' r='16' fill='none' stroke='black'/>\n";
  if (!trace.x.empty()) {
    svg << "<polyline fill='none' stroke='black' stroke-width='1.5' points='";
    for (size_t i = 0; i < trace.x.size(); ++i) svg << trace.x[i] << ',' << trace.y[i] << ' ';
    svg << "'/>\n";
    for (size_t i = 0; i < trace.x.size(); ++i) {
      if (trace.hurt[i]) svg << "<circle cx='" << trace.x[i] << "' cy='" << trace.y[i] << "' r='5' fill='red'/>\n";
      else if (i % 60 == 0) svg << "<circle cx='" << trace.x[i] << "' cy='" << trace.y[i] << "' r='3' fill='black'/>\n";
    }
  }
  svg << "</svg>\n";
  EndSimulation(stage);
  std::ofstream(argv[2], std::ios::binary) << svg.str();
  if (!trace.x.empty()) std::printf("played %zu frames, result %d\n", trace.x.size(), trace.result);
  return 0;
}
