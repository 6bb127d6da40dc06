/*
 * Edits the key layout on a private copy and opens the assist page from the configuration screen.
 * ConfigHelpBegin has to run at the start of each visit, because the file-level help object keeps
 * its values from the last one. Clicks change only the copy until ConfigHelpEnd puts it in use
 * after OK. The assist page saves by itself, so a later Cancel does not undo it.
 */
#include "frontend/config_help.h"

#include <cstdlib>

#include "frontend/assist_page.h"
#include "frontend/help_captions.h"
#include "platform/images.h"
#include "platform/text.h"
#include "shell/key_layout.h"
#include "shell/settings_file.h"
#include "shell/sound_bank.h"

namespace {

// The lower left of the screen, under the block control label: the assist button left of that
// label, the layout choice and the key line below it.
constexpr int kAssistX = 80, kAssistY = 398;
constexpr int kLayoutY = 452;
constexpr int kClassicX = 254, kArrowsPushX = 360;
constexpr int kControlsY = 480;

struct ConfigHelp {
  KeyLayout workLayout = KeyLayout::kClassic;
  int hover = 0;  // 1 assist button, 2 classic, 3 arrows push
};

ConfigHelp help;

unsigned Ink() { return MakeColor(60, 40, 40); }
unsigned Pink() { return MakeColor(255, 111, 145); }

// The layout areas reach 49 pixels from centres 106 apart, so x 304 to 310 between them hits
// neither.
int HoverAt(int x, int y) {
  if (std::abs(x - kAssistX) < 50 && std::abs(y - kAssistY) < 26) return 1;
  if (std::abs(y - kLayoutY) < 13) {
    if (std::abs(x - kClassicX) < 50) return 2;
    if (std::abs(x - kArrowsPushX) < 50) return 3;
  }
  return 0;
}

void Pill(int cx, int cy, int halfW, int halfH, const char* words, bool lit, bool hover) {
  DrawRect(cx - halfW - 2, cy - halfH - 2, cx + halfW + 2, cy + halfH + 2, Ink(), 1);
  DrawRect(cx - halfW, cy - halfH, cx + halfW, cy + halfH, lit ? Pink() : MakeColor(243, 230, 212), 1);
  if (hover) DrawRect(cx - halfW - 4, cy - halfH - 4, cx + halfW + 4, cy + halfH + 4, MakeColor(255, 207, 51), 0);
  DrawText(cx - MeasureText(words, -1) / 2, cy - 8, words, lit ? MakeColor(255, 255, 255) : Ink(), 0);
}

}  // namespace

void ConfigHelpBegin() { help = ConfigHelp{CurrentKeyLayout(), 0}; }

int ConfigHelpInput(int leftFrames, int rightFrames, int x, int y) {
  help.hover = HoverAt(x, y);
  // Does nothing while the right button is down; ConfigButtonHitTest sees that press next and
  // cancels the screen.
  if (leftFrames != 1 || rightFrames != 0 || help.hover == 0) return 0;
  PlayEffect(kSoundClick);
  // Code 1 falls through to the last branch, which blocks until the assist page is left.
  if (help.hover == 2) help.workLayout = KeyLayout::kClassic;
  else if (help.hover == 3) help.workLayout = KeyLayout::kArrowsPush;
  else return RunAssistPage() ? 1 : -1;
  return 0;
}

void ConfigHelpEnd(bool ok) {
  // Picking another layout and then the old one again counts as no change.
  if (!ok || help.workLayout == CurrentKeyLayout()) return;
  UseKeyLayout(help.workLayout);
  StoreKeyLayout(settingsFile, help.workLayout);
  SaveSettingsFile();
}

void DrawConfigHelp() {
  const HelpCaptions& words = *CurrentHelpCaptions();
  SetFontThickness(6);
  SetFontSize(20);
  // Hover is not refreshed while the assist page runs its own loop, so without the second test the
  // button would stay ringed beneath it.
  Pill(kAssistX, kAssistY, 46, 22, words.assistButton, false, help.hover == 1 && !assistPage);
  SetFontSize(18);
  DrawText(40, kLayoutY - 10, words.keyLayout, Ink(), 0);
  SetFontSize(15);
  Pill(kClassicX, kLayoutY, 48, 11, words.classic, help.workLayout == KeyLayout::kClassic, help.hover == 2);
  Pill(kArrowsPushX, kLayoutY, 48, 11, words.arrowsPush, help.workLayout == KeyLayout::kArrowsPush, help.hover == 3);
  SetFontSize(14);
  const char* line = help.workLayout == KeyLayout::kArrowsPush ? words.controlsArrowsPush : words.controlsClassic;
  DrawText(40, kControlsY - 7, line, MakeColor(138, 106, 90), 0);
  DrawAssistPage();
}
