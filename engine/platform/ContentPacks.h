#pragma once

namespace engine {

// The content a race needs beyond the menu's. The desktop has every file from the start; the
// web page downloads the race's music and backgrounds while the player is in the menu.
class ContentPacks {
public:
    static bool RaceReady();
};

}  // namespace engine
