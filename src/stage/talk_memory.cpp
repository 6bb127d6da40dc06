/*
 * Keeps a process-wide set of finished talks, matched by their exact script string.
 */
#include "stage/talk_memory.h"

#include <set>

namespace {

std::set<std::string> seenTalks;

}  // namespace

bool TalkSeen(const std::string& script) { return seenTalks.count(script) != 0; }
void RememberTalk(const std::string& script) { seenTalks.insert(script); }
void ForgetTalks() { seenTalks.clear(); }
