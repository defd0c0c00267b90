#pragma once

// The race modes; the values are the mode codes stored and passed around as numbers.
enum class GameType : int {
    Level = 0,
    Unlimited = 1,  // the Endless mode
    Arena = 2,
};
