#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

// Why the game cannot start on the player's folder, in the player's language, told before
// anything may open a player's file: the language chosen on the settings page when
// `settingsFile` is given (it is only read), else the system's. `english` serves when the
// game's text tables cannot be read either (a wrong assets folder).
std::string StartupWords(std::string_view key, std::string_view english,
                         std::initializer_list<std::string_view> args,
                         const std::filesystem::path& settingsFile = {});

// The language chosen on the settings page as stored in `settingsFile`, read without writing
// anything (empty: the system's language).
std::string StoredLanguage(const std::filesystem::path& settingsFile);
