#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// Shows a localised text on the text widget of its object: its key's text when created, or any
// text given to SetText, with every "\n" (backslash and n) made a line break.
class GetI18N : public engine::Component {
    SKID_COMPONENT(GetI18N)
public:
    std::string key;
    bool isOpenLocalize = true;

    void SetText(const std::string& text);
    void Awake() override;

private:
    engine::Ref<engine::Text> _textComponent;
};
