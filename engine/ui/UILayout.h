#pragma once

namespace engine {

class GameObject;
class Scene;

// The layout pass over every canvas of a scene, run by the UI system before UI events and after
// late update (and by scroll views that need their content's size at once):
//   1. size fitters, inner objects first (a list's content grows with its tiles);
//   2. from each canvas down: objects keep their anchoredPosition when their parent's
//      rectangle changed, and layout groups place their children.
// Inactive objects are left alone.
class UILayout {
public:
    static void Run(Scene& scene);
    // Lays out the canvas that holds `object`.
    static void RebuildAround(GameObject* object);
    static void RunFrom(GameObject* canvasRoot);
};

}  // namespace engine
