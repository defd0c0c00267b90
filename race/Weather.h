#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The race's weather effects on the popup object "Weather": at most one effect shows at a time.
class Weather : public engine::Component {
    SKID_COMPONENT(Weather)
public:
    std::vector<engine::Ref<engine::GameObject>> _weatherList;
    int _weatherType = 0;

    // Level races: hides the last effect and shows a random one when the course asks for weather.
    void ShowWeather();
    void ShowEndlessWeather(bool isShow);
    void HideEndlessWeather();

    void RegisterMethods(engine::Methods& methods) override;

private:
    void _Show(bool isShow);
};
