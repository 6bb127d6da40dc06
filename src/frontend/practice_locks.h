#pragma once
// The practice menu's choices not reached yet: dimmed, with a padlock, so that they do not look
// open (a click on them does nothing).

// Draws the locked rows of the three columns: areas beyond `areas`, stages of the chosen area
// beyond `stages`, characters beyond `characters`.
void DrawPracticeLocks(int areas, int stages, int characters);
