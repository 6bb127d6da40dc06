/*
 * Turns a stage's text form, such as 3-2, into a StageId and back.
 */
#include "stage_id.h"

#include <cstdio>

bool ParseStageId(const std::string& text, StageId& id) {
  int area = 0, stage = 0;
  char rest = 0;
  // The trailing %c catches leftovers: "3-2x" converts three items, not two, and is refused.
  if (std::sscanf(text.c_str(), "%d-%d%c", &area, &stage, &rest) != 2) return false;
  if (area < 1 || area > 8 || stage < 1 || stage > 4) return false;
  id.area = area;
  id.stage = stage;
  return true;
}

std::string StageName(const StageId& id) { return std::to_string(id.area) + "-" + std::to_string(id.stage); }
