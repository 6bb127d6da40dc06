#include "stage/stage_captions.h"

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

}  // namespace

const StageCaptions* stageCaptions = &kJapanese;
