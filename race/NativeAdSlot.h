#pragma once
class AdManager;
namespace engine {
class GameObject;
}

// The native ad of a race screen: as tall on screen as the placeholder `heightImage` is in the
// layout of `referImage`.
class NativeAdSlot {
public:
    static void Show(AdManager* adManager, engine::GameObject* heightImage,
                     engine::GameObject* referImage);
};
