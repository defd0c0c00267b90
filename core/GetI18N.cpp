#include "core/GetI18N.h"

#include "core/I18N.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

std::string GetI18N::ExpandLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void GetI18N::SetText(const std::string& text) {
    _textComponent = gameObject()->GetComponent<engine::Text>();
    if (_textComponent) _textComponent->SetText(ExpandLineBreaks(text));
}

void GetI18N::Awake() {
    // A missing key shows the key itself, so a gap in a table is visible rather than blank.
    if (isOpenLocalize) SetText(I18N::GetInst().GetValue(key).value_or(key));
}
