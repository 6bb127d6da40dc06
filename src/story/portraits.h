#pragma once
// The talk portraits: four groups of pictures under "dat\Image\Story\", loaded once at start-up and
// shared by the story scenes and the talk inside stages.

void LoadPortraits();
// The picture `index` of `group` (a face id is group * 10 + index). 0 for a group outside 0..3 or an
// index the group does not have; -1 for a picture that failed to load.
int GetPortrait(int index, int group);
