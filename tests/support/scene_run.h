#pragma once
// Runs one front-end scene in this test process, headless, driven by an input log.
#include <functional>
#include <string>

#include "support/test_support.h"

// The scene runs with `folder` as working directory and data folder, the pointer and key records
// in place, and the log's frames as input (its end counts as the window closing). Everything it
// started is released afterwards, so `scene` should note what it wants to check before returning.
int RunSceneHeadless(const ScratchFolder& folder, const std::string& log, const std::function<int()>& scene);
