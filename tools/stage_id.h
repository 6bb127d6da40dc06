#pragma once
// Which stage a tool plays, and with whom.
#include <string>

struct StageId {
  int area = 1;
  int stage = 1;      // 4 is the boss stage
  int character = 1;  // the character type, 1 to 4 (route + 1)
  bool story = false;  // played as in the story mode (false: as in practice and --stage)
};

// Reads "AREA-STAGE" (areas 1 to 8, stages 1 to 4); false when the text is not one.
bool ParseStageId(const std::string& text, StageId& id);
// "AREA-STAGE".
std::string StageName(const StageId& id);
