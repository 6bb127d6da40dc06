#pragma once
// The story mode: the areas in order, each opened by its story scene, every stage retried until it
// is cleared, and the ending after the last area.
#include "shell/story_progress.h"

// Where the story stands after a stage result: a clear moves on (after a boss to the next area's
// story scene), a failure replays the stage, a quit or a closed window leaves it where it is.
StoryProgress AdvanceStory(StoryProgress progress, int stageResult);

// Runs a new story (continuing false) or continues the saved one; returns the next scene, the title.
int RunStoryMode(bool continuing);
