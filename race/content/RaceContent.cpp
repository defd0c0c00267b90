#include "race/content/RaceContent.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "race/content/CarModels.h"
#include "race/content/TemplateRecipe.h"

namespace {
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) {
        error = file.string() + " is not JSON";
        return std::nullopt;
    }
    return doc;
}
}  // namespace

RaceContent::Report RaceContent::RegisterRecipes() {
    Report report;
    const auto& dir = engine::AppPaths::AssetsDir();
    std::string error;
    auto index = ReadJson(dir / "Run" / "Templates.json", error);
    if (!index || !index->contains("templates") || !(*index)["templates"].is_array()) {
        report.problems.push_back(error.empty() ? "Run/Templates.json lists no templates" : error);
    } else {
        for (const auto& entry : (*index)["templates"]) {
            if (!entry.is_string()) {
                report.problems.push_back("Run/Templates.json: an entry is not a path");
                continue;
            }
            std::string path = entry.get<std::string>();
            std::string why;
            auto doc = ReadJson(dir / (path + ".json"), why);
            std::optional<TemplateRecipe> recipe;
            if (doc) recipe = TemplateRecipe::Parse(*doc, why);
            if (!recipe) {
                report.problems.push_back(path + ": " + why);
                continue;
            }
            engine::Templates::Register(path, [r = std::move(*recipe)](engine::GameObject* parent) {
                return r.Build(parent);
            });
            ++report.templates;
        }
    }
    for (const auto& p : report.problems) engine::LogError("content: " + p);
    return report;
}

void RaceContent::RegisterAllLazily() {
    const auto& dir = engine::AppPaths::AssetsDir();
    std::string error;
    auto index = ReadJson(dir / "Run" / "Templates.json", error);
    if (!index || !index->contains("templates") || !(*index)["templates"].is_array()) {
        engine::LogError("content: " + (error.empty() ? std::string("Run/Templates.json lists no templates") : error));
    } else {
        for (const auto& entry : (*index)["templates"]) {
            if (!entry.is_string()) continue;
            // The recipe is read on the first build and kept; a bad one logs once and builds nothing.
            struct Lazy {
                std::string path;
                bool tried = false;
                std::optional<TemplateRecipe> recipe;
            };
            auto lazy = std::make_shared<Lazy>();
            lazy->path = entry.get<std::string>();
            engine::Templates::Register(lazy->path, [lazy](engine::GameObject* parent) -> engine::GameObject* {
                if (!lazy->tried) {
                    lazy->tried = true;
                    std::string why;
                    auto doc = ReadJson(engine::AppPaths::AssetsDir() / (lazy->path + ".json"), why);
                    if (doc) lazy->recipe = TemplateRecipe::Parse(*doc, why);
                    if (!lazy->recipe) engine::LogError("content: " + lazy->path + ": " + why);
                }
                return lazy->recipe ? lazy->recipe->Build(parent) : nullptr;
            });
        }
    }
    CarModels::RegisterAllLazily();
}

RaceContent::Report RaceContent::RegisterAll() {
    Report report = RegisterRecipes();
    report.cars = CarModels::RegisterAll();
    return report;
}

std::string RaceContent::PersonTemplate(int type) { return "Run/People/Person" + std::to_string(type); }
