#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/tuning/AssetRequest.h"
#include "core/tuning/DataAsset.h"

// The race's sound asset ("Run/MusicManager"): the music names under "Music/" and the resource
// paths of the race's effect clips.
class MusicManager : public DataAsset {
public:
    static constexpr const char* PATH = "Run/MusicManager";

    std::vector<std::string> musicName{"music1", "music2", "music3", "music4"};
    std::string gold, diamond, clap, bo, woho, wo, count, drift, gainGold, gainDiamond;

    void Read(const nlohmann::json& doc) override;
    // The clip path of an effect by its name ("gold", "woho", ...); empty for any other name.
    const std::string& Clip(const std::string& name) const;

    static std::shared_ptr<AssetRequest> Init();
    // The loaded asset, or null while loading or after a failed load.
    static MusicManager* GetMusicManager();
    static MusicManager* InitMusicManager() { return GetMusicManager(); }

private:
    static std::shared_ptr<AssetRequest> _musicManager;
};
