#pragma once
// The scene service: which scene runs and which drawing routine ends each frame. The program fills
// the scene table at start-up; every frame loop ends with DrawCurrentScene.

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

// The scene that runs next (between scenes) and the drawing owner of the frame (inside one).
extern int sceneId;

// A scene of the table: `run` owns the frame loop until it returns the next scene's identifier
// (none for scenes that only draw, such as a stage or the credits); `draw` draws a frame, flushes
// the draw queue, presents and clears (none draws nothing and presents nothing).
struct SceneEntry {
  int (*run)() = nullptr;
  void (*draw)() = nullptr;
};

// Puts the run and draw functions of a scene identifier in the table.
void SetScene(int id, SceneEntry entry);
// The table's entry for an identifier; an empty entry for identifiers nobody registered.
SceneEntry FindScene(int id);
// Calls the drawing routine of sceneId.
void DrawCurrentScene();
