#pragma once
// Asks a question with three buttons before the window opens.

struct ThreeWayQuestion {
  const char* caption;
  const char* text;
  const char* first;   // the Enter key
  const char* second;
  const char* third;   // the Escape key, and closing the box
};

// Asks through the desktop's dialog program (zenity), which draws with the desktop's fonts and so
// shows any language, with `wanted`. Without it, asks with SDL's own box, which draws with the X
// server's core fonts (seldom any Japanese) and so gets `plain` (all ASCII). Returns 1 for the first
// button, 0 for the second, -1 for the third and for a closed box. When no box can be shown at all,
// the answer is 0 and the terminal says so.
int AskThreeWay(const ThreeWayQuestion& wanted, const ThreeWayQuestion& plain);
