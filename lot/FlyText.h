#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The toast: a short notice that shows its content for 1.5 s and then removes itself. A new text
// while it is alive replaces the content but does not restart the time.
class FlyText : public engine::Component {
    SKID_COMPONENT(FlyText)
public:
    std::string content;
    engine::Ref<engine::Text> text;

    void Awake() override;
    void Update() override;

private:
    float _fadeTimer = 1.5f;
};
