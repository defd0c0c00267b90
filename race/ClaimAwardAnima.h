#pragma once
#include <functional>

#include "engine/core/Component.h"

// A claim animation of the results screen (diamonds or coins flying into the wallet): played
// with its "double" value, it swells its icon and reports to the results screen when it ends.
class ClaimAwardAnima : public engine::Component {
    SKID_COMPONENT(ClaimAwardAnima)
public:
    static constexpr float CLAIM_SECONDS = 0.8f;

    // Told when the animation ends: the results screen counts the animations it waits for.
    std::function<void()> onClaimed;
    int doubleValue = 1;

    // Starts the animation; `doubleValue` 2 shows the tripled reward.
    void Play(int doubleValue);
    void OnClaim();

    void Update() override;
    void RegisterMethods(engine::Methods& methods) override;

private:
    bool _playing = false;
    float _elapsed = 0.0f;
};
