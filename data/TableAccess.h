#pragma once
#include <string>
#include <vector>

#include "data/QueryResult.h"

// How the table classes reach the shared database: one statement per call through DBUtils.
// A database that could not be installed gives no table; the table classes treat that as the
// failure it is instead of reading rows that are not there.
namespace TableAccess {
QueryResult Rows(const std::string& query, const std::vector<std::string>& params = {});
void Run(const std::string& query, const std::vector<std::string>& params = {});
// An update run the way a query runs; its empty table is dropped.
void RunAsQuery(const std::string& query);
// The first row, or DatabaseError naming the query when there is none.
ResultRow First(const std::string& query, const std::vector<std::string>& params = {});
}  // namespace TableAccess
