#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class Collider2D;

// What the UI systems keep per scene: the enabled canvases (in the order they were enabled) and
// the enabled 2D trigger areas. The event system and the trigger system keep their own state
// beside these.
struct UISceneData {
    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<Collider2D>> colliders;
    // Set by the trigger system once it tracks overlaps in the scene: an area that leaves calls
    // it so that its pairs end at once.
    std::function<void(Collider2D*)> colliderRemoved;

    template <class T>
    static void Add(std::vector<Ref<T>>& list, T* item) {
        for (auto& r : list)
            if (r.get() == item) return;
        list.emplace_back(item);
    }
    template <class T>
    static void Remove(std::vector<Ref<T>>& list, T* item) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == item) {
                list.erase(it);
                return;
            }
    }
};

}  // namespace engine
