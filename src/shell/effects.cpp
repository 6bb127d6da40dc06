/*
 * Runs the short animations as a list of effects whose look depends only on kind, age, position
 * and angle. Each UpdateEffects call ages an effect, hands its sprites to the draw queue and
 * deletes it once its time is over, so it must run before the queue is flushed. The list owns the
 * effects; a pointer from CreateEffect dies with its effect.
 */
#include "shell/effects.h"
#include "platform/maths.h"

#include <algorithm>
#include <cmath>

#include "platform/images.h"
#include "shell/camera.h"
#include "shell/draw_queue.h"

LinkedList<Effect> effects;
int effectImages[7] = {-1, -1, -1, -1, -1, -1, -1};

namespace {

void QueueSprite(const Effect& effect, double x, double y, int image, double scale, int alpha) {
  DrawCommand* command = QueueDraw(x, y, effect.depth, image, 0.0, scale, false);
  command->tinted = true;
  command->alpha = alpha;
}

// Grows quickly, then slows: 0 at age 0, about 0.30 at age 6 and about 0.89 at age 41, the last
// age drawn.
double ExplosionScale(int age) { return std::log10(age / 6.0 + 1.0); }

// Queues the sprites of one effect; false when its kind is unknown.
bool QueueEffect(const Effect& effect) {
  const int a = effect.age;
  double px = effect.x, py = effect.y;
  if (effect.offsetX) px += *effect.offsetX;
  if (effect.offsetY) py += *effect.offsetY;
  switch (effect.kind) {
    // Four copies move out from the centre by two pixels a frame; at age 30 they are 60 pixels
    // away at scale 0.7.
    case kEffectSparkle: {
      const double scale = 1.0 - 0.01 * a;
      const int image = effectImages[kImageSparkle];
      QueueSprite(effect, px - 2 * a, py, image, scale, 225 - a);
      QueueSprite(effect, px + 2 * a, py, image, scale, 225 - a);
      QueueSprite(effect, px, py - 2 * a, image, scale, 225 - a);
      QueueSprite(effect, px, py + 2 * a, image, scale, 225 - a);
      return true;
    }
    // Reaches full size at age 50 and full alpha at age 58, then holds both until it ends.
    case kEffectClearBanner:
      QueueSprite(effect, px, py, effectImages[kImageClear], std::min(0.5 + 0.01 * std::min(a, 60), 1.0),
                  std::min(2 * a + 140, 255));
      return true;
    case kEffectExplosion:
      QueueSprite(effect, px, py, effectImages[kImageExplode], ExplosionScale(a), 255 - 6 * a);
      return true;
    case kEffectHalfExplosion:
      QueueSprite(effect, px, py, effectImages[kImageExplode], ExplosionScale(a) * 0.5, 255 - 6 * a);
      return true;
    case kEffectSmallExplosion:
      QueueSprite(effect, px, py, effectImages[kImageExplode], ExplosionScale(a) / 10, 255 - 6 * a);
      return true;
    case kEffectDriftingExplosion:
      QueueSprite(effect, px + a * Cos(effect.angle), py + a * Sin(effect.angle),
                  effectImages[kImageExplode], ExplosionScale(a) / 10, 255 - 6 * a);
      return true;
    case kEffectBlockBreak: {
      // Integer division keeps the fall at 0 for ages 1 and 2; at age 10 the pieces have dropped
      // 20 pixels.
      const int fall = a * a / 5;
      QueueSprite(effect, px - a, py + fall - a, effectImages[kImageBreak1], 1.0, 255 - 6 * a);
      QueueSprite(effect, px + a, py + fall - a, effectImages[kImageBreak2], 1.0, 255 - 6 * a);
      QueueSprite(effect, px - a, py + fall + a, effectImages[kImageBreak3], 1.0, 255 - 6 * a);
      QueueSprite(effect, px + a, py + fall + a, effectImages[kImageBreak4], 1.0, 255 - 6 * a);
      return true;
    }
    default:
      return false;
  }
}

// Checked after the sprites are queued, so an explosion is still drawn at age 41, with alpha 255 -
// 246 = 9. A longer life would take that alpha below zero from age 43.
bool HasEnded(const Effect& effect) {
  switch (effect.kind) {
    case kEffectSparkle: return effect.age > 60;
    case kEffectClearBanner: return effect.age > 120;
    default: return effect.age > 40;
  }
}

}  // namespace

// The names must stay in the order of the EffectImage enumerators, which index the table.
void LoadEffectImages() {
  const char* names[7] = {"dat\\Image\\Anime\\ti.png",          "dat\\Image\\Anime\\clear.png",
                          "dat\\Image\\Anime\\explode.png",     "dat\\Image\\Anime\\BreakBlock1.png",
                          "dat\\Image\\Anime\\BreakBlock2.png", "dat\\Image\\Anime\\BreakBlock3.png",
                          "dat\\Image\\Anime\\BreakBlock4.png"};
  for (int i = 0; i < 7; ++i) effectImages[i] = LoadImage(names[i]);
}

Effect* CreateEffect(int kind, int x, int y, bool anchored, double angle) {
  auto* effect = new Effect;
  effect->kind = kind;
  effect->x = x;
  effect->y = y;
  effect->angle = angle;
  effect->depth = kEffectDepth;
  // Keeps the addresses of the offsets rather than their values, so the effect follows later
  // camera movement.
  if (anchored) {
    effect->offsetX = &cameraOffsetX;
    effect->offsetY = &cameraOffsetY;
  }
  AppendNode(effects, effect);
  return effect;
}

void UpdateEffects() {
  Effect* effect = effects.head;
  while (effect) {
    // Taken first because RemoveEffect may delete the current node. An unknown kind is removed on
    // its first update with nothing drawn.
    Effect* following = effect->next;
    ++effect->age;
    if (!QueueEffect(*effect) || HasEnded(*effect)) RemoveEffect(effect);
    effect = following;
  }
}

void RemoveEffect(Effect* effect) {
  UnlinkNode(effects, effect);
  delete effect;
}

void RemoveAllEffects() {
  while (effects.head) RemoveEffect(effects.head);
}
