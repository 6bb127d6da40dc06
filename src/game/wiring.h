#pragma once
// Fills the two tables through which the lower floors reach the screens and the stage content:
// the scene table (run and draw functions by scene identifier) and the stage content table.
void WireGame();
