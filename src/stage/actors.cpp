/*
 * Creates, updates, draws and frees the actors, which stay on one linked list from CreateActor
 * until they are removed. CreateActor takes a new actor's size, speed, damage and pictures from
 * the table of kinds. In each substep UpdateActors changes velocities and counts lifetimes down,
 * and MoveActors applies the velocities; DrawActor places the result relative to the camera. The
 * picture handles are copied at creation, so itemImages and bossImages must be filled before that.
 * Removal tells the active stage first, while the actor is still on the list and can be read.
 */
#include "stage/actors.h"
#include "platform/maths.h"

#include <cmath>

#include "shell/camera.h"
#include "shell/draw_queue.h"
#include "stage/item_images.h"
#include "stage/stage_content.h"

LinkedList<Actor> actors;

namespace {

// One row serves the kinds from firstKind to lastKind inclusive, with the lower number first for
// negative kinds too: -102 to -101 matches, the reverse never would.
struct KindRow {
  int firstKind, lastKind;
  double radius;
  double push;
  int damage;
  int lifetime;
  double speed;  // < 0: the kind sets no speed
  // Gravity acts only while this is set: kind 10022 carries a gravity of 0.0028 but starts without
  // falling.
  bool falls;
  double gravity;
  bool animated;
};

// Not the same as 0: a speed of 0 stops the actor, while this leaves vx and vy as they were.
constexpr double kNoSpeed = -1.0;

constexpr KindRow kKinds[] = {
    {1, 1, 10, 5.1, 0, -1, kNoSpeed, false, 0, false},
    {11, 11, 12, 5, 30, 9000, 2.5, false, 0, false},
    {12, 12, 12, 5, 30, 9000, 5, false, 0, false},
    {13, 13, 12, 5, 60, 9000, 3, false, 0, false},
    {19, 19, 14, 5, 175, -1, 1.5, false, 0, false},
    {21, 21, 13, 5, 30, 9000, 3, false, 0, true},
    {22, 22, 13, 5, 30, 9000, 5, false, 0, true},
    {23, 23, 13, 5, 60, 9000, 3, false, 0, true},
    {31, 31, 13, 5, 30, 9000, 1, true, 0.003, true},
    {32, 32, 13, 5, 45, 9000, 5, true, 0.003, true},
    {51, 51, 20, 0.9, 5, 8000, kNoSpeed, false, 0, false},
    {-1, -1, 320, 0.1, 0, -1, kNoSpeed, false, 0, true},
    {-2, -2, 32, 0.1, 0, -1, kNoSpeed, false, 0, true},
    {-100, -100, 64, 0.9, 0, -1, kNoSpeed, false, 0, false},
    {-102, -101, 64, 0.9, 0, -1, kNoSpeed, false, 0, false},
    {-105, -103, 32, 0.9, 0, -1, kNoSpeed, false, 0, false},
    {1000, 1000, 50, 0.1, 0, -1, kNoSpeed, false, 0, false},
    {1001, 1001, 1400, 0.1, 0, -1, kNoSpeed, false, 0, false},
    {10001, 10001, 100, 0.1, 1, 5000, 0, true, 0.002, false},
    {10002, 10002, 13, 0.1, 1, 5000, 0, true, 0.0021, false},
    {10003, 10003, -1, 0.1, 0, -1, 0, false, 0, false},
    {10011, 10011, 50, 0.1, 0, -1, kNoSpeed, false, 0, false},
    {10021, 10021, 13, 3, 30, 9000, 5, true, 0.0032, true},
    {10022, 10022, 80, 0.7, 25, -1, kNoSpeed, false, 0.0028, true},
    {10031, 10031, 100, 0.8, 0, -1, kNoSpeed, false, 0, false},
    {10032, 10033, 12, 5, 30, -1, 3, false, 0, true},
    {10040, 10040, 16, 0, 0, 5000, 10, false, 0, false},
    {10041, 10041, 70, 0.8, 0, -1, kNoSpeed, false, 0, false},
    {10050, 10050, 50, 0.1, 0, -1, kNoSpeed, false, 0, false},
    {10051, 10051, 14, 5, 30, -1, 2.5, false, 0, false},
    {10052, 10052, 16, 6, 50, -1, 2.5, false, 0, false},
    {10060, 10060, 56, 0.7, 15, -1, 3, false, 0, false},
    {10070, 10070, 72, 0.2, 0, -1, kNoSpeed, false, 0, false},
    {10071, 10071, 68, 0.8, 5, -1, kNoSpeed, false, 0, false},
    {10080, 10080, 85, 0.7, 12, 9000, 3, false, 0, true},
    {10081, 10081, 16, 0.7, 0, 1800, 6, false, 0, false},
};

const KindRow* FindKind(int kind) {
  for (const KindRow& row : kKinds) {
    if (kind >= row.firstKind && kind <= row.lastKind) return &row;
  }
  return nullptr;
}

// Copies as many handles as the kind has frames, which DrawAnimated picks by animFrame. A kind
// without a case, such as the invisible goal 1001, keeps what it had, which is -1 on a new actor.
void SetImages(Actor& actor) {
  const ItemImages& items = itemImages;
  const BossImages& boss = bossImages;
  int* images = actor.images;
  switch (actor.kind) {
    case 1: images[0] = items.sweet[0]; break;
    case 11: case 12: case 13: images[0] = items.bullet; break;
    case 19: images[0] = items.largeBullet; break;
    case 21: case 22: case 23: case 31: case 32:
      images[0] = items.bomb[0];
      images[1] = items.bomb[1];
      break;
    case 51: images[0] = items.fish; break;
    case -1:
      images[0] = items.water[0];
      images[1] = items.water[1];
      break;
    case -2:
      for (int i = 0; i < 5; ++i) images[i] = items.wind[i];
      break;
    case -100: images[0] = items.breakableCrate; break;
    case -101: case -102: case -103: case -104: case -105: images[0] = items.crate; break;
    case 1000: images[0] = items.goal[goalPictureIndex >= 0 && goalPictureIndex < 3 ? goalPictureIndex : 0]; break;
    case 10001: images[0] = boss.bigRock; break;
    case 10002: images[0] = boss.smallRock; break;
    case 10003: images[0] = boss.area1Boss; break;
    case 10011: images[0] = boss.area2Boss; break;
    case 10021: images[0] = boss.waterBomb; break;
    case 10022: images[0] = boss.area3Boss; break;
    case 10031: images[0] = boss.area4Boss; break;
    case 10032: case 10033:
      images[0] = boss.area4Shot[0];
      images[1] = boss.area4Shot[1];
      break;
    case 10040: images[0] = items.playerShot; break;
    case 10041: images[0] = boss.area5Boss; break;
    case 10050: images[0] = boss.area6Boss; break;
    case 10051: case 10052: images[0] = boss.missile; break;
    case 10060: images[0] = boss.area7Boss; break;
    case 10070: images[0] = boss.area8Boss; break;
    case 10071: images[0] = boss.area8Part; break;
    case 10080: images[0] = boss.area8Attack; break;
    case 10081: images[0] = boss.area8Shot; break;
    default: break;
  }
}

// Animated actors are drawn at depth 0, in front of the player.
DrawCommand* QueueAnimated(int x, int y, int image, double angle, bool flip) {
  return QueueDraw(x, y, 0, image, angle, 1.0, flip);
}

void Tint(DrawCommand* command, int alpha) {
  command->tinted = true;
  command->alpha = alpha;
}

// A kind marked animated in the table needs a branch here, or it is not drawn at all. DrawActor
// raises animTick before each call, so the ticks count only the frames in which the actor is near
// the screen.
void DrawAnimated(Actor& actor, int x, int y) {
  const int kind = actor.kind;
  if ((kind >= 20 && kind <= 34) || kind == 10032 || kind == 10033 || kind == -1) {
    // Draws per picture: a bomb swaps on every fifth draw, water on every sixtieth.
    const int period = kind == -1 ? 60 : 5;
    if (actor.animTick >= period) {
      actor.animTick = 0;
      actor.animFrame = actor.animFrame == 0 ? 1 : 0;
    }
    DrawCommand* command = QueueAnimated(x, y, actor.images[actor.animFrame], actor.angle, false);
    if (kind == -1) Tint(command, 128);
  } else if (kind == -2) {
    // Each picture lasts eight draws, so the five of them repeat after 40.
    if (actor.animTick > 7) {
      actor.animTick = 0;
      actor.animFrame += 1;
      if (actor.animFrame == 5) actor.animFrame = 0;
    }
    QueueAnimated(x, y, actor.images[actor.animFrame], actor.angle, false);
  } else if (kind == 10021) {
    Tint(QueueAnimated(x, y, actor.images[0], actor.angle, false), 128);
  } else if (kind == 10080) {
    Tint(QueueAnimated(x, y, actor.images[0], actor.angle, false), 200);
  } else if (kind == 10022) {
    // Turned to its direction of travel, mirrored when it moves left.
    double angle = Atan2(actor.vy, actor.vx);
    const bool left = actor.vx < 0;
    // Moving straight left gives pi; less pi that is 0, so the mirrored picture stays upright
    // instead of standing on its head.
    if (left) angle -= 3.14159265358979323846;
    QueueAnimated(x, y, actor.images[0], angle, left);
  }
}

}  // namespace

// Needs kind and angle set beforehand. An unknown kind leaves the actor untouched; a new one then
// keeps its lifetime of -1 and does not run out.
void InitActorKind(Actor& actor) {
  const KindRow* row = FindKind(actor.kind);
  if (!row) return;
  actor.radius = row->radius;
  actor.push = row->push;
  actor.damage = row->damage;
  actor.lifetime = row->lifetime;
  if (row->speed != kNoSpeed) {
    // Kind 12 at angle 0 gets vx 5 and vy 0, which MoveActor turns into 0.5 per substep.
    const SineCosine heading = SinCos(actor.angle);
    actor.vx = row->speed * heading.cosine;
    actor.vy = row->speed * heading.sine;
  }
  actor.falls = row->falls;
  actor.gravity = row->gravity;
  actor.animated = row->animated;
  SetImages(actor);
}

Actor* CreateActor(double x, double y, double angle, int kind) {
  auto* actor = new Actor;
  actor->x = x;
  actor->y = y;
  actor->angle = angle;
  actor->kind = kind;
  InitActorKind(*actor);
  if (kind == kActorSweet) actor->radius = 10;
  AppendNode(actors, actor);
  return actor;
}

void UpdateActors() {
  Actor* next = nullptr;
  for (Actor* actor = actors.head; actor; actor = next) {
    // Taken first because UpdateActor may free the actor; the one after it must not be freed by
    // that update.
    next = actor->next;
    UpdateActor(actor);
  }
}

void MoveActors() {
  for (Actor* actor = actors.head; actor; actor = actor->next) MoveActor(*actor);
}

void UnlinkActor(Actor* actor) {
  NotifyActorRemoved(*actor);
  UnlinkNode(actors, actor);
}

void RemoveActor(Actor* actor) {
  UnlinkActor(actor);
  delete actor;
}

void RemoveAllActors() {
  while (actors.head) RemoveActor(actors.head);
}

void DrawActor(Actor& actor) {
  // Counts down before the screen test, so scripts that time with it are not held up by an actor
  // out of view.
  if (actor.flashFrames > 0) actor.flashFrames -= 1;
  const double sx = actor.x - cameraX;
  const double sy = actor.y - cameraY;
  const double margin = 5 * actor.radius;
  // Written as a negated inside test, so that a position that is not a number is skipped before
  // the casts to int.
  if (!(-margin <= sx && sx <= 800 + margin && -margin <= sy && sy <= 600 + margin)) return;
  const int x = static_cast<int>(sx);
  const int y = static_cast<int>(sy);
  if (actor.animated) {
    actor.animTick += 1;
    DrawAnimated(actor, x, y);
    return;
  }
  DrawCommand* command = QueueDraw(x, y, 9, actor.images[0], actor.angle, 1.0, false);
  // A count set to 20 shows red at 15, 10 and 5; animated actors have returned above and get no
  // red tint.
  if (actor.flashFrames > 0 && actor.flashFrames % 5 == 0) {
    command->tinted = true;
    command->tintGreen = command->tintBlue = 50;
  }
}
