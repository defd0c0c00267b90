#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// On a pickup's burst effect: switches the burst off when it has played. A coin's burst leaves
// its holder in place; a diamond's takes the holder with it.
class BurstHide : public engine::Component {
public:
    // How long the burst plays before hide() runs.
    static constexpr float BURST_SECONDS = 0.5f;
    engine::Ref<engine::GameObject> boomAnima;

    void hide();
    void Awake() override;
    void OnEnable() override;
    void RegisterMethods(engine::Methods& methods) override;

protected:
    explicit BurstHide(bool hidesHolder) : _hidesHolder(hidesHolder) {}

private:
    bool _hidesHolder;
};

// A coin's burst.
class GoldHide : public BurstHide {
    SKID_COMPONENT(GoldHide)
public:
    GoldHide() : BurstHide(false) {}
};

// A diamond's burst: switches off the pickup's holder as well.
class DiamondHide : public BurstHide {
    SKID_COMPONENT(DiamondHide)
public:
    DiamondHide() : BurstHide(true) {}
};
