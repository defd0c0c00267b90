#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The desktop's stand-in for a video or interstitial: a full-screen break that counts down and
// can be closed early. It reports once, when the count runs out or the close button is pressed.
class AdBreak : public engine::Component {
    SKID_COMPONENT(AdBreak)
public:
    // A new break on top of the active scene ("AdBreak"); `onEnd` gets true when it ran out.
    static AdBreak* Show(const std::string& title, float seconds,
                         std::function<void(bool ranOut)> onEnd);

    engine::Ref<engine::Text> countdown;

    void Update() override;
    void CloseEarly();

private:
    void _End(bool ranOut);
    float _remaining = 0.0f;
    std::function<void(bool)> _onEnd;
    bool _ended = false;
};
