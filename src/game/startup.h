#pragma once
// The whole program: start-up, the scene loop and shutdown. Returns the process exit code.
int RunGame(int argc, const char* const* argv);
