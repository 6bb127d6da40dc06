#include <cstddef>
#include <initializer_list>
#include <numbers>

#include "content/area1_boss.h"
#include "content/layout.h"
#include "shell/camera.h"
#include "stage/actors.h"
#include "stage/blocks.h"

namespace {

constexpr double kRockY = -450;  // 150 pixels above the top of the screen

Actor* Rock(double x, int kind, double vx = 0) {
  Actor* rock = CreateActor(x, kRockY, 0, kind);
  rock->vx = vx;
  return rock;
}

struct TimedRock {
  int time;
  double x;
};

// Single rocks by the stage clock; the big-rock drifts and pairs are handled below.
constexpr TimedRock kBigRocks[] = {{600, 0}, {3600, 400}, {6600, 100}, {9600, 300}, {12000, 0}, {18600, 400}, {21000, 200}};

constexpr double kFirstShower[] = {-50, -120, -70, -20, 80, 20};     // 14400 to 14900, every 100
constexpr double kSecondShower[] = {400, 320, 370, 280, 480, 420};   // 15600 to 16100
constexpr double kLongShower[] = {490, 280, 430, 20, 410, 260, 60, 290, -120,
                                  380, 200, -90, 10, 360, -60, 80, 200, -70};  // 22300 to 25700, every 200

// The rock of a shower that starts at `first` with a given spacing, if time falls on one.
template <std::size_t N>
void Shower(int time, int first, int spacing, const double (&xs)[N]) {
  if (time < first || (time - first) % spacing != 0) return;
  const std::size_t index = static_cast<std::size_t>((time - first) / spacing);
  if (index < N) Rock(xs[index], kActorSmallRock);
}

}  // namespace

void BuildArea1BossStage(int characterType) {
  cameraX += 200;
  followX = false;
  followY = false;
  for (const double x : {600.0, -200.0}) {
    for (const double y : {-200.0, 200.0}) {
      Block* wall = CreateBlock(x, y, kUpright, -37);
      if (characterType == 1) wall->damage = 5;
    }
  }
  CreateBlock(400, -300, 0, -38);
  CreateBlock(0, -300, 0, -38);
  const int floorDamage = characterType == 1 ? 8 : 10;
  CreateBlock(200, 300, 0, -39)->damage = floorDamage;
  CreateBlock(520, 300, 0, -33)->damage = floorDamage;
  CreateBlock(-120, 300, 0, -33)->damage = floorDamage;
  CreateBlock(350, 200, 0, 1);
  CreateBlock(50, 200, 0, 1);
  CreateActor(200, 0, 0, kActorArea1Boss);
}

void UpdateArea1Boss(int time) {
  for (const TimedRock& rock : kBigRocks) {
    if (time == rock.time) Rock(rock.x, kActorBigRock);
  }
  Shower(time, 14400, 100, kFirstShower);
  Shower(time, 15600, 100, kSecondShower);
  Shower(time, 22300, 200, kLongShower);
  switch (time) {
    case 28200: Rock(240, kActorBigRock, -1); break;
    case 31800: Rock(160, kActorBigRock, 1); break;
    case 34200: Rock(-130, kActorBigRock, 1); break;
    case 36600: Rock(540, kActorBigRock, -1); break;
    case 40800:
      Rock(350, kActorBigRock);
      Rock(50, kActorBigRock);
      break;
    case 41400:
      Rock(480, kActorBigRock);
      Rock(-80, kActorBigRock);
      break;
    case kArea1BossClearTime:
      // Covers the whole arena: the stage clears 75 seconds after the start.
      CreateActor(200, 0, 0, kActorInvisibleGoal);
      break;
    default:
      break;
  }
}
