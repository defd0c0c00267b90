/*
 * Field readers for the tuning assets: each one changes its target only when the JSON field exists
 * and has the right type. A missing field is passed over silently, a wrong type is logged, and
 * neither stops the fields after it.
 */
#include "core/tuning/DataAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {
const nlohmann::json* Field(const nlohmann::json& doc, const char* key) {
    if (!doc.is_object()) return nullptr;
    auto it = doc.find(key);
    return it == doc.end() ? nullptr : &*it;
}

void WrongType(const char* key, const char* expected) {
    engine::LogError(std::string("tuning asset field \"") + key + "\" is not " + expected +
                     "; the default stays");
}
}  // namespace

void DataAsset::ReadStrings(const nlohmann::json& doc, const char* key,
                            std::vector<std::string>& into) {
    const nlohmann::json* f = Field(doc, key);
    if (!f) return;
    if (!f->is_array()) return WrongType(key, "a list");
    // Collected aside, so one bad element rejects the whole list: ["a", 5] leaves `into` as it
    // was.
    std::vector<std::string> out;
    for (const auto& e : *f) {
        if (!e.is_string()) return WrongType(key, "a list of texts");
        out.push_back(e.get<std::string>());
    }
    into = std::move(out);
}

void DataAsset::ReadTemplates(const nlohmann::json& doc, const char* key,
                              std::vector<ObjectTemplate>& into) {
    std::vector<std::string> paths;
    // Seeded with the current paths, because ReadStrings leaves them alone on a missing or bad
    // field and the rebuild below then restores the same list.
    for (const auto& t : into) paths.push_back(t.path);
    ReadStrings(doc, key, paths);
    into.clear();
    for (auto& p : paths) into.push_back(ObjectTemplate{std::move(p)});
}

void DataAsset::ReadString(const nlohmann::json& doc, const char* key, std::string& into) {
    const nlohmann::json* f = Field(doc, key);
    if (!f) return;
    if (!f->is_string()) return WrongType(key, "a text");
    into = f->get<std::string>();
}

void DataAsset::ReadInt(const nlohmann::json& doc, const char* key, int& into) {
    const nlohmann::json* f = Field(doc, key);
    if (!f) return;
    // A number written as 3.0 is parsed as floating point and is refused here.
    if (!f->is_number_integer()) return WrongType(key, "a whole number");
    into = f->get<int>();
}
