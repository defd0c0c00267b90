/*
 * Deals out endless tracks one at a time from a cached batch and fetches the next batch when the
 * cache runs out. Each fetch also sends the batch's speed, turning speed and weather to the player
 * car and the weather object by message. The single instance lives as long as the process, so the
 * cache and the fetch count carry over from one race to the next.
 */
#include "race/EndlessMapInfo.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "race/PopName.h"
#include "race/Tags.h"
#include "race/TrackUtils.h"

namespace {

// The weather object hosts a popup and may be inactive, so it is searched among inactive objects
// too.
engine::GameObject* findWeather() {
    engine::Scene* scene = engine::SceneManager::Active();
    if (!scene) return nullptr;
    for (engine::GameObject* root : scene->roots()) {
        if (root->destroyed()) continue;
        if (root->name() == PopName::WEATHER) return root;
        if (engine::GameObject* found = root->FindDeep(PopName::WEATHER)) return found;
    }
    return nullptr;
}

// A missing target or a refused message is logged and nothing more, so a fetch completes even in a
// scene without a car or weather.
void sendOrLog(engine::GameObject* target, const char* what, const std::string& method,
               const engine::MethodArg& arg = {}) {
    if (!target) {
        engine::Log(std::string("EndlessMapInfo: no ") + what + " for " + method);
        return;
    }
    if (!target->SendMessage(method, arg))
        engine::Log(std::string("EndlessMapInfo: the ") + what + " does not take " + method);
}

}  // namespace

EndlessMapInfo& EndlessMapInfo::GetInstance() {
    static EndlessMapInfo instance;
    return instance;
}

void EndlessMapInfo::GetMaps() {
    // The count before this fetch selects the batch; it goes up afterwards, so the next call asks
    // for the following one.
    gameMaps = TrackUtils::GetInstance().GetGameDataEndless(_fetchCount);
    mapsCache = gameMaps.tracks();
    ++_fetchCount;

    _runSpeed = gameMaps.speed();
    _turningSpeed = gameMaps.carRotateSpeed();
    // Looked up anew at each fetch, because this instance can outlive the scene that holds the
    // car.
    engine::GameObject* player = engine::GameObject::FindWithTag(Tags::PLAYER);
    sendOrLog(player, "player car", "SetEndlessSpeed", _runSpeed);
    sendOrLog(player, "player car", "SetEndlessTurningSpeed", _turningSpeed);
    sendOrLog(findWeather(), "weather object", "ShowEndlessWeather",
              gameMaps.weatherShow() ? 1 : 0);
}

EntityTrack EndlessMapInfo::GetOneMap() {
    // Asked before any batch was fetched: fetch one rather than hand out nothing.
    if (mapsCache.empty()) GetMaps();
    // Copied out before the erase, which destroys the element in the list.
    EntityTrack track = mapsCache.front();
    mapsCache.erase(mapsCache.begin());
    // Refills as soon as the last track is taken: with a batch of three, the third call returns
    // track three and has already sent the next batch's speed and weather.
    if (mapsCache.empty()) GetMaps();
    return track;
}

void EndlessMapInfo::HideWeather() {
    sendOrLog(findWeather(), "weather object", "HideEndlessWeather");
}
