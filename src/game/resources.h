#pragma once
// The pictures and sounds that live for the whole run, loaded once at start-up.

constexpr const char* kLoadingPicture = "dat\\Image\\NowLoading.png";
// The loading picture, kept for the whole run.
extern int loadingImage;

// Shows the loading picture and presents it, so that it stays up while the rest loads.
void ShowLoadingPicture();
// Everything loaded once at start-up, behind the loading picture.
void LoadLongLivedResources();
