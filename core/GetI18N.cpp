#include "core/GetI18N.h"

#include "core/I18N.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void GetI18N::SetText(const std::string& text) {
    _textComponent = gameObject()->GetComponent<engine::Text>();
    if (_textComponent) _textComponent->SetText(I18N::ExpandLineBreaks(text));
}

void GetI18N::Awake() {
    // A missing key shows the key itself, so a gap in a table is visible rather than blank.
    if (isOpenLocalize) SetText(I18N::Text(key));
}
