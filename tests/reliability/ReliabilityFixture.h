#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/StartupReport.h"

// A player's data folder in a temporary folder, started like the game starts: each Start() is a
// new process as far as the player's files are concerned (the settings store lets go of its file
// first, as it would at the end of a process).
class ReliabilityTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    StartupReport Start();
    // Progress a player has made: level, coins, diamonds and two settings.
    void MakeProgress(int level, const std::string& coin);
    // Asserts the progress of MakeProgress(level, coin) is what the game now reads.
    void ExpectProgress(int level, const std::string& coin);
    // Lets go of the settings store's open file, as the end of a process does.
    void EndProcess();

    std::filesystem::path DataDir() const { return _root / "data"; }
    std::filesystem::path DbFile() const { return DataDir() / "DB.db"; }
    std::filesystem::path SettingsFile() const { return DataDir() / "settings.db"; }
    std::filesystem::path Generation(const std::string& file, int n) const;

    static std::string ReadBytes(const std::filesystem::path& file);
    static void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
    // Runs SQL on a file directly, outside the game's own access.
    static void RawSql(const std::filesystem::path& file, const std::string& sql);
    // The one file named <name>.unreadable-* beside `file`, or an empty path.
    static std::filesystem::path SetAsideOf(const std::filesystem::path& file);

    std::filesystem::path _root;
};
