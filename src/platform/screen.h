#pragma once
// Window, screen and frame operations of the platform layer.
#include <cstdint>
#include <vector>

int SetWindowMode(int windowed);
int SetScreenMode(int width, int height, int colourBits, int refreshRate);
int SetWindowTitle(const char* title);
int SetLogOutput(int enabled);
// Opens the window (or the off-screen canvas), text and sound. -1 when it cannot, or when another
// instance of the game is running.
int PlatformInit();
// SIGTERM, SIGINT and SIGHUP from now on end the run at the next frame, as a closed window does.
// Called first thing at start-up, so that a signal during loading is not lost; PlatformInit calls it
// too, and PlatformEnd restores the previous handlers.
void InstallStopHandlers();
int PlatformEnd();
int SetDrawTargetBack(int target);
int SetDrawFilter(int bilinear);
int SetCursorVisible(int visible);
// Gives the window the picture of a data file as its icon; nothing happens without a window or file.
int SetWindowIconImage(const char* path);
// Handles window events and refreshes the input. -1 once the window is closed (for an input log:
// once the log has ended).
int ProcessMessages();
// A function called at the start of every ProcessMessages, before the frame's events and input (a
// tool that follows a run frame by frame sets it); null for none.
void SetFrameStartHook(void (*hook)());
// True once ProcessMessages has reported the window closed (or the platform is not running). Unlike
// ProcessMessages it reads no new frame, so a caller may ask after a scene has returned.
bool WindowClosed();
int ClearScreen();
// Presents the frame and holds the game at 60 frames per second.
int FlipScreen();

// The next FlipScreen copies the finished frame's 800 x 600 pixels (row by row, 0xAARRGGBB) into
// `pixels` before it is presented; null cancels the request.
void CaptureNextFrame(std::vector<uint32_t>* pixels);

// Sleeps; used between scenes. Headless runs do not wait.
void WaitMilliseconds(int milliseconds);

// Frames presented so far.
long GetFrameCount();
// False when nothing would be seen of this frame's drawing (headless frames that are not saved).
bool FramePixelsWanted();
