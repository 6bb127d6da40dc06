#pragma once
// Pictures that live for the whole run and are shared by every scene.

// 0 in the menus; a running stage selects its character's pointer (1 to 3).
extern int pointerIndex;
extern int pointerImages[4];
extern int loadingImage;

void LoadPointerImages();
// Shows the loading picture and presents it, so that it stays up while the rest loads.
void ShowLoadingPicture();
// Everything loaded once at start-up, behind the loading picture.
void LoadLongLivedResources();
// The common last step of every drawing routine: the pointer picture centred on the pointer.
void DrawPointer();
