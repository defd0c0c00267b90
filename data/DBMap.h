#pragma once
#include <string>
#include <vector>

#include "data/EntityMap.h"

// Race track pieces (MAP). The race composes its courses from its own piece lists; the table
// stays for the migration's coin pieces and for the readers below.
class DBMap {
public:
    static DBMap& GetInstance();

    // `values` is a complete comma-separated row in table order, written by the migration.
    void InsertNewMap(const std::string& values);

    std::vector<EntityMap> GetNormalMaps();
    std::vector<EntityMap> GetNormalMapsByLevel(int32_t minLevel, int32_t maxLevel);
    std::vector<EntityMap> GetEndMaps();
    std::vector<EntityMap> GetNormalMapsByStyle(int32_t style);
    std::vector<EntityMap> GetCoinMapsByStyle(int32_t style);
    // Pieces by a comma-separated id list, in list order; ids without a row are skipped.
    std::vector<EntityMap> GetMapsByIds(const std::string& idList);

private:
    DBMap() = default;
};
