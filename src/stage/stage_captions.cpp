/*
 * Holds one constant table per language, filled in the field order of StageCaptions. The language
 * is read at every call, and any language but English gets the Japanese table.
 */
#include "stage/stage_captions.h"

#include "shell/language.h"

namespace {

constexpr StageCaptions kJapanese = {
    "あと",
    "第",
    "形態",
    "あと",
    "秒",
    "むこう岸まで",
    "しっぱい",
    "スコア",
    "Esc・スペース・右クリックで会話をとばす",
    "おたすけ使用",
};

constexpr StageCaptions kEnglish = {
    "Hits left",
    "Phase",
    "",
    "Survive",
    "s",
    "To the far shore",
    "Failed",
    "Score",
    "Esc, Space or right click skips this talk",
    "Assisted",
};

}  // namespace

const StageCaptions* CurrentStageCaptions() { return gameLanguage == Language::kEnglish ? &kEnglish : &kJapanese; }
