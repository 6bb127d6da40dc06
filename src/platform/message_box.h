#pragma once
// Asks a Yes / No / Cancel question with the question icon. Returns 1 for Yes, 0 for No, -1 for
// Cancel (and for a closed box). When no box can be shown at all, the answer is No.
int AskYesNoCancel(const char* caption, const char* text);
