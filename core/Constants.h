#pragma once
#include <cstdint>

#include "data/DataConstants.h"

// The shared constant table. The data layer's constants (database file name, table value kinds,
// the offline-reward key) come from DataConstants under the same names, so each value has one home.
struct Constants : DataConstants {
    // Race mode codes held in VKUtils::sceneType.
    static constexpr const char* SCENE_TYPE_LEVEL = "0";
    static constexpr const char* SCENE_TYPE_ENDLESS = "1";
    static constexpr const char* SCENE_TYPE_ARENA = "2";

    static constexpr int TURNTABLE_DIAMOND_NUM = 5;  // cost of one paid spin
    static constexpr int OFFLINE_DIAMOND_NUM = 10;   // needed by the offline popup's diamond option
    static constexpr int UNLOCKCAR_DIAMOND_NUM = 2;  // the new-car popup's diamond reward

    static constexpr int GARAGE_BG_TYPE_NORMAL = 0;
    static constexpr int GARAGE_BG_TYPE_SELECTED = 1;
    static constexpr int GARAGE_BG_TYPE_UNLOCK = 2;

    static constexpr int UNLOCK_ENDLESS = 29;     // player level from which Endless races start
    static constexpr int UNLOCK_ARENA = 2;        // player level from which the Arena has no cover
    static constexpr int64_t OFFLINE_TIME = 600;  // seconds away before the offline popup opens
    static constexpr int64_t TEMP_INCOME_TIME = 120;  // seconds of the turntable's income boost

    // Settings-store keys.
    static constexpr const char* KEY_SHOW_TOAST_GAME_CENTER_AND_PLAY_GAMES =
        "key_show_toast_game_center_and_play_games";
    static constexpr const char* KEY_GAME_CENTER_AND_PLAY_GAMES_SIGN_IN_STATUS =
        "key_game_center_and_play_games_sign_in_status";
    static constexpr const char* SPEED_MODE_LEVEL = "speed_mode_level";
    static constexpr const char* SPEED_MODE_MAP_CACHE = "speed_mode_map_cache";

    // Pack and gift amounts and tuning values that no current feature reads.
    static constexpr const char* Diamond1 = "500";
    static constexpr const char* Diamond2 = "1000";
    static constexpr const char* Diamond3 = "2000";
    static constexpr const char* Diamond4 = "6000";
    static constexpr const char* Diamond5 = "18000";
    static constexpr const char* Diamond6 = "28000";
    static constexpr const char* GIFT_COIN_1 = "200000000000";
    static constexpr const char* GIFT_COIN_2 = "5000000000000";
    static constexpr const char* GIFT_DIAMOND_1 = "500";
    static constexpr const char* GIFT_DIAMOND_2 = "10000";
    static constexpr int INTERSTITIAL_AD_EANDOM = 3;
    static constexpr int GAME_MAX_SPEED = 36;
    static constexpr double ADD_SPEED = 1.5;
    static constexpr double CAR_SUD_SPEED = 1.0;
    static constexpr const char* KEY_EVERY_DAY_SEE_AD_NUMBER = "key_every_day_see_ad_number";
    static constexpr const char* KEY_EVERY_DAY_SEE_TIME = "key_every_day_see_ad_time";
};
