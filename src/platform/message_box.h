#pragma once
// Asks a question with three buttons: returns 1 for the first (the Enter key), 0 for the second,
// -1 for the third (the Escape key) and for a closed box. When no box can be shown at all, the
// answer is 0.
int AskThreeWay(const char* caption, const char* text, const char* first, const char* second, const char* third);
