#pragma once
#include "core/EventCallback.h"
#include "engine/core/Component.h"

// The results screen's confetti: hidden at scene start, shown on the race event CaiDan.
class CaiDai : public engine::Component {
    SKID_COMPONENT(CaiDai)
public:
    void ShowCaiDan(const EventData& data);
    void Start() override;
    void OnDestroy() override;

private:
    bool _listening = false;
};
