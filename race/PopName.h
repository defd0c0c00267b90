#pragma once

// The race popups by the names ShowPop and HidePop accept.
struct PopName {
    static constexpr const char* READY = "Ready";
    static constexpr const char* RECOVER_READY = "RecoverReady";
    static constexpr const char* RECOVER_AD = "RecoverAd";
    static constexpr const char* GAME_OVER = "GameOver";
    static constexpr const char* GAME_SUC = "GameSuc";
    static constexpr const char* RIBBON = "Ribbon";
    static constexpr const char* TEACHING = "Teaching";
    // Can only be hidden, which the finish does.
    static constexpr const char* POINTER = "Pointer";
    static constexpr const char* WEATHER = "Weather";
};
