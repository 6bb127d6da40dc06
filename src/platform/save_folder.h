#pragma once
// Where the save file and the settings are kept. A game run from its own folder, or with its data
// named on the command line, keeps them in the working directory; an installed game keeps them in
// the user's data folder, as Linux programs do.
#include <string>

// The folder for the save file and the settings; empty (the default) is the working directory.
void SetSaveFolder(const std::string& folder);
// `name` inside the save folder (the bare name while that is the working directory).
std::string SaveFilePath(const std::string& name);

// The user's folder for an installed game's files: $XDG_DATA_HOME/suzukumo when XDG_DATA_HOME is an
// absolute path (a relative one is ignored, as the base directory rules say), else
// $HOME/.local/share/suzukumo, with the home folder taken from the password database when HOME is
// unset or not absolute. Empty when no home folder is known.
std::string UserSaveFolder();

// Makes the folder and every missing parent; folders made here are private to the user. True when
// the folder is there at the end, else false with the reason.
bool MakeSaveFolder(const std::string& folder, std::string& reason);

// Makes a new folder of this user's only below the system's temporary folder, for a run that must
// not touch the player's save. Empty with the reason when it cannot.
std::string MakeTemporarySaveFolder(std::string& reason);
// Removes a folder made by MakeTemporarySaveFolder, with what the run saved in it, when the
// program exits: it was the run's own and nobody looks for it afterwards.
void RemoveAtExit(const std::string& temporaryFolder);
