#pragma once
#include <memory>
#include <vector>

#include "core/tuning/DataAsset.h"

// Track pieces of the Arena race ("Run/ArenaManager"), loaded on first use and then kept.
class ArenaManager : public DataAsset {
public:
    static constexpr const char* PATH = "Run/ArenaManager";

    std::vector<ObjectTemplate> trackHorLevel;
    std::vector<ObjectTemplate> trackHorSpecial;
    std::vector<ObjectTemplate> trackVerLevel;
    std::vector<ObjectTemplate> trackVerSpecial;
    std::vector<ObjectTemplate> lastLongTracks;
    // Element 0 for ordinary devices, element 1 for low-end ones.
    std::vector<ObjectTemplate> forestsEndPrefab;

    void Read(const nlohmann::json& doc) override;

    // The cached asset; loads it now when nothing is cached (also after a failed load).
    static ArenaManager* GetMgr();

private:
    static std::shared_ptr<DataAsset> _arenaManager;
};
