/*
 * Picks one of two constant questions that differ only in their text. Both keep the same button
 * order, so an answer means the same whichever was shown.
 */
#include "game/start_question.h"

namespace {

constexpr StartQuestion kJapanese = {
    "すずくも Orvane",
    "フルスクリーンで遊びますか？ ウィンドウで遊びますか？\n（注：既に起動している場合、ここで選んでも起動しません）",
    "フルスクリーン", "ウィンドウ", "やめる"};
constexpr StartQuestion kEnglish = {
    "Suzukumo Orvane",
    "Play full screen or in a window?\n(If the game is already running, it does not start again.)",
    "Full screen", "Window", "Quit"};

}  // namespace

const StartQuestion& StartQuestionFor(Language language, bool localeShowsUnicode) {
  return language == Language::kJapanese && localeShowsUnicode ? kJapanese : kEnglish;
}

const StartQuestion& PlainStartQuestion() { return kEnglish; }
