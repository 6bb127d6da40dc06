#pragma once
// Read-only access to the game's data files. Every image, sound and script is read through here, so
// the data folder and packed archives are decided in one place. Paths may be written with "\" as
// the game's asset tables do; they are resolved below the data root.
#include <string>
#include <vector>

// The folder that holds "dat". Empty means the working directory.
void SetDataRoot(const std::string& folder);
const std::string& GetDataRoot();
// The data root to use when none is given: the program's folder if it holds "dat", else its
// "data" subfolder if that holds "dat", else the working directory (empty) if it is a game folder,
// else the installed data pack (share/suzukumo beside the program's bin folder) if that holds "dat",
// else the working directory.
std::string LocateDataRoot();
// Whether the folder (empty: the working directory) is a game folder: it holds a "dat" folder or the
// packed "dat" archive.
bool IsGameFolder(const std::string& folder);

// Turns a game path ("dat\Image\x.png") into a path on disk below the data root.
std::string ResolveDataPath(const char* path);

// With archives on, a file whose path runs through a folder "X" is read from the archive "X.<extension>"
// when one exists (see platform/archive_lookup.h); a file missing from that archive is not found,
// even if a plain file of that path exists.
void SetUseArchives(int use);
// Extensions of 1 to 63 characters without "/" are kept; any other gives "DXA".
void SetArchiveExtension(const char* extension);
// Keeps at most twelve characters; null or empty means the built-in default key.
void SetArchiveKey(const char* key);

// The language overlay. With a folder set (for example "en"), a data path "dat\X" is read from
// "dat\<folder>\X" first (a plain file or one in that folder's archive, like any other path); a
// file the overlay lacks is read from "dat\X". When such a file is language-bound (its path below
// "dat\" equals an entry of `bound`, or starts with an entry that ends in "\"), the fallback is said
// once on the terminal. An empty folder turns the overlay off.
void SetLanguageOverlay(const std::string& folder, const std::vector<std::string>& bound);

// Whether the data root can be played from: it must hold "dat" (a folder, or an archive standing for
// it), and with archives on, every archive below it must open with the key. False with a message
// naming what is missing or which archive cannot be read (a damaged one, or another key).
bool CheckDataRoot(std::string& problem);

// Says on the terminal, once per path and run, that a data file is damaged and why; the caller goes
// on with what the game does for a missing file (an invisible picture, a silent sound).
void ReportDamagedDataFile(const char* path, const std::string& reason);

// While listing, data files are not read: every path asked for is noted and the read fails, so the
// game's own loaders can say which files they read without loading any.
void StartDataListing();
// Ends the listing: the paths noted since StartDataListing, in order (repeats included).
std::vector<std::string> EndDataListing();
// Whether the data file is there (in its archive when one stands for its folder), without reading it.
bool DataFileExists(const char* path);

// Whole-file read of a data file. False (and an empty buffer) when it cannot be read.
bool ReadDataFile(const char* path, std::vector<unsigned char>& bytes);

// Line-oriented reading of scripts. OpenFile gives a handle > 0, or 0 on failure; at most 512 files
// are open at once.
int OpenFile(const char* path);
int CloseFile(int handle);
// Reads one line (without CR LF) into buffer, at most size - 1 bytes plus the terminator, never
// splitting a two-byte Shift-JIS character. The rest of an over-long line is read as the next line.
// Returns the line length, or -1 at the end of the file (or for an invalid handle).
int ReadLine(char* buffer, int size, int handle);
// True (1) once every byte of the file has been read, and for an invalid handle.
int IsEndOfFile(int handle);
