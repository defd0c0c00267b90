#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
class RaceSession;

// The 3-2-1 countdown the race shows at the start, in the revive offer and after a revive: it
// reads "3" as shown, "2" after one second, "1" after two, and ends after three.
class RaceCountdown : public engine::Component {
    SKID_COMPONENT(RaceCountdown)
public:
    engine::Ref<RaceSession> gameCtrl;
    engine::Ref<engine::Text> timeString;
    float _leftTime = 3.0f;
    int _leftTimeRead = 3;
    int _time = 3;

    void _ReadyCount();
    void OnEnable() override;
    void RegisterMethods(engine::Methods& methods) override;

protected:
    // Runs when the countdown has ended (after the repeating call stopped).
    virtual void _OnCountdownEnd() = 0;
    // Shows "3" again, ready for the next showing.
    void _ResetText();
};
