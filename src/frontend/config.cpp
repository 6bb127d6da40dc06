/*
 * Defines the shared control style, which starts as 0, drag.
 */
#include "frontend/config.h"

int controlType = 0;
