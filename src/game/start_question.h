#pragma once
// The start-up question: full screen, window, or quit, asked before the window opens.
#include "platform/message_box.h"
#include "shell/language.h"

// The buttons say what they do: full screen, window, quit.
using StartQuestion = ThreeWayQuestion;

// The question in the game's language. A locale that cannot show text beyond ASCII (the POSIX
// one) gets the English question, all in ASCII, since a Japanese one would show nothing.
const StartQuestion& StartQuestionFor(Language language, bool localeShowsUnicode);
// The question in English, all in ASCII, for a box that may have no Japanese letters.
const StartQuestion& PlainStartQuestion();
