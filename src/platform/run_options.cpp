/*
 * Holds the run options and prints messages on standard error, remembering whether one was fatal.
 */
#include "platform/run_options.h"

#include <cstdio>

namespace {

PlatformOptions options;
bool fatalReported = false;

}  // namespace

void SetPlatformOptions(const PlatformOptions& newOptions) { options = newOptions; }
// Returns a reference, so a caller that keeps it also sees options set later.
const PlatformOptions& GetPlatformOptions() { return options; }

void ReportFatal(const std::string& message) {
  std::fprintf(stderr, "suzukumo: %s\n", message.c_str());
  fatalReported = true;
}

bool FatalErrorReported() { return fatalReported; }

void ReportProblem(const std::string& message) { std::fprintf(stderr, "suzukumo: %s\n", message.c_str()); }
