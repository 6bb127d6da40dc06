#pragma once
// Reading a texture's pixels back from the renderer. Only platform/ includes this.
#include <SDL.h>

#include <cstdint>
#include <vector>

// The texture's pixels as they are stored (row by row, 0xAARRGGBB, no blending or modulation), and
// its size; false (and `argb` empty) when the renderer cannot give them. The renderer's target and
// the texture's settings are left as they were.
bool ReadTexturePixels(SDL_Renderer* renderer, SDL_Texture* texture, int& width, int& height,
                       std::vector<uint32_t>& argb);
