#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Registers the race's object templates with the engine at start-up: every recipe listed in
// "Run/Templates.json" (track pieces "Run/Track/...", the closing pieces, the start roads, the
// crash volume "Run/PlayerCrashCollider", the finish people "Run/People/Person0".."9", the start
// scenery "Run/CMD" and "Run/CMD/0".."9") and the car models (CarModels). Register the race
// behaviours (ContentBehaviours) before instantiating anything.
class RaceContent {
public:
    struct Report {
        int templates = 0;                  // recipes registered
        std::vector<std::string> problems;  // one line per recipe that could not be used
    };

    // Reads and checks every recipe now, for tests and tools; the game registers them lazily.
    static Report RegisterRecipes();
    // Registers every template by path and reads each recipe or model only when it is first
    // built: the race's content is megabytes of text that the menu never needs.
    static void RegisterAllLazily();
    // The pieces read lazily are kept for later races up to this many bytes of mesh data (their
    // meshes live in the renderer, and on a software driver in the process's memory; the recipes
    // drop their own copy once uploaded). A race's own pieces come to about 15 MB.
    static constexpr size_t KEPT_PIECE_BYTES = size_t{16} << 20;
    // Called as each race scene is built. Past the budget, the pieces built longest ago are let
    // go with their meshes (read again when next needed), never those of the last race or this
    // one: race after race the game keeps a bounded set instead of every piece ever driven.
    static void BeginRace();
    // Called when the player is back on the menu, once the race scene is gone: every kept piece
    // is let go, the last race's too.
    static void RacesLeft();
    static size_t HeldPieceBytes();
    static void SetKeptPieceBytes(size_t bytes);  // for tests and benchmarks
    // Lazily read recipes currently held (for tests and the long-play check).
    static int LoadedRecipeCount();
    // Meshes the race's content keeps for reuse: the held pieces' (each distinct one once) and the
    // car models'.
    static int HeldMeshCount();
    // The finish-sequence template of a person type 0 to 9.
    static std::string PersonTemplate(int type);
};
