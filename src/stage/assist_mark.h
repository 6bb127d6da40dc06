#pragma once
// The small mark on the results panel of a stage played with an assist on.

struct StageState;

void DrawAssistMark(StageState& stage);
