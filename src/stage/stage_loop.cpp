#include "stage/stage_loop.h"

#include <algorithm>

#include "platform/screen.h"
#include "shell/assist_settings.h"
#include "shell/effects.h"
#include "shell/headless_report.h"
#include "shell/input_state.h"
#include "shell/pointer.h"
#include "shell/save_data.h"
#include "shell/save_notice.h"
#include "shell/scene.h"
#include "shell/sound_bank.h"
#include "shell/story_progress.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/controls_card.h"
#include "stage/failure_card.h"
#include "stage/item_images.h"
#include "stage/pause_menu.h"
#include "stage/stage_content.h"
#include "stage/stage_events.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"
#include "stage/stage_world.h"
#include "stage/talk_window.h"
#include "story/stage_talk.h"

namespace {

// Frames that move a veil (the fade or the talk window) one step a frame to its target.
bool AnimateTo(int& counter, int target) {
  while (counter != target) {
    if (ProcessMessages() == -1) return false;  // the window was closed
    UpdateInput();
    counter += counter < target ? 1 : -1;
    DrawCurrentScene();
  }
  return true;
}

// Play until the stage has a result; 0 when the window was closed.
int Play(StageState& stage, bool practice) {
  for (;;) {
    if (ProcessMessages() == -1) return 0;
    UpdateInput();
    const KeyState keys = *keyState;
    int result = AdvancePlayFrame(stage, keys, *pointerState, practice);
    if (keys.escape == 1) result = PauseMenu(stage);
    DrawCurrentScene();
    if (result != 0) return result;
  }
}

// The failed results: the sting, the dead ball tumbling on, 2000 points off at the end. The failure
// card comes up over the tumbling ball, with the points the failure costs in the story.
bool FailedResults(StageState& stage, bool practice) {
  stage.saveNotice = TakeSaveNotice();
  for (int n = 1;; ++n) {
    if (ProcessMessages() == -1) return false;
    UpdateInput();
    if (n == 1) {
      PlayEffect(kSoundMiss);
      stage.failureCard = {true, practice ? -1 : std::min(storyProgress.score, kFailurePoints)};
    }
    const bool done = (pointerState->leftFrames == 1 && n >= 60) || n == 180;
    if (done) storyProgress.score = std::max(storyProgress.score - kFailurePoints, 0);
    UpdateInput();
    for (int k = 0; k < kSubstepsPerFrame; ++k) RunFailedSubstep(stage);
    DrawCurrentScene();
    if (done) return true;
  }
}

// The cleared results: banner and jingle, then the panel, whose total a click adds to the score.
bool ClearedResults(StageState& stage, int total) {
  for (int n = 1;; ++n) {
    if (ProcessMessages() == -1) return false;
    UpdateInput();
    if (n == 1) {
      CreateEffect(kEffectClearBanner, 400, 300, false, 0);
      if (stage.stage < 4) PlayEffect(kSoundClear);
      else if (stage.area <= 7) PlayEffect(kSoundBossClear);
    }
    if (!stage.resultsOpen && ((n >= 60 && pointerState->leftFrames == 1) || n == 120)) {
      stage.resultsOpen = true;
      stage.saveNotice = TakeSaveNotice();
    }
    bool done = false;
    if (stage.resultsOpen) {
      stage.resultsFrames += 1;
      if (stage.resultsFrames > 10 && pointerState->leftFrames == 1) {
        storyProgress.score += total;
        done = true;
      }
    }
    DrawCurrentScene();
    if (done) return true;
  }
}

void SaveOutcome(const StageState& stage, int result) {
  const StoryProgress& p = storyProgress;
  if (result == 1) {
    if (stage.stage >= 4) SaveProgress(stage.area + 1, 0, p.character, p.score);
    else SaveProgress(stage.area, stage.stage + 1, p.character, p.score);
  } else if (result == -1) {
    SaveProgress(stage.area, stage.stage, p.character, p.score);
  }
}

void TearDown(StageState* stage) {
  FreeStageItemImages();
  StopMusic();
  pointerIndex = 0;
  RemoveAllEffects();
  FreeControlsCard(*stage);
  FreeStage(stage);
  currentStage = nullptr;
  RemoveAllActors();
  RemoveAllBlocks();
  EndStageContent();
}

}  // namespace

int RunStage(int character, int area, int stage, bool practice) {
  storyProgress.area = area;
  storyProgress.stage = stage;
  storyProgress.character = character;
  techUsed = false;
  blockGrabbed = false;
  const int track = stage == 4 ? kMusicBoss : kMusicStage;
  LoadMusic(track);
  LoadStageItemImages(area, stage);
  maxProgress = std::max(maxProgress, (area - 1) * 4 + stage);
  if (!practice) SaveProgress(area, stage, character, storyProgress.score);

  sceneId = kSceneStage;
  // The headless summary names the last stage started, so that a run can be followed from outside.
  ReportField("lastStage", std::to_string(area) + "-" + std::to_string(stage) + (practice ? " practice" : ""));
  StageState* state = SetUpStage(character + 1, area, stage);
  currentStage = state;
  ApplyAssists(*state, assistSettings);
  LoadControlsCard(*state);
  BuildStage(area, stage, character + 1);
  state->time = 0;
  state->talkFrames = 0;

  int result = 0;
  bool open = AnimateTo(state->fadeFrames, 0);
  if (open) {
    StartMusic(track);
    open = RunTalk(*state, StageTalkPath(state->characterType, area, stage));
    if (open) ControlsCardTaught(*state);
    open = open && AnimateTo(state->talkFrames, 8);
  }
  if (open) result = Play(*state, practice);

  if (result != 0) {
    if (jetToneSlot != -1) StopEffectSlot();
    jetToneSlot = -1;
    int total = 0;
    if (result == 1) {
      const Player& player = *state->player;
      const ClearScore score = ComputeClearScore(stage, state->time, player.hp, player.maxHp, techUsed);
      state->timeBonus = score.timeBonus;
      state->healthBonus = score.healthBonus;
      state->specialBonus = score.specialBonus;
      total = score.Total();
    } else if (result == -1) {
      CreateEffect(kEffectHalfExplosion, static_cast<int>(state->player->x), static_cast<int>(state->player->y), true, 0);
    }
    StopMusic();
    open = true;
    if (result == 1 && stage == 4 && area <= 7) {
      OpenBossTalk(state->talk, state->characterType, area, stage);
      open = AnimateTo(state->talkFrames, 0) && RunTalk(*state, BossTalkPath(state->characterType, area, stage)) &&
             AnimateTo(state->talkFrames, 8);
    }
    // A close during the results still saves the outcome, without the closing click's points.
    if (open && result == 1) open = ClearedResults(*state, total);
    else if (open && result == -1) open = FailedResults(*state, practice);
    if (!practice) SaveOutcome(*state, result);
    if (open) AnimateTo(state->fadeFrames, 12);
  }

  lastStageOutcome = {state->time, state->player->hp, state->failureCard};
  TearDown(state);
  return result;
}
