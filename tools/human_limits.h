#pragma once
// Holds an input log to the motor limits of tools/human_model.h: the pointer's speed, how long and
// how often the buttons and keys are pressed.
#include <string>
#include <vector>

#include "platform/input_log.h"

struct LimitBreak {
  bool found = false;
  long frame = 0;    // the frame (counted from 1 over the whole log) in which the limit breaks
  std::string rule;  // which limit, in words
};

// The first frame that breaks a limit; found is false for a log a hand could have made. A press or
// key still held when the log ends counts as long enough: the window closed under it.
LimitBreak CheckHumanLimits(const std::vector<InputRun>& runs);
