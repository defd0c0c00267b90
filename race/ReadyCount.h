#pragma once
#include "race/RaceCountdown.h"

// The start countdown (pop "Ready"): at its end the car drives, the companion follows, the music
// starts and the race is on.
class ReadyCount : public RaceCountdown {
    SKID_COMPONENT(ReadyCount)
public:
    void OnEnable() override;
    void _ReadyStart();

protected:
    void _OnCountdownEnd() override;
};
