#pragma once
// The words of the configuration screen's additions and of the assist page, kept in one table so
// that another language can replace it.

struct HelpCaptions {
  const char* keyLayout;           // the label of the key layout choice
  const char* classic;             // the classic layout
  const char* arrowsPush;          // arrows push the way they point
  const char* assistButton;        // the button to the assist page
  const char* controlsClassic;     // the line naming the keys, classic layout
  const char* controlsArrowsPush;  // the same with the arrows swapped
  const char* assistTitle;
  const char* assistSubtitle;
  const char* gameSpeed;
  const char* unlimitedEnergy;
  const char* unlimitedEnergyHint;
  const char* noDamage;
  const char* noDamageHint;
  const char* on;
  const char* off;
  const char* back;
};

// The table of the game's language.
const HelpCaptions* CurrentHelpCaptions();
