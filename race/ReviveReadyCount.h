#pragma once
#include "race/RaceCountdown.h"

// The countdown after a revive (pop "RecoverReady"): at its end the car drives again.
class ReviveReadyCount : public RaceCountdown {
    SKID_COMPONENT(ReviveReadyCount)
protected:
    void _OnCountdownEnd() override;
};
