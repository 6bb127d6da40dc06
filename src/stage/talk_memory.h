#pragma once
// The talks the player has read to the end in this run of the program, by script. A talk seen
// before (after a failure, or coming back to a stage) can be skipped whole with one press.
#include <string>

bool TalkSeen(const std::string& script);
void RememberTalk(const std::string& script);
// Forgets every talk (a new run of the tests; the program itself never forgets).
void ForgetTalks();
