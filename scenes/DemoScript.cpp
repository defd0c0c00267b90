/*
 * Assembles the demo as one string of newline-terminated commands for other code to run. The
 * commands follow a single session in which later stages build on earlier ones: two purchases
 * supply the cars to merge, the race precedes the box that is opened, and the clock jump comes
 * before the offline income is shown.
 */
#include "scenes/DemoScript.h"

#include <filesystem>

std::string DemoScript(const std::string& screenshotDir) {
    // Joins the directory and a file name with the platform's separator, so a trailing slash on
    // the directory makes no difference; an empty directory leaves just the file name.
    const auto shot = [&](const char* name) {
        return (std::filesystem::path(screenshotDir) / name).string();
    };
    // The trailing slash lets a child's name be appended directly, giving for example
    // MainRootCanvas/MainMenu/parkingCars/ParkingCar1.
    const std::string lot = "MainRootCanvas/MainMenu/parkingCars/";
    // Neighbouring literals merge before any + runs, so a command ends only where a \n is written.
    // The waits of 1, 6 and 50 after BtnStart give the autopilot 57 in all before the results
    // panel is expected to be active.
    return "seed 1\n"
           "wait 1.5\n"
           "screenshot " +
           shot("01_splash.png") +
           "\n"
           "wait 2\n"
           "screenshot " +
           shot("02_menu.png") +
           "\n"
           "tap btnBuy\n"
           "wait 0.5\n"
           "tap btnBuy\n"
           "wait 0.5\n"
           "screenshot " +
           shot("03_two_cars.png") +
           "\n"
           "drag " +
           lot + "ParkingCar1 " + lot +
           "ParkingCar0 0.4\n"
           "wait 0.3\n"
           "screenshot " +
           shot("04_merged.png") +
           "\n"
           "send unlockNewCarCanvas BtnGetClick\n"
           "wait 0.3\n"
           "tap btnStart\n"
           "wait 0.4\n"
           "screenshot " +
           shot("05_track_choice.png") +
           "\n"
           "tap BtnStartRace\n"
           // The race drives itself; the results pay out and lead back to the menu.
           "autopilot on\n"
           // The first race opens with how to play.
           "wait 1.5\n"
           "tap BtnStart\n"
           "wait 1\n"
           "screenshot " +
           shot("06_race_countdown.png") +
           "\n"
           "wait 6\n"
           "screenshot " +
           shot("07_race.png") +
           "\n"
           "wait 50\n"
           "expect active Canvas/GameSuc\n"
           "screenshot " +
           shot("08_race_results.png") +
           "\n"
           "tap Canvas/GameSuc/Panel/BtnHome\n"
           "autopilot off\n"
           "wait 3\n"
           "screenshot " +
           shot("09_reward_box.png") +
           "\n"
           "tap " +
           lot +
           "ParkingCar1/carImage\n"
           "wait 0.5\n"
           "screenshot " +
           shot("10_box_opened.png") +
           "\n"
           // Eleven minutes later the lot has earned offline income.
           "clock +700\n"
           "send MainRootCanvas ShowOffline\n"
           "wait 0.3\n"
           "screenshot " +
           shot("11_offline_income.png") +
           "\n"
           "tap btnLingQu\n"
           "wait 0.6\n"
           "screenshot " +
           shot("12_coins_flying.png") +
           "\n"
           "wait 1\n"
           "screenshot " +
           shot("13_collected.png") +
           "\n"
           "quit\n";
}
