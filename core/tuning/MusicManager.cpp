/*
 * Fills the race's sound names from JSON and hands out effect clips by name. Init keeps the
 * request in a static that GetMusicManager checks, so the getter answers null until Init has been
 * called and its load is done.
 */
#include "core/tuning/MusicManager.h"

std::shared_ptr<AssetRequest> MusicManager::_musicManager;

void MusicManager::Read(const nlohmann::json& doc) {
    ReadStrings(doc, "musicName", musicName);
    ReadString(doc, "gold", gold);
    ReadString(doc, "diamond", diamond);
    ReadString(doc, "clap", clap);
    ReadString(doc, "bo", bo);
    ReadString(doc, "woho", woho);
    ReadString(doc, "wo", wo);
    ReadString(doc, "count", count);
    ReadString(doc, "drift", drift);
    ReadString(doc, "gainGold", gainGold);
    ReadString(doc, "gainDiamond", gainDiamond);
}

// The table holds addresses of this object's own fields, so it is built on each call. The result
// is a reference into the asset and must not outlive it; `none` is static so that an unknown name
// can return a reference too.
const std::string& MusicManager::Clip(const std::string& name) const {
    static const std::string none;
    const std::pair<const char*, const std::string*> table[] = {
        {"gold", &gold},         {"diamond", &diamond},
        {"clap", &clap},         {"bo", &bo},
        {"woho", &woho},         {"wo", &wo},
        {"count", &count},       {"drift", &drift},
        {"gainGold", &gainGold}, {"gainDiamond", &gainDiamond}};
    for (const auto& [key, value] : table)
        if (name == key) return *value;
    return none;
}

std::shared_ptr<AssetRequest> MusicManager::Init() {
    _musicManager = AssetRequest::LoadAsync(PATH, [] { return std::make_unique<MusicManager>(); });
    return _musicManager;
}

MusicManager* MusicManager::GetMusicManager() {
    if (!_musicManager || !_musicManager->isDone()) return nullptr;
    return dynamic_cast<MusicManager*>(_musicManager->asset());
}
