#pragma once
#include <string>
#include <vector>

#include "Recipe.h"

namespace trackgen {

// Every corner is a square of this side centred on the exit point, so pieces of any width join.
inline constexpr float kJunction = 16.0f;
// Nothing stands in the first stretch of a piece, where the car may still be turning, nor in the
// last, where the player taps for the next corner.
inline constexpr float kClearStart = 22.0f;
inline constexpr float kClearEnd = 16.0f;

enum class Pool { Simple, Middle, Hard, Special, ForEnd, ArenaLevel, ArenaSpecial, ArenaLong };

struct Template {
    std::string path;  // "Run/Track/V_Simple_03"
    Node root;
};

// A course piece of `pool` and index, running towards +z (orientation 1) or -x (0).
Template MakePiece(Pool pool, int index, int orientation);
// The closing piece with the finish line: normal (false) or the cheaper low-end variant (true).
Template MakeClosingPiece(bool lowEnd, bool arena);
// The scene's fixed starting roads: the player's and the rivals' (collider "ai起点").
Template MakeStartRoad();
Template MakeRivalStartRoad();
// The large crash volume that trails the car below the track.
Template MakeCrashVolume();
// The ten people of the finish, one per type, cheering.
Template MakeFinishPerson(int type);
// The per-level scenery variants around the start, and their holder with all ten inactive.
Template MakeSceneryVariant(int variant);
Template MakeSceneryHolder();

}  // namespace trackgen
