/*
 * Points the engine's paths at a fresh temporary data folder for each test and resets the database
 * on both sides, so no row passes from one test to the next.
 */
#include "tests/data/DataTestFixture.h"

#include <cstdlib>

#include "data/DBUtils.h"
#include "engine/core/AppPaths.h"

void DataTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skidlot-data-XXXXXX").string();
    // mkdtemp fills in the X's in place, so `pattern` holds the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _root = pattern;
    engine::AppPaths::SetAssetsDir(SKIDLOT_TEST_ASSETS_DIR);
    engine::AppPaths::SetDataDir(_root / "data");
    DBUtils::ResetForTesting();
}

void DataTest::TearDown() {
    DBUtils::ResetForTesting();
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
}

void DataTest::Sql(const std::string& sql) { DBUtils::GetInstance().getSqlite().Execute(sql); }

QueryResult DataTest::Rows(const std::string& sql) {
    return *DBUtils::GetInstance().getSqlite().Query(sql);
}

std::filesystem::path DataTest::ShippedDb() {
    return std::filesystem::path(SKIDLOT_TEST_ASSETS_DIR) / "DB.db";
}
