#include "platform/browser_page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

// Resolves at the page's next animation frame; the page's own code (events, audio, drawing) runs
// in the meantime. The page may collect the game's work time per frame through onFrameWork.
EM_ASYNC_JS(void, NextAnimationFrame, (double busyMilliseconds), {
  if (busyMilliseconds >= 0 && Module["onFrameWork"]) Module["onFrameWork"](busyMilliseconds);
  await new Promise(resolve => requestAnimationFrame(resolve));
});

double PageNow() { return emscripten_get_now() / 1000.0; }

}  // namespace

void WaitForPageFrame(double seconds, double busySeconds) {
  // Frames are due on the game's 60 Hz clock, animation frames come at the display's rate: on a
  // faster display some animation frames pass without a game frame.
  constexpr double kHalfFrame = 0.5 / 60.0;
  const double due = PageNow() + seconds;
  NextAnimationFrame(busySeconds * 1000.0);
  while (due - PageNow() > kHalfFrame) NextAnimationFrame(-1.0);
}

void EndPage(int code) {
  // A plain exit() would leave the runtime running (each frame handed back keeps it alive).
  emscripten_force_exit(code);
}

void KeepFilesInPage() {
  EM_ASM({
    if (Module["keepFiles"]) Module["keepFiles"]();
  });
}

#else

void WaitForPageFrame(double, double) {}
void EndPage(int) {}
void KeepFilesInPage() {}

#endif
