/*
 * Keeps one snapshot of the pointer, buttons and keys, from which the getters answer, so callers
 * see live and replayed input alike. InputOpenLogs prepares replay and recording from the options.
 * Within a frame InputBeginFrameFromEvents fills the snapshot from SDL, and InputEndFrame has to
 * come after it: it replaces the snapshot with the next logged frame while a log is played, then
 * records what the snapshot holds. The recording stays in memory until InputCloseLogs writes it.
 */
#include "platform/input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/frame_hooks.h"
#include "platform/input_log.h"
#include "platform/local_files.h"
#include "platform/run_options.h"
#include "platform/scan_codes.h"

namespace {

struct InputFrame {
  int x = 0;
  int y = 0;
  int buttons = 0;
  char keys[256] = {};
};

InputFrame current;
bool playing = false;
InputLogPlayer player;
std::vector<std::string> playedComments;
bool arrowsSwapped = false;
bool recording = false;
InputLogRecorder recorder;
std::string recordPath;
// Far above any log the game or its tools write (a long recorded session is a few megabytes).
constexpr size_t kMaxInputLogBytes = size_t{256} << 20;

// Window coordinates of the pointer to the 800 x 600 canvas, through the letterbox.
void PointerToCanvas(int windowX, int windowY, int& x, int& y) {
  Backend& backend = GetBackend();
  int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
  SDL_GetWindowSize(backend.window, &windowW, &windowH);
  SDL_GetRendererOutputSize(backend.renderer, &outputW, &outputH);
  // On a high-density display the output has more pixels than the window has points. With an 800
  // point window, a 1600 pixel output and a letterbox 1600 wide at 0, windowX 100 becomes pixel
  // 200, and the scale of 2 brings it back to canvas x 100.
  const double pixelsPerPoint = windowW > 0 ? static_cast<double>(outputW) / windowW : 1.0;
  const SDL_Rect& box = backend.letterbox;
  const double px = windowX * pixelsPerPoint - box.x;
  const double py = windowY * pixelsPerPoint - box.y;
  const double scale = box.w > 0 ? static_cast<double>(box.w) / kCanvasWidth : 1.0;
  x = static_cast<int>(px / scale);
  y = static_cast<int>(py / scale);
  // The cast cuts toward zero, so -0.5 would become 0 and count as inside the canvas; the
  // decrement makes it -1.
  if (px < 0) --x;  // keep positions left of or above the canvas negative
  if (py < 0) --y;
}

// Folds the arrows and W, A, S, D into the same bits, so a log doesn't tell which of the two keys
// was held. KeyTableFromBits gives back the letter key, and the arrow entries stay 0 in a replay.
int GameKeyBits(const char keys[256]) {
  auto down = [&](int a, int b) { return keys[a] == 1 || keys[b] == 1; };
  int bits = 0;
  if (down(kScanA, kScanLeft)) bits |= kKeyLeft;
  if (down(kScanS, kScanDown)) bits |= kKeyDown;
  if (down(kScanD, kScanRight)) bits |= kKeyRight;
  if (down(kScanW, kScanUp)) bits |= kKeyUp;
  if (keys[kScanEscape] == 1) bits |= kKeyEscape;
  if (keys[kScanSpace] == 1) bits |= kKeySpace;
  return bits;
}

void ApplyLoggedFrame(const FrameInput& input) {
  current = InputFrame{};
  current.x = input.x;
  current.y = input.y;
  current.buttons = input.buttons & 3;
  KeyTableFromBits(input.keys, current.keys);
}

}  // namespace

void KeyTableFromBits(int keys, char table[256]) {
  std::memset(table, 0, 256);
  if (keys & kKeyLeft) table[kScanA] = 1;
  if (keys & kKeyDown) table[kScanS] = 1;
  if (keys & kKeyRight) table[kScanD] = 1;
  if (keys & kKeyUp) table[kScanW] = 1;
  if (keys & kKeyEscape) table[kScanEscape] = 1;
  if (keys & kKeySpace) table[kScanSpace] = 1;
}

void SetArrowsSwapped(bool swapped) { arrowsSwapped = swapped; }

int LaidOutScanCode(int scan, bool swapped) {
  if (!swapped) return scan;
  if (scan == kScanLeft) return kScanRight;
  if (scan == kScanRight) return kScanLeft;
  return scan;
}

const std::vector<std::string>& PlayedLogComments() { return playedComments; }

// The header lives in the recorder, which InputCloseLogs resets, so it has to be set before the
// logs are closed. Opening the logs leaves it alone.
void SetRecordedLogHeader(const std::string& header) { recorder.header = header; }

int GetPointerButtons() { return current.buttons; }

int GetPointerPosition(int* x, int* y) {
  if (x) *x = current.x;
  if (y) *y = current.y;
  return 0;
}

int GetKeyStates(char keys[256]) {
  std::memcpy(keys, current.keys, sizeof current.keys);
  return 0;
}

bool InputOpenLogs() {
  const PlatformOptions& options = GetPlatformOptions();
  playing = !options.inputLogPath.empty();
  recording = !options.recordLogPath.empty();
  recordPath = options.recordLogPath;
  if (playing) {
    // The played log is read whole before the recording's file is touched, so both options may
    // name the same file.
    std::vector<unsigned char> bytes;
    std::string reason;
    const LocalFileStatus status = ReadLocalFile(options.inputLogPath, bytes, kMaxInputLogBytes, reason);
    if (status != LocalFileStatus::kRead) {
      if (status == LocalFileStatus::kMissing) reason = "no such file";
      ReportFatal("cannot read the input log " + options.inputLogPath + ": " + reason);
      return false;
    }
    std::string error;
    const std::string text(bytes.begin(), bytes.end());
    playedComments = InputLogComments(text);
    if (!ParseInputLog(text, player.runs, error)) {
      ReportFatal("input log " + options.inputLogPath + ", " + error);
      return false;
    }
  }
  if (recording) {
    // Found out now rather than after the whole run: the log's folder must exist and be writable.
    // A pipe or a device is refused without waiting for a reader.
    const int fd = open(recordPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) {
      ReportFatal("cannot write the input log " + recordPath + ": " + std::strerror(errno));
      return false;
    }
    struct stat info {};
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    close(fd);
    if (!regular) {
      ReportFatal("cannot write the input log " + recordPath + ": it is not a regular file");
      return false;
    }
  }
  return true;
}

// Clearing the recording flag makes a second call write nothing. The comments of the played log
// outlive this call.
void InputCloseLogs() {
  if (recording) {
    // A log cut short would replay another run: a failed write ends the program with an error.
    const std::string text = FormatInputLog(recorder);
    std::string reason;
    if (!WriteLocalFile(recordPath, std::vector<unsigned char>(text.begin(), text.end()), reason)) {
      ReportFatal("cannot write the input log " + recordPath + ": " + reason);
    }
    recording = false;
  }
  playing = false;
  player = InputLogPlayer{};
  recorder = InputLogRecorder{};
}

void InputBeginFrameFromEvents(const InputPresses& presses) {
  Backend& backend = GetBackend();
  // Without a window the snapshot is left as it was; InputEndFrame then fills it from the log or
  // ends the run.
  if (!backend.window) return;
  int mouseX = 0, mouseY = 0;
  const Uint32 mouse = SDL_GetMouseState(&mouseX, &mouseY);
  PointerToCanvas(mouseX, mouseY, current.x, current.y);
  current.buttons = 0;
  if (mouse & SDL_BUTTON(SDL_BUTTON_LEFT)) current.buttons |= 1;
  if (mouse & SDL_BUTTON(SDL_BUTTON_RIGHT)) current.buttons |= 2;
  if (mouse & SDL_BUTTON(SDL_BUTTON_MIDDLE)) current.buttons |= 4;
  // The presses handed in are added to the polled state, so a button or key already up again by
  // now still counts as down for this frame.
  current.buttons |= presses.buttons;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  std::memset(current.keys, 0, sizeof current.keys);
  for (int code = 0; code < count; ++code) {
    if (!state[code]) continue;
    const int scan = LaidOutScanCode(ScanCodeOf(static_cast<SDL_Scancode>(code)), arrowsSwapped);
    // Codes outside 1 to 255 are dropped: the table has 256 entries, and entry 0 stands for no
    // key.
    if (scan > 0 && scan < 256) current.keys[scan] = 1;
  }
  for (const SDL_Scancode code : presses.keys) {
    const int scan = LaidOutScanCode(ScanCodeOf(code), arrowsSwapped);
    if (scan > 0 && scan < 256) current.keys[scan] = 1;
  }
}

bool InputEndFrame() {
  if (playing) {
    FrameInput logged;
    // The end of the log ends the run, and that last call records no frame.
    if (!NextLoggedFrame(player, logged)) return false;
    ApplyLoggedFrame(logged);
  } else if (!GetBackend().window) {
    return false;  // headless without a log: nobody can play, the window counts as closed
  }
  if (recording) {
    // Taken from the snapshot after any replay, so playing and recording together writes the
    // played frames again. The middle button is masked off because ParseInputLog accepts BUTTONS
    // only up to 3.
    RecordFrame(recorder, FrameInput{current.x, current.y, current.buttons & 3, GameKeyBits(current.keys)});
  }
  return true;
}
