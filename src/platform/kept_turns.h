#pragma once
// Turned pictures kept from frame to frame: a sprite drawn turned at the same angle, size and
// mirroring in consecutive frames (a bar at rest) is turned once into a picture of its own, which
// later frames copy as it is. Only on the software renderer, where turning a copy makes the same
// turned picture and copies it the same way, so that the kept picture gives the very same pixels.
// Only platform/ includes this.
#include <SDL.h>

struct TurnedCopy {
  int handle = 0;                  // the image drawn
  SDL_Texture* texture = nullptr;  // its texture, prepared for the draw (blending, colours, filter)
  SDL_Rect source{};               // its cell in the texture
  SDL_FRect target{};              // where the unturned picture lies on the canvas
  double degrees = 0.0;
  bool mirrored = false;
};

// Draws the copy from its kept turned picture, making that picture when the same copy was drawn
// in the frame before. False when it was not drawn (the caller turns it as usual).
bool DrawKeptTurn(const TurnedCopy& copy);
// Lets go of the kept pictures of an image (of all when handle < 1).
void ForgetKeptTurns(int handle);
// Called at every frame's end: pictures not drawn for two seconds are let go.
void KeptTurnsFrameDone(long frame);
