#include "shell/scene.h"

#include <map>

int sceneId = kSceneTitle;

namespace {

std::map<int, SceneEntry>& Table() {
  static std::map<int, SceneEntry> table;
  return table;
}

}  // namespace

void SetScene(int id, SceneEntry entry) { Table()[id] = entry; }

SceneEntry FindScene(int id) {
  const auto found = Table().find(id);
  return found == Table().end() ? SceneEntry{} : found->second;
}

void DrawCurrentScene() {
  const SceneEntry entry = FindScene(sceneId);
  if (entry.draw) entry.draw();  // no routine: nothing is drawn and no frame is presented
}
