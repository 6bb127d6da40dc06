/*
 * Keeps one save problem until a screen takes it, and draws it as a strip.
 */
#include "shell/save_notice.h"

#include "platform/images.h"
#include "platform/text.h"

namespace {

std::string pending;

}  // namespace

void NoteSaveProblem(const std::string& what) { pending = what; }

std::string TakeSaveNotice() {
  std::string notice;
  // Swapping with an empty string takes the notice and clears it in one step, so a second call
  // gets nothing.
  notice.swap(pending);
  return notice;
}

void DrawSaveNotice(const std::string& notice) {
  if (notice.empty()) return;
  const std::string text = "セーブできません: " + notice;
  SetFontSize(kSaveNoticeFontSize);
  SetBlendMode(1, 200);
  DrawRect(0, 574, 800, 600, MakeColor(0, 0, 0), 1);
  SetBlendMode(0, 0);
  DrawText(8, 578, text.c_str(), MakeColor(255, 230, 120), 0);
}
