#pragma once

// Registers the Arena's and the tutorial's content behaviours by name ("ArenaRoad", with the
// recipe's "direction"), so that track-piece templates built afterwards carry them.
class ArenaBehaviours {
public:
    static void RegisterAll();
};
