#pragma once

// The build's scene list, by build number:
//   0 "Splash"  the start-up scene (a three-second splash; a tap skips it)
//   1, 2, 3     the Level, Endless and Arena race scenes
//   4 "Loading" the race loading screen
//   5 "MainMenu"
//   6 "Runteach" the tutorial race
//   7 "DatabaseError" what the player sees when the game database cannot be used
namespace scene_numbers {
inline constexpr int kSplash = 0;
inline constexpr int kLevel = 1;
inline constexpr int kEndless = 2;
inline constexpr int kArena = 3;
inline constexpr int kLoading = 4;
inline constexpr int kMainMenu = 5;
inline constexpr int kRunteach = 6;
inline constexpr int kDatabaseError = 7;
}  // namespace scene_numbers
