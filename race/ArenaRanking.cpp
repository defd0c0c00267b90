/*
 * Keeps rankingTarget itself in race order: Awake numbers the cars as listed, and each OnRanking
 * bubble-sorts the list, rewriting places as it swaps.
 */
#include "race/ArenaRanking.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "race/ArenaRoad.h"

void ArenaRanking::RegisterMethods(engine::Methods& methods) {
    methods.Add("OnRanking", [this] { OnRanking(); });
}

void ArenaRanking::Awake() {
    for (size_t i = 0; i < rankingTarget.size(); ++i)
        if (rankingTarget[i]) rankingTarget[i]->rankCar = static_cast<int>(i);
    InvokeRepeating("OnRanking", 2.0f, 1.0f);
}

// Equal positions give false, so tied cars keep their order. With direction 0, a car at x = -10 is
// behind one at x = -14.
bool ArenaRanking::Behind(const ArenaRoad& first, const ArenaRoad& second) {
    if (first.rankRoad != second.rankRoad) return first.rankRoad < second.rankRoad;
    const glm::vec3 a = first.gameObject()->position();
    const glm::vec3 b = second.gameObject()->position();
    // Horizontal pieces run towards -x, vertical ones towards +z.
    return first.direction == 0 ? a.x > b.x : a.z < b.z;
}

void ArenaRanking::OnRanking() {
    const size_t n = rankingTarget.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // A pass moves the rearmost car to the end, so the next can stop one slot earlier: four
        // cars take 3, 2 and 1 comparisons.
        for (size_t j = 0; j + 1 < n - i; ++j) {
            ArenaRoad* a = rankingTarget[j].get();
            ArenaRoad* b = rankingTarget[j + 1].get();
            if (!a || !b || !Behind(*a, *b)) continue;
            std::swap(rankingTarget[j], rankingTarget[j + 1]);
            rankingTarget[j]->rankCar = static_cast<int>(j);
            rankingTarget[j + 1]->rankCar = static_cast<int>(j + 1);
        }
    }
}
