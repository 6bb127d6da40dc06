#include "threat.h"

#include <algorithm>
#include <cmath>

#include "stage/actors.h"
#include "stage/player.h"

double Threat(const Player& ball, int horizonFrames, double margin) {
  double total = 0;
  for (const Actor* actor = actors.head; actor; actor = actor->next) {
    if (actor->kind <= 0 || actor->damage <= 0 || actor->radius <= 0) continue;
    double x = actor->x, y = actor->y, vx = actor->vx, vy = actor->vy;
    const double reach = actor->radius + ball.radius;
    double worst = 0;
    for (int frame = 0; frame <= horizonFrames; ++frame) {
      if (actor->lifetime >= 0 && frame * 10 > actor->lifetime) break;
      const double gap = std::hypot(x - ball.x, y - ball.y) - reach;
      if (gap < margin) {
        // Nearer is worse, and a pass a second away counts half as much as one now.
        worst = std::max(worst, (margin - std::max(gap, 0.0)) / margin / (1.0 + frame / 60.0));
      }
      // One frame: ten substeps of gravity and motion.
      for (int substep = 0; substep < 10; ++substep) {
        if (actor->falls) vy += actor->gravity;
        x += vx / 10;
        y += vy / 10;
      }
    }
    total += worst;
  }
  return total;
}
