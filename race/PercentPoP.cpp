/*
 * Shows progress as the distance from the start position to the car, over the distance from there
 * to the last long piece.
 */
#include "race/PercentPoP.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "race/RaceSession.h"
#include "race/RealtimeData.h"

// Rounds down, so 250 of 400 shows 62. A total of zero or less gives 0 and avoids the division.
int PercentPoP::Percent(double covered, double total) {
    if (total <= 0.0) return 0;
    const double p = std::floor(covered / total * 100.0);
    if (p > 100.0) return 100;
    return static_cast<int>(p);
}

void PercentPoP::Awake() {
    if (play) playStart = play->position();
}

void PercentPoP::Update() {
    // Zero means not measured yet: the end position may not exist at first, so this is tried each
    // frame until it does.
    if (totalDistance == 0.0 && _gameCtrl && _gameCtrl->GetLastLongPos())
        totalDistance = RealtimeData::Distance(playStart, _gameCtrl->GetLastLongPos()->position());
    if (!play || totalDistance == 0.0) return;
    const int p = Percent(RealtimeData::Distance(playStart, play->position()), totalDistance);
    if (text) text->SetText(std::to_string(p) + "%");
    if (scrollbar) scrollbar->SetSize(static_cast<float>(p) / 100.0f);
}
