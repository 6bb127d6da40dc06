// Start-up from the data pack packed as archives against the same pack in plain folders: the work
// of the game's start-up up to its first title frame (platform start, the loading picture, every
// long-lived picture and sound, one title frame, shutdown). Run from the build folder after
// scripts/setup: build/bench/suzukumo_bench. The "ratio" counter is archives / folders.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "game/resources.h"
#include "game/wiring.h"
#include "platform/archive_lookup.h"
#include "platform/archive_table.h"
#include "platform/files.h"
#include "platform/run_options.h"
#include "platform/screen.h"
#include "shell/archive_key.h"
#include "shell/draw_queue.h"
#include "shell/scene.h"
#include "shell/sound_bank.h"

namespace {

// The scene table and the stage content, as the program wires them at start-up.
[[maybe_unused]] const bool wired = (WireGame(), true);

// One start-up on the pack in `dataRoot`, in seconds. Nothing read before carries over: the
// archive table starts empty, as in a new process.
double TimeStartup(const char* dataRoot) {
  ForgetLastArchive();
  CloseUnusedArchives();
  const auto start = std::chrono::steady_clock::now();
  SetDataRoot(dataRoot);
  PlatformOptions options;
  options.headless = true;
  SetPlatformOptions(options);
  if (PlatformInit() != 0) std::abort();
  SetUseArchives(1);
  SetArchiveExtension("masr");
  SetArchiveKey(kGameArchiveKey);
  ShowLoadingPicture();
  LoadLongLivedResources();
  sceneId = kSceneTitle;
  DrawCurrentScene();
  FlushDrawQueue();
  ReleaseSounds();
  PlatformEnd();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Prepare() {
  setenv("SUZUKUMO_LOCK_FILE", "/tmp/suzukumo-bench.lock", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

void BM_StartupFromFolders(benchmark::State& state) {
  Prepare();
  for (auto _ : state) state.SetIterationTime(TimeStartup(SUZUKUMO_PACK_DATA));
}

void BM_StartupFromArchives(benchmark::State& state) {
  Prepare();
  for (auto _ : state) state.SetIterationTime(TimeStartup(SUZUKUMO_ARCHIVE_DATA));
}

// Both in turns within one run, so that both see the same machine load; reports the ratio.
void BM_StartupArchivesAgainstFolders(benchmark::State& state) {
  Prepare();
  double folders = 0, archives = 0;
  for (auto _ : state) {
    folders += TimeStartup(SUZUKUMO_PACK_DATA);
    archives += TimeStartup(SUZUKUMO_ARCHIVE_DATA);
    state.SetIterationTime(0);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["folders_ms"] = folders * 1000 / runs;
  state.counters["archives_ms"] = archives * 1000 / runs;
  state.counters["ratio"] = archives / folders;
}

}  // namespace

BENCHMARK(BM_StartupFromFolders)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StartupFromArchives)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StartupArchivesAgainstFolders)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
