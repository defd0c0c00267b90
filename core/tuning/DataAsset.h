#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/tuning/ObjectTemplate.h"

// Base of the tuning assets: plain public fields with their defaults, filled from the asset's
// JSON file. A field the file lacks keeps its default; a field of the wrong type is named in the
// log and keeps its default too, so one bad entry never loses the rest of the asset.
class DataAsset {
public:
    virtual ~DataAsset() = default;
    // Reads every field the asset knows from `doc` (an object; anything else changes nothing).
    virtual void Read(const nlohmann::json& doc) = 0;

protected:
    static void ReadTemplates(const nlohmann::json& doc, const char* key,
                              std::vector<ObjectTemplate>& into);
    static void ReadStrings(const nlohmann::json& doc, const char* key,
                            std::vector<std::string>& into);
    static void ReadString(const nlohmann::json& doc, const char* key, std::string& into);
    static void ReadInt(const nlohmann::json& doc, const char* key, int& into);
};
