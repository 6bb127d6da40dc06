#pragma once
// The talk inside a stage: at the start of every stage and after a boss is beaten. Also the names
// of every dialogue script of the game.
#include <string>

#include "story/dialogue.h"

// The script of a stage's opening talk: "dat\txt\" + c + "Game" + area + "-" + stage + ".txt", with
// c the character type 1..4; character 4 shares character 1's scripts.
std::string StageTalkPath(int characterType, int area, int stage);
// The script of the talk after a boss is beaten: as above, ending in "BossKill.txt".
std::string BossTalkPath(int characterType, int area, int stage);
// The script of a story scene: "dat\txt\" + r + "Map" + area + ".txt" with r = route + 1, route 0..3
// as chosen in story select; the fourth route (r = 4) shares the first route's scripts for areas
// 2 to 8, and has its own opening (area 1) and ending (area 9).
std::string StoryScriptPath(int route, int area);

// The stage's page loader: LoadNextPage, and once the script has nothing more it closes the script,
// marks the talk finished, clears name and portrait (the tag "<Empty>") and returns 1. The lines of
// the last page stay, so they remain on screen in the frame that ends the talk.
int LoadTalkPage(TalkPage& talk);
// Opens the stage's opening talk: no portrait, no name, no lines.
void OpenStageTalk(TalkPage& talk, int characterType, int area, int stage);
// Reopens the talk for the boss script. The portrait is already cleared by the end of the opening talk.
void OpenBossTalk(TalkPage& talk, int characterType, int area, int stage);
