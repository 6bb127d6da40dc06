#include "frontend/help_captions.h"

namespace {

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

}  // namespace

const HelpCaptions* helpCaptions = &kJapanese;
