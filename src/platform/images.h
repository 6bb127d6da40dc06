#pragma once
// Images: loading PNG pictures into drawable handles, and drawing them onto the 800 x 600 canvas.
// A handle is > 0; a failed load gives -1, and drawing an invalid handle draws nothing.

int LoadImage(const char* path);
// Cuts `count` cells of cellWidth x cellHeight, row by row over `columns` x `rows`, into handles.
// On failure every handle is -1 and the result is -1.
int LoadImageGrid(const char* path, int count, int columns, int rows, int cellWidth, int cellHeight, int* handles);
int DeleteImage(int handle);
int GetImageSize(int handle, int* width, int* height);

// By the top-left corner. transparent 0 ignores the picture's own transparency.
int DrawImage(int x, int y, int handle, int transparent);
// About the picture's centre, scaled, turned by radians (clockwise on screen), mirrored left-right.
int DrawImageRotated(double x, double y, double scale, double radians, int handle, int transparent, int mirrored);
// From (x1, y1) to (x2, y2), the far edge excluded.
int DrawRect(int x1, int y1, int x2, int y2, unsigned colour, int filled);
unsigned MakeColor(int red, int green, int blue);
// mode 0: no blending; 1: alpha blending with value as opacity. Values clamp to 0..255.
int SetBlendMode(int mode, int value);
// Multiplies the colours of what is drawn; 255 each leaves them as they are.
int SetDrawBrightness(int red, int green, int blue);

// 8-bit palette pictures held in memory so that their colours can be changed. Handles > 0.
int LoadPixelImage(const char* path);
int GetPaletteColor(int pixelImage, int index, int* red, int* green, int* blue, int* alpha);
int SetPaletteColor(int pixelImage, int index, int red, int green, int blue, int alpha);
// A drawable image of the picture with its current colours.
int ImageFromPixelImage(int pixelImage);
int DeleteAllPixelImages();
