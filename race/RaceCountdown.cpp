/*
 * Counts down by a one-second repeating call that OnEnable starts and _ReadyCount stops before
 * handing over to the subclass's _OnCountdownEnd.
 */
#include "race/RaceCountdown.h"

#include <cmath>
#include <string>

#include "engine/ui/Text.h"
#include "race/RaceSession.h"

void RaceCountdown::RegisterMethods(engine::Methods& methods) {
    methods.Add("_ReadyCount", [this] { _ReadyCount(); });
}

void RaceCountdown::OnEnable() {
    _leftTime = 3.0f;
    _leftTimeRead = 3;
    // Drops a call left from an earlier showing, which would otherwise make the count run double.
    CancelInvoke("_ReadyCount");
    InvokeRepeating("_ReadyCount", 1.0f, 1.0f);
}

void RaceCountdown::_ReadyCount() {
    // Tested before the decrement, so "1" stays up a full second: the ticks find 3, 2 and 1, and
    // the third ends the count.
    if (std::fabs(_leftTime - 1.0f) < 1e-5f || _leftTime <= 0.0f) {
        CancelInvoke("_ReadyCount");
        _OnCountdownEnd();
        return;
    }
    _leftTime -= 1.0f;
    _leftTimeRead -= 1;
    if (timeString) timeString->SetText(std::to_string(_leftTimeRead));
}

void RaceCountdown::_ResetText() {
    _time = 3;
    if (timeString) timeString->SetText("3");
}
