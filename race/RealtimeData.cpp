/*
 * Shows the distance and rescued people, and raises the new-best notice when a score passes the
 * record read in OnEnable. Update measures from `origin` to `playerPlacePos` and passes the result
 * to _CheckRecord, which stops checking once the notice has been given.
 */
#include "race/RealtimeData.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Text.h"
#include "race/RaceSession.h"

double RealtimeData::Distance(const glm::vec3& start, const glm::vec3& car) {
    // Each axis is floored on its own: from the origin to x -10.5, z 20.7 gives 20 + 10 = 30, not
    // 31.
    return static_cast<double>(std::floor(car.z - start.z)) +
           static_cast<double>(std::floor(start.x - car.x));
}

void RealtimeData::OnEnable() {
    auto& store = engine::SettingsStore::Instance();
    if (store.Has(KEY_DISTANCE_RECORD)) {
        // std::stod throws on text that is no number or is out of range.
        try {
            _oldRecord = std::stod(store.GetString(KEY_DISTANCE_RECORD, "0"));
        } catch (const std::exception&) {
            _oldRecord = 0.0;  // an unreadable record counts as none
        }
    } else {
        store.SetString(KEY_DISTANCE_RECORD, "0");
        _oldRecord = 0.0;
    }
}

void RealtimeData::Update() {
    if (!origin || !playerPlacePos) return;
    const double distance = Distance(origin->position(), playerPlacePos->position());
    if (txtDistance) txtDistance->SetText(std::to_string(static_cast<long long>(distance)) + "m");
    _CheckRecord(distance);
}

void RealtimeData::_CheckRecord(double newScore) {
    if (_isNotice) return;
    // A record of 0 means there is nothing to beat, so a first run gives no notice. Equalling the
    // record is not enough either.
    if (_oldRecord > 0.0 && newScore > _oldRecord) {
        _isNotice = true;
        if (_freshBest) _freshBest->SetActive(true);
    }
}

void RealtimeData::UpdatePeopleGoal(int num) {
    if (_gotString) _gotString->SetText(std::to_string(num));
    if (session && session->GetGameType() == GameType::Unlimited) _CheckRecord(num);
}
