#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/ResultRow.h"

// All rows of one query, in the order SQLite returned them, with the column names in result
// order.
struct QueryResult {
    std::shared_ptr<const std::vector<std::string>> columns =
        std::make_shared<const std::vector<std::string>>();
    std::vector<ResultRow> rows;
};
