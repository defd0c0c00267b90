/*
 * Passes each statement to the one shared SQLite wrapper. First builds on Rows, so it throws
 * DatabaseError both when no table comes back and when the table has no rows.
 */
#include "data/TableAccess.h"

#include "data/DBUtils.h"
#include "data/DatabaseError.h"

namespace TableAccess {

QueryResult Rows(const std::string& query, const std::vector<std::string>& params) {
    auto result = DBUtils::GetInstance().getSqlite().Query(query, params);
    if (!result) throw DatabaseError("the game database is not available");
    return std::move(*result);
}

void Run(const std::string& query, const std::vector<std::string>& params) {
    DBUtils::GetInstance().getSqlite().Execute(query, params);
}

void RunAsQuery(const std::string& query) { DBUtils::GetInstance().getSqlite().Query(query); }

ResultRow First(const std::string& query, const std::vector<std::string>& params) {
    QueryResult result = Rows(query, params);
    if (result.rows.empty()) throw DatabaseError("no row for: " + query);
    // Returned by value, since the table that owns the row ends with this call.
    return result.rows.front();
}

}  // namespace TableAccess
