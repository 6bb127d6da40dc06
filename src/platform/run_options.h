#pragma once
// How the program runs, decided from the command line before the platform starts, and the one way
// the platform tells the player that it cannot go on.
#include <string>
#include <utility>
#include <vector>

// How the program runs, decided from the command line before PlatformInit.
struct PlatformOptions {
  bool headless = false;          // no window, no sound device, no pacing
  std::string inputLogPath;       // pointer and keys of every frame come from this log
  std::string recordLogPath;      // the input of every frame is written here
  std::vector<std::pair<long, std::string>> screenshots;  // frame number (from 1) -> PNG path
  bool drawHeadless = false;      // headless frames draw their pixels even without a screenshot
};
void SetPlatformOptions(const PlatformOptions& options);
const PlatformOptions& GetPlatformOptions();

// A message for the player on standard error when the program cannot go on (for example a bad log).
void ReportFatal(const std::string& message);
// Set once ReportFatal was called; the program then ends with an error code.
bool FatalErrorReported();
// A message on standard error about something that went wrong while the game goes on (a file it
// cannot read or write, a damaged picture).
void ReportProblem(const std::string& message);
