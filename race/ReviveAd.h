#pragma once
#include <string>

#include "race/RaceCountdown.h"

class AdManager;

// The revive offer (pop "RecoverAd"): three seconds to choose a video that puts the car back on
// the track; when it runs out the race ends (the Endless run on its paid results screen).
class ReviveAd : public RaceCountdown {
    SKID_COMPONENT(ReviveAd)
public:
    engine::Ref<AdManager> adManager;
    bool _isRevive = false;

    void AdRetry();
    void OnVideoResult(const std::string& status);

protected:
    void _OnCountdownEnd() override;
};
