#pragma once
// The words a stage shows besides its numbers and its talk: the boss row, the failure card, the
// skip hint and the assist mark. Kept in one table so that another language can replace it.

struct StageCaptions {
  const char* hitsLeft;      // before the boss's pips
  const char* phase;         // the final boss's phase: before its numeral
  const char* phaseAfter;    // and after it
  const char* secondsLeft;   // before the seconds still to survive
  const char* seconds;       // after them
  const char* toTheShore;    // before the distance bar of the water creature's chase
  const char* failed;        // the failure card's title
  const char* pointsLost;    // the story's cost of a failure, with the points after it
  const char* skipHint;      // under a talk the player has already seen
  const char* assisted;      // on the results panel when an assist was on
};

// The table of the game's language.
const StageCaptions* CurrentStageCaptions();
