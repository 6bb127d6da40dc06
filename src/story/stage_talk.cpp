/*
 * Builds script paths and adapts the page reader to talks inside a stage. The open functions only
 * prepare the TalkPage; LoadTalkPage must follow to fill the first page, and must run to the end
 * of the script to close it.
 */
#include "story/stage_talk.h"

namespace {

// Character 4 has no scripts of its own.
int ScriptCharacter(int characterType) { return characterType == 4 ? 1 : characterType; }

std::string StageScriptStem(int characterType, int area, int stage) {
  return "dat\\txt\\" + std::to_string(ScriptCharacter(characterType)) + "Game" + std::to_string(area) + "-" +
         std::to_string(stage);
}

}  // namespace

std::string StageTalkPath(int characterType, int area, int stage) {
  return StageScriptStem(characterType, area, stage) + ".txt";
}

std::string BossTalkPath(int characterType, int area, int stage) {
  return StageScriptStem(characterType, area, stage) + "BossKill.txt";
}

std::string StoryScriptPath(int route, int area) {
  int r = route + 1;
  // Route 3 in area 5 gives 1Map5.txt, but in area 9 it keeps 4Map9.txt.
  if (r == 4 && area >= 2 && area <= 8) r = 1;
  return "dat\\txt\\" + std::to_string(r) + "Map" + std::to_string(area) + ".txt";
}

int LoadTalkPage(TalkPage& talk) {
  if (LoadNextPage(talk) == 0) return 0;
  CloseTalkScript(talk);
  // LoadNextPage can return 1 on its end-of-file test alone, leaving finished unset. Setting it
  // here makes later calls stop before they test the closed handle.
  talk.finished = true;
  ApplyTag(talk, "<Empty>");
  return 1;
}

void OpenStageTalk(TalkPage& talk, int characterType, int area, int stage) {
  talk.faceId = -1;
  OpenTalkScript(talk, StageTalkPath(characterType, area, stage).c_str());
}

void OpenBossTalk(TalkPage& talk, int characterType, int area, int stage) {
  OpenTalkScript(talk, BossTalkPath(characterType, area, stage).c_str());
}
