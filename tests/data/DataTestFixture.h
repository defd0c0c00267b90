#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/QueryResult.h"

// Every test gets its own data folder (game database and settings store) in a temporary
// folder; the shipped database comes from the build tree. The private copy is installed by
// the first database access, as in the game.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Raw access to the installed private copy, for crafting states the game cannot reach.
    static void Sql(const std::string& sql);
    static QueryResult Rows(const std::string& sql);
    // The file the build ships.
    static std::filesystem::path ShippedDb();

    std::filesystem::path _root;
};
