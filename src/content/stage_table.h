#pragma once
// The content of every stage of the game, by area and stage.
#include "stage/stage_content.h"

// The row of (area, stage); null outside areas 1 to 8 and stages 1 to 4.
const StageContent* FindStageContent(int area, int stage);
