/*
 * Defines the one shared record of the story run, all zero at first.
 */
#include "shell/story_progress.h"

StoryProgress storyProgress;
