#include "frontend/practice_locks.h"

#include "platform/images.h"

namespace {

constexpr int kAreaRows = 8;
constexpr int kStageRows = 4;
constexpr int kCharacterRows = 4;

// A button's face (centre, half sizes) under a veil of the panel's paper, with a padlock.
void Locked(int cx, int cy, int halfW, int halfH) {
  SetBlendMode(1, 170);
  DrawRect(cx - halfW, cy - halfH, cx + halfW, cy + halfH, MakeColor(236, 230, 222), 1);
  SetBlendMode(0, 0);
  const unsigned ink = MakeColor(91, 59, 46);
  // The shackle, then the body with its keyhole.
  DrawRect(cx - 6, cy - 13, cx + 7, cy - 1, ink, 0);
  DrawRect(cx - 5, cy - 12, cx + 6, cy - 2, ink, 0);
  DrawRect(cx - 10, cy - 3, cx + 11, cy + 13, ink, 1);
  DrawRect(cx - 8, cy - 1, cx + 9, cy + 11, MakeColor(255, 207, 51), 1);
  DrawRect(cx - 1, cy + 2, cx + 2, cy + 8, ink, 1);
}

}  // namespace

void DrawPracticeLocks(int areas, int stages, int characters) {
  for (int row = areas + 1; row <= kAreaRows; ++row) Locked(65, 63 * row + 61, 38, 23);
  for (int row = stages + 1; row <= kStageRows; ++row) Locked(305, 63 * row + 141, 38, 23);
  for (int row = characters + 1; row <= kCharacterRows; ++row) Locked(580, 63 * row + 141, 83, 23);
}
