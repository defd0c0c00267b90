#pragma once
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The race scene's popup objects, in the order the scene lists them.
struct PopList {
    engine::Ref<engine::GameObject> readyCount;
    engine::Ref<engine::GameObject> reviveAd;
    engine::Ref<engine::GameObject> reviveReadyCount;
    engine::Ref<engine::GameObject> gameOverFail;
    engine::Ref<engine::GameObject> gameOverSuc;
    engine::Ref<engine::GameObject> realtimeData;
    engine::Ref<engine::GameObject> ribbon;
    engine::Ref<engine::GameObject> teaching;
    engine::Ref<engine::GameObject> pointer;
    engine::Ref<engine::GameObject> weather;
};
