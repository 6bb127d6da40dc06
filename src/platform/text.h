#pragma once
// Text drawing. Strings are UTF-8. Rendered strings are kept between frames, so text that does not
// change costs no glyph rendering per frame.

// The face is looked up through fontconfig; "ＭＳ Ｐ明朝" and any face that is not installed fall back to
// IPA P Mincho, then to any Japanese font.
int SetFontName(const char* face, int charset);
int SetFontSize(int size);            // -1 means 16
int SetFontThickness(int thickness);  // -1 means 6; 7 and above draw bold
// -1 means 0. 0 plain, 1 plain with edge, 2 anti-aliased, 3 anti-aliased with edge.
int SetFontType(int type);
int DrawText(int x, int y, const char* text, unsigned colour, unsigned edgeColour);
int DrawFormattedText(int x, int y, unsigned colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Width in pixels of the first `length` bytes of text (a negative length means all of it).
int MeasureText(const char* text, int length);
int MeasureFormattedText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// How many strings have been rendered into pictures so far (drawing cached text adds nothing).
long RenderedTextCount();
// The font file the current face was found in; empty when no font could be found.
const char* CurrentFontFile();
