#pragma once
// The game built for a browser runs inside a web page: its loop must hand every frame back to the
// page, and the page keeps the save files. Built as a native program, none of this is used.

// Hands control to the page until the frame clock is due: at least one of the page's animation
// frames passes, more while more than half a frame of `seconds` is left. `busySeconds` is how long
// the game worked on this frame; the page may show or collect it.
void WaitForPageFrame(double seconds, double busySeconds);

// Ends the program in the page with `code`, which the page sees (its onExit). In a page the
// program's main has handed control back to the page at every frame, so its return value reaches
// nobody: this is how the page learns how the game ended. Does nothing in a native program.
void EndPage(int code);

// Asks the page to copy the files the game keeps (save, settings) into the browser's storage.
void KeepFilesInPage();

#ifdef __EMSCRIPTEN__
constexpr bool kInBrowser = true;
#else
constexpr bool kInBrowser = false;
#endif
