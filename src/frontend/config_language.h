#pragma once
// The language choice of the configuration screen: two buttons at the top right, 日本語 and
// English (drawn into the screen's picture), the chosen one marked. The choice is kept in the
// settings file and takes effect when the screen is left with OK.
#include "shell/language.h"

// The language a click at (x, y) chooses, or `current` when the click is on neither button.
Language LanguageChoiceAt(int x, int y, Language current);
// The mark around the chosen language's button.
void DrawLanguageChoice(Language chosen);
// OK with `chosen`: when it is another language than the game's, the game speaks it from now on
// (the window title and the pictures with words that live for the whole run follow) and the
// settings file keeps it.
void ApplyLanguageChoice(Language chosen);
