/*
 * Holds the captions as two compile-time tables, one for each language, and returns a pointer to
 * one of them, chosen afresh from gameLanguage at every call.
 */
#include "frontend/help_captions.h"

#include "shell/language.h"

namespace {

// Strings fill the fields by position, so both tables must follow HelpCaptions' order; a caption
// left off the end would still compile, as a null pointer.
constexpr HelpCaptions kJapanese = {
    "キー配置",
    "クラシック",
    "矢印のむき",
    "おたすけ",
    "A/← 右へおす  S/↓ 上へ  D/→ 左へおす  Esc ひとやすみ",
    "A/→ 右へおす  S/↓ 上へ  D/← 左へおす  Esc ひとやすみ",
    "おたすけ",
    "ステージに なれるための どうぐです",
    "ゲームの速さ",
    "気が なくならない",
    "ジェットを ずっと使える",
    "ダメージなし",
    "ぶつかっても 体力が へらない",
    "オン",
    "オフ",
    "もどる",
};

constexpr HelpCaptions kEnglish = {
    "Keys",
    "Classic",
    "Arrows push",
    "Assists",
    "A/Left push right  S/Down up  D/Right push left  Esc pause",
    "A/Right push right  S/Down up  D/Left push left  Esc pause",
    "Assists",
    "Tools to get to know a stage",
    "Game speed",
    "Endless ki",
    "The jets never run dry",
    "No damage",
    "Bumps never cost health",
    "On",
    "Off",
    "Back",
};

}  // namespace

const HelpCaptions* CurrentHelpCaptions() { return gameLanguage == Language::kEnglish ? &kEnglish : &kJapanese; }
