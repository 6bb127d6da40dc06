/*
 * Fills a table of SDL_ttf and fontconfig functions once per run and hands out a pointer to it. A
 * browser build takes the addresses of linked functions; other builds look each one up by name in
 * the shared libraries. The table is handed out only when the whole load succeeds, so callers need
 * to check just the one pointer for null.
 */
#include "platform/font_library.h"

#include "platform/library_loader.h"
#include "platform/run_options.h"

#include <SDL.h>

#include <string>

namespace {

#ifdef __EMSCRIPTEN__
// A browser build links the library into the program.
bool Load(FontLibrary& library) {
  // The order must match the fields of FontLibrary, which has no fontconfig members in this build.
  library = {&TTF_Init,           &TTF_WasInit,        &TTF_Quit,           &TTF_OpenFont,
             &TTF_CloseFont,      &TTF_SetFontStyle,   &TTF_SetFontOutline, &TTF_SetFontHinting,
             &TTF_RenderUTF8_Blended, &TTF_RenderUTF8_Solid, &TTF_SizeUTF8};
  return true;
}
#else
bool Load(FontLibrary& library) {
  void* ttf = OpenLibrary("libSDL2_ttf-2.0.so.0");
  void* fc = ttf ? OpenLibrary("libfontconfig.so.1") : nullptr;
  // fc is null when either library failed to open, so this test covers both. The chain stops at
  // the first function not found and may leave the table partly filled.
  return fc && FindFunction(ttf, "TTF_Init", library.init) && FindFunction(ttf, "TTF_WasInit", library.wasInit) &&
         FindFunction(ttf, "TTF_Quit", library.quit) && FindFunction(ttf, "TTF_OpenFont", library.openFont) &&
         FindFunction(ttf, "TTF_CloseFont", library.closeFont) &&
         FindFunction(ttf, "TTF_SetFontStyle", library.setFontStyle) &&
         FindFunction(ttf, "TTF_SetFontOutline", library.setFontOutline) &&
         FindFunction(ttf, "TTF_SetFontHinting", library.setFontHinting) &&
         FindFunction(ttf, "TTF_RenderUTF8_Blended", library.renderBlended) &&
         FindFunction(ttf, "TTF_RenderUTF8_Solid", library.renderSolid) &&
         FindFunction(ttf, "TTF_SizeUTF8", library.sizeUtf8) && FindFunction(fc, "FcInit", library.fcInit) &&
         FindFunction(fc, "FcNameParse", library.fcNameParse) &&
         FindFunction(fc, "FcConfigSubstitute", library.fcConfigSubstitute) &&
         FindFunction(fc, "FcDefaultSubstitute", library.fcDefaultSubstitute) &&
         FindFunction(fc, "FcFontMatch", library.fcFontMatch) &&
         FindFunction(fc, "FcPatternDestroy", library.fcPatternDestroy) &&
         FindFunction(fc, "FcPatternGetString", library.fcPatternGetString);
}
#endif

}  // namespace

const FontLibrary* LoadFontLibrary() {
  static FontLibrary library{};
  // The initializer of a static runs a single time, so a failure is reported once and remembered
  // without another try.
  static const bool loaded = [] {
    if (Load(library)) return true;
    ReportProblem(std::string("no text can be shown: the font libraries (SDL_ttf, fontconfig) cannot be loaded (") +
                  SDL_GetError() + ")");
    return false;
  }();
  return loaded ? &library : nullptr;
}
