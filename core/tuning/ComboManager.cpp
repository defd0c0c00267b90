/*
 * Keeps one background request for the digit sprite lists, started by Init and polled by GetCombo.
 */
#include "core/tuning/ComboManager.h"

std::shared_ptr<AssetRequest> ComboManager::_inst;

void ComboManager::Read(const nlohmann::json& doc) {
    // A missing or wrongly typed field leaves its list empty.
    ReadStrings(doc, "comboNum", comboNum);
    ReadStrings(doc, "comboFirstNum", comboFirstNum);
}

std::shared_ptr<AssetRequest> ComboManager::Init() {
    _inst = AssetRequest::LoadAsync(PATH, [] { return std::make_unique<ComboManager>(); });
    return _inst;
}

ComboManager* ComboManager::GetCombo() {
    if (!_inst || !_inst->isDone()) return nullptr;
    return dynamic_cast<ComboManager*>(_inst->asset());
}
