#pragma once
// The scene loop and the draw dispatcher. sceneId names the scene that runs next (as the loop's
// dispatch value) and the drawing routine that ends each frame.

enum SceneId {
  kSceneTitle = 0,
  kSceneConfig = 1,
  kSceneNewStory = 2,
  kSceneContinueStory = 3,
  kScenePractice = 4,
  kSceneExtra = 5,
  kSceneStage = 12,
  kSceneCredits = 100,
};

extern int sceneId;

// Runs scene functions until one asks to end the program or the window is closed.
void RunSceneLoop();
// Calls the drawing routine of sceneId; it draws, flushes the draw queue, presents and clears.
void DrawCurrentScene();
