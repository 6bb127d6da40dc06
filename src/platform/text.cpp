#include "platform/text.h"

#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/backend.h"
#include "platform/font_library.h"
#include "platform/frame_hooks.h"

namespace {

struct TextStyle {
  std::string facePath;
  int size = 16;
  int thickness = 6;
  int type = 0;
};

struct CachedText {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  long lastUsed = 0;
};

bool textStarted = false;  // TextInit ran; the library starts with the first text
bool ttfTried = false;     // the library was loaded and started, or that failed
bool ttfReady = false;
const FontLibrary* ttf = nullptr;
TextStyle style;
std::map<std::tuple<std::string, int, bool, int>, TTF_Font*> fonts;  // path, size, bold, outline
std::unordered_map<std::string, CachedText> renderedTexts;
// Widths of measured texts, by font; a font's list is started afresh once it holds this many.
constexpr size_t kMeasuredWidthsKept = 1024;
std::map<TTF_Font*, std::unordered_map<std::string, int>> measuredWidths;
long textFrame = 0;
long renderCount = 0;

constexpr const char* kStandInFace = "IPAPMincho";

#ifdef __EMSCRIPTEN__
// A browser has no font configuration to ask: the page ships the stand-in face with the data, and
// every face is drawn with it.
std::string FindFontFile(const std::string&) {
  constexpr const char* kShippedFont = "/fonts/ipamp.ttf";
  return access(kShippedFont, R_OK) == 0 ? kShippedFont : "";
}
#else
std::string FindFontFile(const std::string& face) {
  std::string wanted = face;
  if (wanted.empty() || wanted == "ＭＳ Ｐ明朝" || wanted == "MS PMincho") wanted = kStandInFace;
  std::string found;
  const FontLibrary* library = LoadFontLibrary();
  if (!library || !library->fcInit()) return found;
  for (const std::string& candidate : {wanted, std::string(kStandInFace), std::string(":lang=ja")}) {
    FcPattern* pattern = library->fcNameParse(reinterpret_cast<const FcChar8*>(candidate.c_str()));
    if (!pattern) continue;
    library->fcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    library->fcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = library->fcFontMatch(nullptr, pattern, &result);
    library->fcPatternDestroy(pattern);
    if (!match) continue;
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    library->fcPatternGetString(match, FC_FAMILY, 0, &family);
    if (library->fcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      const std::string familyName = family ? reinterpret_cast<const char*>(family) : "";
      // fontconfig always answers with something; take it only if it is the face asked for, or as
      // the last resort.
      const bool exact = candidate.front() == ':' || familyName.find(candidate) != std::string::npos ||
                         candidate.find(familyName) != std::string::npos;
      if (exact || found.empty()) found = reinterpret_cast<const char*>(file);
      library->fcPatternDestroy(match);
      if (exact) break;
      continue;
    }
    library->fcPatternDestroy(match);
  }
  return found;
}
#endif

// The faces asked for since the start, not yet looked up: fontconfig reads its whole configuration
// on first use, which a run that never shows text (headless) need not pay for.
std::vector<std::string> facesAsked;

// The file of the last face asked for that was found.
const std::string& FacePath() {
  for (const std::string& face : facesAsked) {
    const std::string path = FindFontFile(face);
    if (!path.empty()) style.facePath = path;
  }
  facesAsked.clear();
  return style.facePath;
}

// Loads and starts the text libraries the first time text is drawn or measured after TextInit.
bool TextLibraryReady() {
  if (!textStarted) return false;
  if (ttfTried) return ttfReady;
  ttfTried = true;
  ttf = LoadFontLibrary();
  ttfReady = ttf && (ttf->wasInit() || ttf->init() == 0);
  return ttfReady;
}

TTF_Font* FontFor(bool outline) {
  if (!TextLibraryReady() || FacePath().empty()) return nullptr;
  const bool bold = style.thickness >= 7;
  const auto key = std::make_tuple(style.facePath, style.size, bold, outline ? 1 : 0);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  TTF_Font* font = ttf->openFont(style.facePath.c_str(), std::max(1, style.size));
  if (font) {
    ttf->setFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    if (outline) ttf->setFontOutline(font, 1);
    ttf->setFontHinting(font, TTF_HINTING_LIGHT);
  }
  fonts[key] = font;
  return font;
}

SDL_Color ColourOf(unsigned colour) {
  return SDL_Color{static_cast<Uint8>((colour >> 16) & 0xFF), static_cast<Uint8>((colour >> 8) & 0xFF),
                   static_cast<Uint8>(colour & 0xFF), 255};
}

SDL_Surface* RenderLine(TTF_Font* font, const std::string& text, unsigned colour, bool smooth) {
  return smooth ? ttf->renderBlended(font, text.c_str(), ColourOf(colour))
                : ttf->renderSolid(font, text.c_str(), ColourOf(colour));
}

// Renders the text (with its edge when the type has one) into one texture.
CachedText RenderText(const std::string& text, unsigned colour, unsigned edgeColour) {
  CachedText cached;
  TTF_Font* font = FontFor(false);
  if (!font || text.empty()) return cached;
  const bool smooth = style.type >= 2;
  const bool edged = style.type == 1 || style.type == 3;
  SDL_Surface* body = RenderLine(font, text, colour, smooth);
  if (!body) return cached;
  SDL_Surface* result = body;
  TTF_Font* outlineFont = edged ? FontFor(true) : nullptr;
  if (outlineFont) {
    SDL_Surface* edge = RenderLine(outlineFont, text, edgeColour, smooth);
    if (edge) {
      SDL_Surface* combined = SDL_ConvertSurfaceFormat(edge, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_Surface* bodyArgb = SDL_ConvertSurfaceFormat(body, SDL_PIXELFORMAT_ARGB8888, 0);
      if (combined && bodyArgb) {
        SDL_SetSurfaceBlendMode(bodyArgb, SDL_BLENDMODE_BLEND);
        SDL_Rect at{1, 1, bodyArgb->w, bodyArgb->h};
        SDL_BlitSurface(bodyArgb, nullptr, combined, &at);
        SDL_FreeSurface(body);
        result = combined;
      } else if (combined) {
        SDL_FreeSurface(combined);
      }
      if (bodyArgb) SDL_FreeSurface(bodyArgb);
      SDL_FreeSurface(edge);
    }
  }
  Backend& backend = GetBackend();
  cached.texture = SDL_CreateTextureFromSurface(backend.renderer, result);
  cached.width = result->w;
  cached.height = result->h;
  SDL_FreeSurface(result);
  if (cached.texture) SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
  return cached;
}

std::string CacheKey(const std::string& text, unsigned colour, unsigned edgeColour) {
  return FacePath() + '\x1f' + std::to_string(style.size) + '\x1f' + std::to_string(style.thickness) + '\x1f' +
         std::to_string(style.type) + '\x1f' + std::to_string(colour) + '\x1f' + std::to_string(edgeColour) +
         '\x1f' + text;
}

std::string Format(const char* format, va_list arguments) {
  char buffer[2048];
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
  return buffer;
}

// Cuts a UTF-8 string to at most `length` bytes without splitting a character.
std::string Prefix(const char* text, int length) {
  std::string value = text ? text : "";
  if (length < 0 || static_cast<size_t>(length) >= value.size()) return value;
  size_t cut = static_cast<size_t>(length);
  while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
  return value.substr(0, cut);
}

}  // namespace

void TextInit() {
  textStarted = true;
  style = TextStyle{};
  facesAsked.assign(1, kStandInFace);
}

void TextEnd() {
  for (auto& [key, cached] : renderedTexts) {
    if (cached.texture) SDL_DestroyTexture(cached.texture);
  }
  renderedTexts.clear();
  for (auto& [key, font] : fonts) {
    if (font) ttf->closeFont(font);
  }
  fonts.clear();
  measuredWidths.clear();
  if (ttfReady) ttf->quit();
  ttfReady = false;
  ttfTried = false;
  textStarted = false;
}

void TextFrameDone() {
  ++textFrame;
  if (textFrame % 60 != 0) return;
  // Text not drawn for two seconds is let go.
  for (auto it = renderedTexts.begin(); it != renderedTexts.end();) {
    if (textFrame - it->second.lastUsed > 120) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = renderedTexts.erase(it);
    } else {
      ++it;
    }
  }
}

int SetFontName(const char* face, int) {
  facesAsked.push_back(face ? face : "");
  return 0;
}

int SetFontSize(int size) {
  style.size = size < 0 ? 16 : size;
  return 0;
}

int SetFontThickness(int thickness) {
  style.thickness = thickness < 0 ? 6 : thickness;
  return 0;
}

int SetFontType(int type) {
  style.type = (type < 0 || type > 3) ? 0 : type;
  return 0;
}

int DrawText(int x, int y, const char* text, unsigned colour, unsigned edgeColour) {
  Backend& backend = GetBackend();
  if (!text || !*text || !backend.renderer || !backend.drawPixels) return 0;
  const std::string value = text;
  const std::string key = CacheKey(value, colour, edgeColour);
  auto it = renderedTexts.find(key);
  if (it == renderedTexts.end()) {
    it = renderedTexts.emplace(key, RenderText(value, colour, edgeColour)).first;
    ++renderCount;
  }
  CachedText& cached = it->second;
  cached.lastUsed = textFrame;
  if (!cached.texture) return 0;
  const bool alpha = backend.blendMode == 1;
  SDL_SetTextureAlphaMod(cached.texture, static_cast<Uint8>(alpha ? backend.blendValue : 255));
  SDL_SetTextureColorMod(cached.texture, static_cast<Uint8>(backend.brightRed),
                         static_cast<Uint8>(backend.brightGreen), static_cast<Uint8>(backend.brightBlue));
  const int shift = (style.type == 1 || style.type == 3) ? 1 : 0;  // the edge reaches one pixel out
  const SDL_Rect target{x - shift, y - shift, cached.width, cached.height};
  SettleCanvasClear();
  CanvasCopy(cached.texture, nullptr, target);
  return 0;
}

int DrawFormattedText(int x, int y, unsigned colour, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const std::string text = Format(format, arguments);
  va_end(arguments);
  return DrawText(x, y, text.c_str(), colour, 0);
}

int MeasureText(const char* text, int length) {
  TTF_Font* font = FontFor(false);
  const std::string value = Prefix(text, length);
  if (!font || value.empty()) return 0;
  // The same few texts (the clock, the score) are measured every frame; laying them out is not free.
  auto& widths = measuredWidths[font];
  if (const auto it = widths.find(value); it != widths.end()) return it->second;
  int width = 0, height = 0;
  if (ttf->sizeUtf8(font, value.c_str(), &width, &height) != 0) return 0;
  if (widths.size() >= kMeasuredWidthsKept) widths.clear();
  widths.emplace(value, width);
  return width;
}

int MeasureFormattedText(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const std::string text = Format(format, arguments);
  va_end(arguments);
  return MeasureText(text.c_str(), -1);
}

long RenderedTextCount() { return renderCount; }

const char* CurrentFontFile() { return FacePath().c_str(); }
