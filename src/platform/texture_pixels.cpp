/*
 * Copies a texture onto a temporary render target and reads the pixels from there, then puts back
 * the renderer's target and the texture's settings before the scratch texture goes.
 */
#include "platform/texture_pixels.h"

bool ReadTexturePixels(SDL_Renderer* renderer, SDL_Texture* texture, int& width, int& height,
                       std::vector<uint32_t>& argb) {
  argb.clear();
  width = height = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) return false;
  // Copied unblended and unmodulated onto a scratch target, whose pixels the renderer can read.
  SDL_Texture* scratch = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!scratch) return false;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  Uint8 alpha = 255, red = 255, green = 255, blue = 255;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_GetTextureAlphaMod(texture, &alpha);
  SDL_GetTextureColorMod(texture, &red, &green, &blue);
  // SDL_RenderCopy applies the texture's own blend mode and modulation, so they are neutralised
  // for the copy. Both early returns come before this point, with nothing yet to restore.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, scratch);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  argb.resize(static_cast<size_t>(width) * height);
  // Reads the current target, so the old one may return only afterwards. Rows are packed: width *
  // 4 bytes each.
  const bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4) == 0;
  if (!read) argb.clear();
  SDL_SetRenderTarget(renderer, target);
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureAlphaMod(texture, alpha);
  SDL_SetTextureColorMod(texture, red, green, blue);
  SDL_DestroyTexture(scratch);
  return read;
}
