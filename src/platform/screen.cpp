#include "platform/screen.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iterator>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/backend.h"
#include "platform/browser_page.h"
#include "platform/files.h"
#include "platform/frame_hooks.h"
#include "platform/instance_lock.h"
#include "platform/kept_turns.h"
#include "platform/pacing.h"
#include "platform/png_decode.h"
#include "platform/run_options.h"
#include "platform/sound.h"

namespace {

Backend& backend = GetBackend();
const PlatformOptions& options = GetPlatformOptions();
bool windowed = true;
std::string windowTitle = "すずくも";
bool closed = false;
long frameCount = 0;
int lockDescriptor = -1;
bool vsyncOn = false;
FramePacer pacer;
VsyncMonitor vsyncMonitor;
void (*frameStartHook)() = nullptr;
std::vector<uint32_t>* capturedFrame = nullptr;  // where the next finished frame's pixels go
bool canvasFillsWindow = false;  // no bars around the canvas: the window need not be cleared
bool drawingToWindow = false;    // the window shows the canvas pixel for pixel: frames are drawn into it
double frameWorkStart = 0.0;     // in a browser: when the game got control back from the page

// SIGTERM, SIGINT and SIGHUP end the run as a closed window does, also headless, where no window
// system turns them into a quit event. The handlers reset themselves, so a second signal ends the
// process at once should the run not come to its end.
constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};
volatile std::sig_atomic_t stopSignalled = 0;
struct sigaction previousActions[std::size(kStopSignals)] {};
bool handlersInstalled = false;

void OnStopSignal(int) { stopSignalled = 1; }

void RemoveStopHandlers() {
  if (!handlersInstalled) return;
  for (size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &previousActions[i], nullptr);
  handlersInstalled = false;
}

double Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Sleeps the whole wait: the system's timers wake the thread within a fraction of a millisecond
// (SDL_Delay would round to whole milliseconds), and a late wake-up is taken up by the pacer's
// schedule instead of adding up.
void WaitSeconds(double seconds) {
  if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

const std::string* ScreenshotPathFor(long frame) {
  for (const auto& [number, path] : options.screenshots) {
    if (number == frame) return &path;
  }
  return nullptr;
}

void DecidePixelsForNextFrame() {
  backend.drawPixels = !options.headless || options.drawHeadless || ScreenshotPathFor(frameCount + 1) != nullptr;
}

// Where the frames are drawn: straight into the window when it shows the canvas at its own size
// (one copy of every pixel less each frame), else into the canvas texture, which the present scales
// into the window. Changed only while the frame's clear is still to be made, so that no drawing is
// split between the two.
void ChooseDrawTarget() {
  int outputW = 0, outputH = 0;
  SDL_GetRendererOutputSize(backend.renderer, &outputW, &outputH);
  const bool toWindow = outputW == kCanvasWidth && outputH == kCanvasHeight;
  if (toWindow == drawingToWindow || !backend.clearPending) return;
  if (SDL_SetRenderTarget(backend.renderer, toWindow ? nullptr : backend.canvas) == 0) drawingToWindow = toWindow;
}

void UpdateLetterbox() {
  int outputW = kCanvasWidth, outputH = kCanvasHeight;
  if (backend.window) SDL_GetRendererOutputSize(backend.renderer, &outputW, &outputH);
  const double scale = std::min(static_cast<double>(outputW) / kCanvasWidth,
                                static_cast<double>(outputH) / kCanvasHeight);
  const int w = std::max(1, static_cast<int>(kCanvasWidth * scale));
  const int h = std::max(1, static_cast<int>(kCanvasHeight * scale));
  backend.letterbox = {(outputW - w) / 2, (outputH - h) / 2, w, h};
  canvasFillsWindow = w == outputW && h == outputH;
  if (backend.window) ChooseDrawTarget();
  // At its own size the canvas is copied pixel for pixel; filtering only matters when it is scaled.
  if (backend.canvas) {
    const bool scaled = w != kCanvasWidth || h != kCanvasHeight;
    SDL_SetTextureScaleMode(backend.canvas, scaled ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
}

void SaveScreenshot(const std::string& path) {
  std::vector<uint8_t> pixels(static_cast<size_t>(kCanvasWidth) * kCanvasHeight * 4);
  if (SDL_RenderReadPixels(backend.renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), kCanvasWidth * 4) != 0) {
    std::fprintf(stderr, "suzukumo: cannot read the frame for %s: %s\n", path.c_str(), SDL_GetError());
    return;
  }
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  if (!WritePngFile(path.c_str(), kCanvasWidth, kCanvasHeight, pixels.data(), kCanvasWidth * 4)) {
    std::fprintf(stderr, "suzukumo: cannot write %s\n", path.c_str());
  }
}

bool ChooseVsync() {
  if (kInBrowser) return false;  // the page's animation frames pace the game
  const int display = SDL_GetWindowDisplayIndex(backend.window);
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0) return false;
  return mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
}

// True when SDL fell back to a video driver that shows nothing (no display to open the window on),
// unless that driver was asked for by name.
bool DrawsNowhere() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy") return false;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return !asked || name != asked;
}

bool OpenWindow() {
  if (!kInBrowser && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
    ReportFatal("there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set); "
                "start the game from a desktop session, or use --headless");
    return false;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;  // PlatformInit says why
  if (!kInBrowser && DrawsNowhere()) {
    ReportFatal(std::string("the display cannot be reached (the only video driver left is \"") +
                (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none") +
                "\", which shows nothing); start the game from a desktop session, or use --headless");
    return false;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // In a browser the canvas fills the page (its style says so); full screen is the browser's choice.
  if (!windowed && !kInBrowser) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  backend.window = SDL_CreateWindow(windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    kCanvasWidth, kCanvasHeight, flags);
  if (!backend.window) return false;
  SDL_SetWindowMinimumSize(backend.window, kCanvasWidth / 4, kCanvasHeight / 4);
  vsyncOn = ChooseVsync();
  const Uint32 rendererFlags = SDL_RENDERER_TARGETTEXTURE | (vsyncOn ? SDL_RENDERER_PRESENTVSYNC : 0);
  backend.renderer = SDL_CreateRenderer(backend.window, -1, SDL_RENDERER_ACCELERATED | rendererFlags);
  if (!backend.renderer) backend.renderer = SDL_CreateRenderer(backend.window, -1, SDL_RENDERER_SOFTWARE | rendererFlags);
  if (!backend.renderer) return false;
  backend.canvas = SDL_CreateTexture(backend.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     kCanvasWidth, kCanvasHeight);
  if (!backend.canvas) return false;
  // The canvas is the picture as a whole: it replaces what lies under it, and what was drawn on it
  // with blending never makes it see-through.
  SDL_SetTextureBlendMode(backend.canvas, SDL_BLENDMODE_NONE);
  SDL_SetRenderTarget(backend.renderer, backend.canvas);
  drawingToWindow = false;
  backend.clearPending = true;  // nothing is drawn yet
  UpdateLetterbox();
  return true;
}

bool OpenOffscreen() {
  if (SDL_Init(0) != 0) return false;
  backend.offscreen = SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!backend.offscreen) return false;
  backend.renderer = SDL_CreateSoftwareRenderer(backend.offscreen);
  return backend.renderer != nullptr;
}

void ToggleFullScreen() {
  windowed = !windowed;
  SDL_SetWindowFullscreen(backend.window, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace

void InstallStopHandlers() {
  if (handlersInstalled) return;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  stopSignalled = 0;
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  for (size_t i = 0; i < std::size(kStopSignals); ++i) {
    sigaction(kStopSignals[i], &action, &previousActions[i]);
    sigaddset(&stopSignals, kStopSignals[i]);
  }
  // Blocked by whoever started the program, they could not stop it: they are let through.
  sigprocmask(SIG_UNBLOCK, &stopSignals, nullptr);
  handlersInstalled = true;
}

int SetWindowMode(int isWindowed) {
  windowed = isWindowed != 0 || kInBrowser;
  if (backend.window) SDL_SetWindowFullscreen(backend.window, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  return 0;
}

// The canvas is always 800 x 600 in 32-bit colour; the requested mode only matters to the original
// fixed-size window, which this window replaces by scaling.
int SetScreenMode(int, int, int, int) { return 0; }

int SetWindowTitle(const char* title) {
  windowTitle = title ? title : "";
  if (backend.window) SDL_SetWindowTitle(backend.window, windowTitle.c_str());
  return 0;
}

int SetLogOutput(int) { return 0; }

int PlatformInit() {
  if (backend.initialised) return 0;
  // Only a game in a window is a player's copy: headless runs (tests, tools) go side by side with it.
  // A browser keeps each page apart by itself.
  if (!options.headless && !kInBrowser) {
    std::string problem;
    const std::string lockPath = DefaultInstanceLockPath(problem);
    lockDescriptor = lockPath.empty() ? kInstanceLockUnusable : AcquireInstanceLock(lockPath, problem);
    if (lockDescriptor == kInstanceLockHeld) {
      std::fprintf(stderr, "suzukumo: the game is already running (one copy plays at a time)\n");
      return -1;
    }
    // Only a running copy stops this one: a lock that cannot be taken at all does not.
    if (lockDescriptor < 0) ReportProblem("cannot use the lock that keeps to one copy at a time (" + problem + "); playing without it");
  }
  const bool opened = options.headless ? OpenOffscreen() : OpenWindow();
  if (!opened || !InputOpenLogs()) {
    if (!opened && !FatalErrorReported()) std::fprintf(stderr, "suzukumo: cannot open the screen: %s\n", SDL_GetError());
    PlatformEnd();
    return -1;
  }
  SDL_SetRenderDrawBlendMode(backend.renderer, SDL_BLENDMODE_BLEND);
  TextInit();
  SoundSystemInit(!options.headless);
  InstallStopHandlers();
  backend.initialised = true;
  closed = false;
  frameCount = 0;
  frameWorkStart = Now();
  pacer = FramePacer{};
  vsyncMonitor = VsyncMonitor{};
  DecidePixelsForNextFrame();
  ClearScreen();
  return 0;
}

int PlatformEnd() {
  RemoveStopHandlers();
  InputCloseLogs();
  SoundSystemEnd();
  TextEnd();
  ImagesEnd();
  if (backend.canvas) SDL_DestroyTexture(backend.canvas);
  if (backend.renderer) SDL_DestroyRenderer(backend.renderer);
  if (backend.window) SDL_DestroyWindow(backend.window);
  if (backend.offscreen) SDL_FreeSurface(backend.offscreen);
  backend = Backend{};
  SDL_Quit();
  ReleaseInstanceLock(lockDescriptor);
  lockDescriptor = -1;
  return 0;
}

int SetDrawTargetBack(int) { return 0; }

int SetDrawFilter(int bilinear) {
  backend.bilinear = bilinear != 0;
  return 0;
}

int SetCursorVisible(int visible) {
  if (backend.window) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  return 0;
}

int SetWindowIconImage(const char* path) {
  if (!backend.window) return -1;
  std::vector<unsigned char> bytes;
  DecodedImage picture;
  if (!ReadDataFile(path, bytes) || !DecodePng(bytes, picture)) return -1;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.data(), picture.width, picture.height, 32,
                                                         picture.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return -1;
  SDL_SetWindowIcon(backend.window, icon);
  SDL_FreeSurface(icon);
  return 0;
}

void SetFrameStartHook(void (*hook)()) { frameStartHook = hook; }

int ProcessMessages() {
  if (closed || !backend.initialised) return -1;
  if (frameStartHook) frameStartHook();
  if (stopSignalled) {
    closed = true;
    return -1;
  }
  if (backend.window) {
    SDL_Event event;
    InputPresses presses;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) closed = true;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        if (event.button.button == SDL_BUTTON_LEFT) presses.buttons |= 1;
        if (event.button.button == SDL_BUTTON_RIGHT) presses.buttons |= 2;
        if (event.button.button == SDL_BUTTON_MIDDLE) presses.buttons |= 4;
      }
      if (event.type == SDL_KEYDOWN && !event.key.repeat) presses.keys.push_back(event.key.keysym.scancode);
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) &&
          !event.key.repeat) {
        ToggleFullScreen();
      }
      if (event.type == SDL_WINDOWEVENT) UpdateLetterbox();
    }
    InputBeginFrameFromEvents(presses);
  }
  if (!closed && !InputEndFrame()) closed = true;
  return closed ? -1 : 0;
}

bool WindowClosed() { return closed || !backend.initialised; }

int ClearScreen() {
  if (!backend.renderer || !backend.drawPixels) return 0;
  backend.clearPending = true;  // made by the next drawing, unless it covers the whole canvas
  return 0;
}

int FlipScreen() {
  if (!backend.initialised) return -1;
  ++frameCount;
  SettleCanvasClear();
  if (const std::string* path = ScreenshotPathFor(frameCount)) SaveScreenshot(*path);
  if (capturedFrame) {
    capturedFrame->assign(static_cast<size_t>(kCanvasWidth) * kCanvasHeight, 0);
    if (SDL_RenderReadPixels(backend.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, capturedFrame->data(),
                             kCanvasWidth * 4) != 0) {
      capturedFrame->clear();
    }
    capturedFrame = nullptr;
  }
  TextFrameDone();
  KeptTurnsFrameDone(frameCount);
  if (backend.window) {
    if (!drawingToWindow) {
      SDL_SetRenderTarget(backend.renderer, nullptr);
      UpdateLetterbox();
      if (!canvasFillsWindow) {  // black bars around the canvas
        SDL_SetRenderDrawColor(backend.renderer, 0, 0, 0, 255);
        SDL_RenderClear(backend.renderer);
      }
      SDL_RenderCopy(backend.renderer, backend.canvas, nullptr, &backend.letterbox);
    }
    if (kInBrowser) {
      // The page shows the frame once it has control again.
      SDL_RenderPresent(backend.renderer);
      const double now = Now();
      WaitForPageFrame(PacerNextWait(pacer, now), now - frameWorkStart);
      frameWorkStart = Now();
    } else {
      if (!vsyncOn) WaitSeconds(PacerNextWait(pacer, Now()));
      SDL_RenderPresent(backend.renderer);
      if (vsyncOn && !VsyncStillTrusted(vsyncMonitor, Now())) {
        // Presents come back faster than 60 Hz: the display is faster or the sync is ignored.
        vsyncOn = false;
        SDL_RenderSetVSync(backend.renderer, 0);
      }
    }
    // What a present leaves in the window is not to be drawn on: a frame drawn there starts from
    // black, as one drawn on a cleared canvas does.
    if (drawingToWindow) backend.clearPending = true;
    if (!drawingToWindow) SDL_SetRenderTarget(backend.renderer, backend.canvas);
    UpdateLetterbox();
  }
  DecidePixelsForNextFrame();
  return 0;
}

void CaptureNextFrame(std::vector<uint32_t>* pixels) { capturedFrame = pixels; }

void WaitMilliseconds(int milliseconds) {
  if (!options.headless && milliseconds > 0) SDL_Delay(static_cast<Uint32>(milliseconds));
}

long GetFrameCount() { return frameCount; }
bool FramePixelsWanted() { return backend.drawPixels; }
