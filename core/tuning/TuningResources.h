#pragma once
#include <functional>
#include <optional>
#include <string>

// Where the tuning assets come from: the text of resource path "Run/VarManager" is the file
// "Run/VarManager.json" in the assets folder. A platform that packs its assets differently (or a
// test that wants to hold a load back) installs its own reader.
class TuningResources {
public:
    using Reader = std::function<std::optional<std::string>(const std::string& resourcePath)>;

    // The reader in use now; it may be called on a loader thread, so it must not touch the scene.
    static Reader CurrentReader();
    // Null restores the assets-folder reader.
    static void SetReader(Reader reader);
};
