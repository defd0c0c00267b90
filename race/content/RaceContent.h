#pragma once
#include <string>
#include <vector>

// Registers the race's object templates with the engine at start-up: every recipe listed in
// "Run/Templates.json" (track pieces "Run/Track/...", the closing pieces, the start roads, the crash
// volume "Run/PlayerCrashCollider", the finish people "Run/People/Person0".."9", the start
// scenery "Run/CMD" and "Run/CMD/0".."9") and the car models (CarModels). Register the race
// behaviours (ContentBehaviours) before instantiating anything.
class RaceContent {
public:
    struct Report {
        int templates = 0;  // recipes registered
        int cars = 0;       // car ids with both models registered
        std::vector<std::string> problems;  // one line per recipe that could not be used
    };

    static Report RegisterAll();
    // Reads and checks every recipe now, for tests and tools; the game registers them lazily.
    static Report RegisterRecipes();
    // Registers every template by path and reads each recipe or model only when it is first
    // built: the race's content is megabytes of text that the menu never needs.
    static void RegisterAllLazily();
    // The finish-sequence template of a person type 0 to 9.
    static std::string PersonTemplate(int type);
};
