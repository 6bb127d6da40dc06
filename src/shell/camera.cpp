/*
 * Defines the shared camera variables, starting at zero and not following.
 */
#include "shell/camera.h"

double cameraX = 0.0;
double cameraY = 0.0;
int cameraOffsetX = 0;
int cameraOffsetY = 0;
bool followX = false;
bool followY = false;
