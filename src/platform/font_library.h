#pragma once
// SDL_ttf, which draws text, and fontconfig, which finds the font files: loaded with the first text
// drawn or measured, so that a run which shows no text (headless) does not load them.
#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

struct FontLibrary {
  decltype(&TTF_Init) init;
  decltype(&TTF_WasInit) wasInit;
  decltype(&TTF_Quit) quit;
  decltype(&TTF_OpenFont) openFont;
  decltype(&TTF_CloseFont) closeFont;
  decltype(&TTF_SetFontStyle) setFontStyle;
  decltype(&TTF_SetFontOutline) setFontOutline;
  decltype(&TTF_SetFontHinting) setFontHinting;
  decltype(&TTF_RenderUTF8_Blended) renderBlended;
  decltype(&TTF_RenderUTF8_Solid) renderSolid;
  decltype(&TTF_SizeUTF8) sizeUtf8;
#ifndef __EMSCRIPTEN__
  decltype(&FcInit) fcInit;
  decltype(&FcNameParse) fcNameParse;
  decltype(&FcConfigSubstitute) fcConfigSubstitute;
  decltype(&FcDefaultSubstitute) fcDefaultSubstitute;
  decltype(&FcFontMatch) fcFontMatch;
  decltype(&FcPatternDestroy) fcPatternDestroy;
  decltype(&FcPatternGetString) fcPatternGetString;
#endif
};

// The libraries' functions, loaded at the first call; null when they cannot be loaded (SDL_GetError
// says why), and then at every later call too.
const FontLibrary* LoadFontLibrary();
