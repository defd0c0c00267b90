#include "race/content/RaceContent.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "race/content/CarModels.h"
#include "race/content/SharedPieceMeshes.h"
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

// A template read on its first build and kept while races use it; a bad one logs once and
// builds nothing.
struct LazyRecipe {
    std::string path;
    bool tried = false;
    std::optional<TemplateRecipe> recipe;
    long long lastRace = 0;          // the race that last built it
    unsigned long long lastUse = 0;  // when it was last built, in builds since start
};

struct LazyRegistry {
    std::vector<std::shared_ptr<LazyRecipe>> recipes;
    long long race = 0;  // races begun so far
    unsigned long long uses = 0;
    size_t keptBytes = RaceContent::KEPT_PIECE_BYTES;
};

LazyRegistry& Lazies() {
    static LazyRegistry registry;
    return registry;
}

engine::GameObject* BuildLazy(LazyRecipe& lazy, engine::GameObject* parent) {
    // A renderer change took the meshes whose vertices were dropped: read the recipe again.
    if (lazy.recipe && lazy.recipe->Stale()) {
        lazy.recipe.reset();
        lazy.tried = false;
    }
    if (!lazy.tried) {
        lazy.tried = true;
        std::string why;
        auto doc = ReadJson(engine::AppPaths::AssetsDir() / (lazy.path + ".json"), why);
        if (doc) lazy.recipe = TemplateRecipe::Parse(*doc, why);
        if (lazy.recipe) {
            lazy.recipe->DropMeshDataAfterUpload();
        } else {
            engine::LogError("content: " + lazy.path + ": " + why);
        }
    }
    lazy.lastRace = Lazies().race;
    lazy.lastUse = ++Lazies().uses;
    return lazy.recipe ? lazy.recipe->Build(parent) : nullptr;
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
        engine::LogError("content: " + (error.empty()
                                            ? std::string("Run/Templates.json lists no templates")
                                            : error));
    } else {
        Lazies().recipes.clear();
        for (const auto& entry : (*index)["templates"]) {
            if (!entry.is_string()) continue;
            auto lazy = std::make_shared<LazyRecipe>();
            lazy->path = entry.get<std::string>();
            Lazies().recipes.push_back(lazy);
            engine::Templates::Register(lazy->path, [lazy](engine::GameObject* parent) {
                return BuildLazy(*lazy, parent);
            });
        }
    }
    CarModels::RegisterAllLazily();
}

namespace {
// Lets go of the pieces built longest ago until the kept ones fit the budget, sparing those built
// since race `keepFrom`.
void TrimTo(size_t budget, long long keepFrom) {
    LazyRegistry& registry = Lazies();
    size_t held = RaceContent::HeldPieceBytes();
    if (held <= budget) return;
    std::vector<LazyRecipe*> order;
    for (auto& lazy : registry.recipes)
        if (lazy->recipe && lazy->lastRace < keepFrom) order.push_back(lazy.get());
    std::sort(order.begin(), order.end(),
              [](const LazyRecipe* a, const LazyRecipe* b) { return a->lastUse < b->lastUse; });
    for (LazyRecipe* lazy : order) {
        if (held <= budget) break;
        held -= lazy->recipe->MeshBytes();
        lazy->recipe->ReleaseMeshes();
        lazy->recipe.reset();
        lazy->tried = false;
    }
}
}  // namespace

void RaceContent::BeginRace() {
    // The last race's pieces stay too: a scene loaded in the background is built while the one
    // before it still shows, and a race driven again soon finds them ready.
    const long long race = ++Lazies().race;
    TrimTo(Lazies().keptBytes, race - 1);
}

void RaceContent::RacesLeft() {
    // The menu shows no piece, and the old scene is gone when it is built: every kept piece is
    // let go with its meshes. The next race reads its pieces again (a few milliseconds each, paid
    // behind the loading screen) instead of the menu holding the last race's road.
    for (auto& lazy : Lazies().recipes) {
        if (!lazy->recipe) continue;
        lazy->recipe->ReleaseMeshes();
        lazy->recipe.reset();
        lazy->tried = false;
    }
}

size_t RaceContent::HeldPieceBytes() {
    size_t held = 0;
    for (auto& lazy : Lazies().recipes)
        if (lazy->recipe) held += lazy->recipe->MeshBytes();
    return held;
}

void RaceContent::SetKeptPieceBytes(size_t bytes) { Lazies().keptBytes = bytes; }

int RaceContent::LoadedRecipeCount() {
    int n = 0;
    for (auto& lazy : Lazies().recipes)
        if (lazy->recipe) ++n;
    return n;
}

int RaceContent::HeldMeshCount() { return CarModels::HeldMeshCount() + SharedPieceMeshes::Count(); }

std::string RaceContent::PersonTemplate(int type) {
    return "Run/People/Person" + std::to_string(type);
}
