#include "game/scene_loop.h"

#include "platform/screen.h"
#include "shell/scene.h"

void RunSceneLoop() {
  for (;;) {
    // The scene that runs next. While a scene runs, sceneId is its own (or its phase's) value; the
    // next one takes over only if the window is still open, so a closed window leaves sceneId naming
    // the scene it was closed in. A scene without a run function (the title's quit button, the
    // stage, the credits) ends the loop.
    const SceneEntry scene = FindScene(sceneId);
    const int next = scene.run ? scene.run() : -1;
    WaitMilliseconds(1);
    if (ProcessMessages() == -1 || next == -1) break;
    sceneId = next;
  }
}
