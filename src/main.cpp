/*
 * Hands the game's exit code to EndPage before returning it.
 */
#include "game/startup.h"
#include "platform/browser_page.h"

int main(int argc, char** argv) {
  const int code = RunGame(argc, argv);
  EndPage(code);
  return code;
}
