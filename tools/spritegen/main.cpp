// Draws every menu sprite into the assets folder, writes the sprite manifest and a contact sheet.
// Usage: spritegen ASSETS_DIR FONT_FILE

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "ContactSheet.h"
#include "SpriteSet.h"

namespace fs = std::filesystem;
using namespace spritegen;

namespace {

const char* AlphaName(AlphaKind kind) {
    switch (kind) {
        case AlphaKind::Empty:
            return "empty";
        case AlphaKind::Opaque:
            return "opaque";
        default:
            return "cutout";
    }
}

// Draw and save one sprite; returns its contact-sheet tile, or nothing when saving failed.
std::optional<SheetEntry> Render(const SpriteDef& def, const fs::path& out) {
    Canvas canvas(def.width, def.height);
    def.draw(canvas);
    fs::path file = out / (def.path + ".png");
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (!canvas.SavePng(file.string())) {
        std::fprintf(stderr, "spritegen: cannot write %s: %s\n", file.c_str(), SDL_GetError());
        return std::nullopt;
    }
    std::string label =
        def.path + "  " + std::to_string(def.width) + "x" + std::to_string(def.height);
    return SheetEntry{label, MakeThumb(canvas)};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: spritegen ASSETS_DIR FONT_FILE\n");
        return 2;
    }
    fs::path out = argv[1];
    std::vector<SpriteDef> sprites;
    for (auto set : {CarSprites, UiSprites, SceneSprites, ComboSprites}) {
        for (auto& def : set()) sprites.push_back(std::move(def));
    }

    // Every sprite is independent, so they are drawn on all cores; the output does not depend
    // on the order.
    std::vector<std::optional<SheetEntry>> tiles(sprites.size());
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> workers;
    unsigned count = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned w = 0; w < count; ++w) {
        workers.emplace_back([&] {
            for (size_t i = next++; i < sprites.size(); i = next++) {
                tiles[i] = Render(sprites[i], out);
                if (!tiles[i]) failed = true;
            }
        });
    }
    for (auto& t : workers) t.join();
    if (failed) return 1;

    fs::create_directories(out / "Content");
    std::ofstream manifest(out / "Content" / "sprites.txt");
    manifest << "# Generated sprites: resource path, width, height, alpha kind (empty, cutout,\n"
                "# opaque), nine-slice borders left top right bottom (0 0 0 0 = not sliced).\n"
                "# The file of a path is the path plus \".png\" under the assets folder.\n";
    for (const auto& def : sprites) {
        manifest << def.path << ' ' << def.width << ' ' << def.height << ' ' << AlphaName(def.alpha)
                 << ' ' << def.slice.left << ' ' << def.slice.top << ' ' << def.slice.right << ' '
                 << def.slice.bottom << '\n';
    }
    manifest.close();
    if (!manifest) {
        std::fprintf(stderr, "spritegen: cannot write the manifest\n");
        return 1;
    }

    // The combo counter's tuning asset names its digit sprites, so the two never drift apart.
    fs::create_directories(out / "Run");
    std::ofstream combo(out / "Run" / "ComboManager.json");
    for (bool first : {false, true}) {
        combo << (first ? ",\n  \"comboFirstNum\": [" : "{\n  \"comboNum\": [");
        for (int d = 0; d <= 9; ++d)
            combo << (d ? ", " : "") << '"' << ComboDigitPath(first, d) << '"';
        combo << ']';
    }
    combo << "\n}\n";
    combo.close();
    if (!combo) {
        std::fprintf(stderr, "spritegen: cannot write Run/ComboManager.json\n");
        return 1;
    }

    // One sheet of everything, and one of the cars alone for a closer look at the levels.
    std::vector<SheetEntry> entries, cars;
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (sprites[i].path.rfind("Car/", 0) == 0) cars.push_back(*tiles[i]);
        entries.push_back(std::move(*tiles[i]));
    }
    fs::path sheets = out / "Content";
    if (!SaveContactSheet(entries, argv[2], (sheets / "contact_sheet.png").string()) ||
        !SaveContactSheet(cars, argv[2], (sheets / "contact_cars.png").string())) {
        std::fprintf(stderr, "spritegen: cannot write the contact sheets\n");
        return 1;
    }
    std::printf("spritegen: %zu sprites\n", sprites.size());
    return 0;
}
