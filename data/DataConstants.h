#pragma once

// The shared constants that the data layer itself needs. The data layer sits below core, so it
// keeps them here; core's Constants re-exports them under the same names and values.
struct DataConstants {
    static constexpr const char* DB_FILE_NAME = "DB.db";

    // The layout and content version that the migration brings every database to.
    static constexpr int DB_VERSION_CURRENT = 6;

    static constexpr int MAP_TYPE_0 = 0;
    static constexpr int MAP_TYPE_1 = 1;
    static constexpr int MAP_TYPE_2 = 2;
    static constexpr int MAP_STYLE_0 = 0;
    static constexpr int MAP_STYLE_1 = 1;
    static constexpr int MAP_STYLE_2 = 2000;

    static constexpr int REWARD_TYPE_0 = 0;
    static constexpr int REWARD_TYPE_1 = 1;
    static constexpr int REWARD_TYPE_2 = 2;
    static constexpr int REWARD_TYPE_3 = 3;

    static constexpr int TASK_TYPE_HAVE_PET = 0;
    static constexpr int TASK_TYPE_SEE_AD = 1;
    static constexpr int TASK_TYPE_THROUGH = 2;
    static constexpr int TASK_TYPE_GAME_FAILED = 3;
    static constexpr int TASK_TYPE_LUCKY_DRAW = 4;
    static constexpr int TASK_TYPE_SUCCESSFUL_CAR = 5;

    static constexpr int APP_PURCHASE_TYPE_IN_APP = 0;
    static constexpr int APP_PURCHASE_TYPE_SUB = 1;

    static constexpr int PARKING_TYPE_EMPTY = -1;
    static constexpr int PARKING_TYPE_CAR = 0;
    static constexpr int PARKING_TYPE_BOX = 1;
    static constexpr int PARKING_TYPE_BOX2 = 2;

    static constexpr const char* KEY_GET_OFFLINE_REWARD_TIME = "key_get_offline_reward_time";
};
