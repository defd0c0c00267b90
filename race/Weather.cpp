/*
 * Switches the race's weather effects on and off, driven by named messages that RegisterMethods
 * binds to the public methods. Both show methods go through _Show, which leaves the index of the
 * drawn effect in _weatherType so that a later call knows what to hide.
 */
#include "race/Weather.h"

#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "race/LevelInfo.h"

void Weather::RegisterMethods(engine::Methods& methods) {
    methods.Add("OnTimeToAwake", [this] { ShowWeather(); });
    methods.AddWithArg("ShowEndlessWeather", [this](const engine::MethodArg& arg) {
        // An argument that is not an int counts as off, the same as 0.
        const int* on = std::get_if<int>(&arg);
        ShowEndlessWeather(on && *on != 0);
    });
    methods.Add("HideEndlessWeather", [this] { HideEndlessWeather(); });
}

void Weather::_Show(bool isShow) {
    if (_weatherList.empty()) return;
    // Hiding comes before the draw, because the draw overwrites the index and may also pick the
    // same effect again.
    if (_weatherType >= 0 && _weatherType < static_cast<int>(_weatherList.size()) &&
        _weatherList[static_cast<size_t>(_weatherType)])
        _weatherList[static_cast<size_t>(_weatherType)]->SetActive(false);
    if (!isShow) return;
    _weatherType = engine::Random::Range(0, static_cast<int>(_weatherList.size()));
    if (auto& effect = _weatherList[static_cast<size_t>(_weatherType)]) effect->SetActive(true);
}

void Weather::ShowWeather() { _Show(LevelInfo::GetInstance().GetIsShowWeather()); }

void Weather::ShowEndlessWeather(bool isShow) { _Show(isShow); }

void Weather::HideEndlessWeather() {
    if (_weatherList.empty()) return;
    if (auto& effect = _weatherList[static_cast<size_t>(_weatherType)]) effect->SetActive(false);
}
