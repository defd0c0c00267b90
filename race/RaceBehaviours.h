#pragma once

// Registers the race behaviours that the content templates name ("Forest", "ObsGold",
// "PlayerCollision" ...), so that every piece, pickup and car model gets its code when built.
class RaceBehaviours {
public:
    static void RegisterAll();
};
