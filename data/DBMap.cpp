/*
 * Reads track pieces from MAP through shared helpers that run a query and turn its rows into
 * EntityMap objects. The readers differ only in their filter; TYPE is 0 for normal pieces, 1 for
 * end pieces and 2 for coin pieces.
 */
#include "data/DBMap.h"

#include <sstream>

#include "data/TableAccess.h"

namespace {
EntityMap toMap(const ResultRow& row) {
    return EntityMap(row.Int("ID"), row.Int("LEVEL"), row.Int("STYLE"), row.Int("TYPE"),
                     row.Int("PEOPLE_NUM"), row.Int("SUCCESS_PEOPLE_NUM"), row.Int("OBSTACLE_NUM"),
                     row.Int("OBSTACLE_NOT_DEATH_NUM"), row.Int("DIAMOND_NUM"), row.Int("COIN_NUM"),
                     row.Int("SORT"));
}

// Adds to the list rather than replacing it, which lets GetMapsByIds collect the results of
// several queries in order.
void append(std::vector<EntityMap>& maps, const std::string& query,
            const std::vector<std::string>& params = {}) {
    for (const ResultRow& row : TableAccess::Rows(query, params).rows) maps.push_back(toMap(row));
}

std::vector<EntityMap> list(const std::string& query) {
    std::vector<EntityMap> maps;
    append(maps, query);
    return maps;
}
}  // namespace

DBMap& DBMap::GetInstance() {
    static DBMap instance;
    return instance;
}

// The values are pasted into the statement, so the caller must have quoted any text among them.
void DBMap::InsertNewMap(const std::string& values) {
    TableAccess::Run("insert into MAP values (" + values + ")");
}

std::vector<EntityMap> DBMap::GetNormalMaps() { return list("select * from MAP where TYPE = 0"); }

// Both bounds are included: 2 and 4 select levels 2, 3 and 4. A minimum above the maximum selects
// nothing.
std::vector<EntityMap> DBMap::GetNormalMapsByLevel(int32_t minLevel, int32_t maxLevel) {
    return list("SELECT * FROM MAP WHERE TYPE = 0 AND LEVEL >=" + std::to_string(minLevel) +
                " AND LEVEL <=" + std::to_string(maxLevel));
}

std::vector<EntityMap> DBMap::GetEndMaps() { return list("select * from map where TYPE = 1"); }

std::vector<EntityMap> DBMap::GetNormalMapsByStyle(int32_t style) {
    return list("select * from MAP where TYPE = 0 and STYLE = " + std::to_string(style));
}

std::vector<EntityMap> DBMap::GetCoinMapsByStyle(int32_t style) {
    return list("select * from MAP where TYPE = 2 and STYLE = " + std::to_string(style));
}

// Runs one query per id, so "3,1,3" returns piece 3 twice, around piece 1. An empty list runs no
// query.
std::vector<EntityMap> DBMap::GetMapsByIds(const std::string& idList) {
    std::vector<EntityMap> maps;
    std::stringstream ids(idList);
    std::string id;
    // Each id is a bound text, compared with the integer column as the quoted form would be.
    while (std::getline(ids, id, ',')) append(maps, "select * from MAP where ID = ?", {id});
    return maps;
}
