#pragma once
// What the frame operations (window, events, present) ask of the input, text and image modules at
// the start and end of the platform and of every frame. Only platform/ includes this.
#include <SDL.h>

#include <vector>

// Input module hooks, called by the frame operations.
// Presses seen in this frame's events: a click or key tap shorter than a frame still counts as
// held for the frame in which it happened.
struct InputPresses {
  int buttons = 0;  // bit 0 left, 1 right, 2 middle
  std::vector<SDL_Scancode> keys;
};
void InputBeginFrameFromEvents(const InputPresses& presses);
bool InputEndFrame();  // false once an input log has ended
bool InputOpenLogs();
void InputCloseLogs();

// Text module hooks.
void TextInit();
void TextEnd();
void TextFrameDone();

// Images module hook.
void ImagesEnd();
