#pragma once
// Short animations that live a fixed number of frames: sparkles, the clear banner, explosions, the
// jets' exhaust and a breaking crate. Anchored effects follow the world (the camera offsets);
// the others stay where they are on the screen.
#include "shell/linked_list.h"

enum EffectKind {
  kEffectSparkle = 0,
  kEffectClearBanner = 1,
  kEffectExplosion = 2,
  kEffectHalfExplosion = 3,
  kEffectSmallExplosion = 4,
  kEffectDriftingExplosion = 5,
  kEffectBlockBreak = 6,
};

struct Effect {
  const int* offsetX = nullptr;  // camera offsets for world-anchored effects, none otherwise
  const int* offsetY = nullptr;
  int x = 0;
  int y = 0;
  int kind = 0;
  int depth = 0;
  int age = 0;
  double angle = 0.0;
  Effect* next = nullptr;
  Effect* prev = nullptr;
};

// Effects are drawn in front of blocks (10), actors (9 and 0) and the player (1).
constexpr int kEffectDepth = -1;

extern LinkedList<Effect> effects;

// Image table of the effects: "ti.png", "clear.png", "explode.png", "BreakBlock1.png" to "BreakBlock4.png".
enum EffectImage { kImageSparkle, kImageClear, kImageExplode, kImageBreak1, kImageBreak2, kImageBreak3, kImageBreak4 };
extern int effectImages[7];
void LoadEffectImages();

Effect* CreateEffect(int kind, int x, int y, bool anchored, double angle);
// Ages every effect by one frame, queues its sprites and removes the ones that have ended.
void UpdateEffects();
void RemoveEffect(Effect* effect);
void RemoveAllEffects();
