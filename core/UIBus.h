#pragma once

// The navigation entry points between the menu, the loading screen and the races.
class UIBus {
public:
    static UIBus& GetInstance();

    void ToMainMenu();
    // Level, Endless and Arena races: each records its mode for the loading screen.
    void ToRun();
    void ToRunUnlimited();
    void ToRunArena();

private:
    UIBus() = default;
};
