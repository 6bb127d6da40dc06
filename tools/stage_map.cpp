// Draws a stage's layout as it has just been built, as an SVG picture for level design: bars as
// capsules (red when they hurt, green when the pointer turns them, blue for sliders), pegs, actors
// (water and crates as squares, the rest as circles), and, given an input log, the ball's path
// while the log plays (one dot a frame, red where it was hurt).
//
//   stage_map AREA-STAGE OUT.svg [LOG] [--character N]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/wiring.h"
#include "replay_log.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"
#include "stage_id.h"

namespace {

struct Dot {
  double x, y;
  bool hurt;
};

const char* BlockColour(const Block& block) {
  if (block.damage > 0) return "#d02020";
  if (block.motion == kMotionSliding) return "#2060e0";
  if (block.pointerControlled) return "#20a040";
  if (block.seesaw) return "#c08000";
  return "#606060";
}

const char* ActorColour(int kind) {
  switch (kind) {
    case kActorSweet: return "#f0a0c0";
    case kActorGoal: case kActorInvisibleGoal: return "#f0d000";
    case kActorBreakableCrate: return "#a06030";
    default: return kind < -99 ? "#806040" : "#8040c0";
  }
}

void WriteMap(std::ostream& out, const std::vector<Dot>& path) {
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  auto extend = [&](double x, double y, double r) {
    left = std::min(left, x - r);
    right = std::max(right, x + r);
    top = std::min(top, y - r);
    bottom = std::max(bottom, y + r);
  };
  for (const Block* b = blocks.head; b; b = b->next) {
    extend(b->endA[0], b->endA[1], b->thickness);
    extend(b->endB[0], b->endB[1], b->thickness);
  }
  for (const Actor* a = actors.head; a; a = a->next) {
    if (a->kind != kActorWater && a->kind != kActorInvisibleGoal) extend(a->x, a->y, std::max(a->radius, 0.0));
  }
  left -= 40, top -= 40, right += 40, bottom += 40;
  out << "<svg xmlns='http://www.w3.org/2000/svg' width='" << (right - left) << "' height='" << (bottom - top)
      << "' viewBox='" << left << ' ' << top << ' ' << (right - left) << ' ' << (bottom - top) << "'>\n";
  out << "<rect x='" << left << "' y='" << top << "' width='" << (right - left) << "' height='" << (bottom - top)
      << "' fill='white'/>\n";
  for (const Actor* a = actors.head; a; a = a->next) {
    if (a->kind == kActorWater) {
      out << "<rect x='" << a->x - a->radius << "' y='" << a->y - a->radius << "' width='" << 2 * a->radius
          << "' height='" << 2 * a->radius << "' fill='#a0d0ff' fill-opacity='0.5'/>\n";
    }
  }
  for (int x = static_cast<int>(left / 100) * 100; x < right; x += 100) {
    out << "<line x1='" << x << "' y1='" << top << "' x2='" << x << "' y2='" << bottom
        << "' stroke='#e0e0e0' stroke-width='1'/>\n";
    out << "<text x='" << x + 2 << "' y='" << top + 12 << "' font-size='11' fill='#999'>" << x << "</text>\n";
  }
  for (int y = static_cast<int>(top / 100) * 100; y < bottom; y += 100) {
    out << "<line x1='" << left << "' y1='" << y << "' x2='" << right << "' y2='" << y
        << "' stroke='#e0e0e0' stroke-width='1'/>\n";
    out << "<text x='" << left + 2 << "' y='" << y - 2 << "' font-size='11' fill='#999'>" << y << "</text>\n";
  }
  for (const Block* b = blocks.head; b; b = b->next) {
    out << "<line x1='" << b->endA[0] << "' y1='" << b->endA[1] << "' x2='" << b->endB[0] << "' y2='" << b->endB[1]
        << "' stroke='" << BlockColour(*b) << "' stroke-width='" << 2 * b->thickness
        << "' stroke-linecap='round' stroke-opacity='0.8'/>\n";
  }
  for (const Actor* a = actors.head; a; a = a->next) {
    if (a->kind == kActorWater || a->kind == kActorInvisibleGoal) continue;
    if (a->kind < 0) {
      out << "<rect x='" << a->x - 32 << "' y='" << a->y - 32 << "' width='64' height='64' fill='"
          << ActorColour(a->kind) << "' stroke='black'/>\n";
    } else {
      out << "<circle cx='" << a->x << "' cy='" << a->y << "' r='" << std::max(a->radius, 4.0) << "' fill='"
          << ActorColour(a->kind) << "' fill-opacity='0.7'/>\n";
    }
  }
  for (const Dot& dot : path) {
    out << "<circle cx='" << dot.x << "' cy='" << dot.y << "' r='2' fill='" << (dot.hurt ? "red" : "black")
        << "'/>\n";
  }
  out << "<circle cx='0' cy='0' r='16' fill='none' stroke='black' stroke-width='2'/>\n</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
  WireGame();
  StageId id;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--character" && i + 1 < argc) id.character = std::atoi(argv[++i]);
    else paths.push_back(arg);
  }
  if (paths.size() < 2 || !ParseStageId(paths[0], id)) {
    std::fputs("usage: stage_map AREA-STAGE OUT.svg [LOG] [--character N]\n", stderr);
    return 2;
  }
  StageState* stage = StartSimulation(id.character, id.area, id.stage);
  std::vector<Dot> path;
  if (paths.size() > 2) {
    std::ifstream file(paths[2], std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::vector<InputRun> runs;
    std::string error;
    if (!ParseInputLog(text.str(), runs, error)) {
      std::fprintf(stderr, "stage_map: cannot read %s %s\n", paths[2].c_str(), error.c_str());
      return 2;
    }
    std::vector<FrameInput> frames = ExpandRuns(runs);
    int result = 0;
    for (size_t i = kPrePlayFrames; i < frames.size() && result == 0; ++i) {
      const int hp = stage->player->hp;
      result = SimulateFrame(*stage, frames[i]);
      path.push_back({stage->player->x, stage->player->y, stage->player->hp < hp});
    }
    std::fprintf(stderr, "result %d after %zu frames, hp %d\n", result, path.size(), stage->player->hp);
    EndSimulation(stage);
    stage = StartSimulation(id.character, id.area, id.stage);
  }
  std::ofstream out(paths[1]);
  WriteMap(out, path);
  EndSimulation(stage);
  return 0;
}
