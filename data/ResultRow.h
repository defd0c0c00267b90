#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One cell, by the storage class of the value SQLite holds: null, INTEGER (read as 32 bits),
// REAL, TEXT, BLOB.
using DbValue = std::variant<std::monostate, int32_t, double, std::string, std::vector<uint8_t>>;

// The cells of one result row, looked up by column name. An unknown name reads as null.
class ResultRow {
public:
    ResultRow(std::shared_ptr<const std::vector<std::string>> columns, std::vector<DbValue> cells);

    const DbValue& operator[](std::string_view column) const;
    bool IsNull(std::string_view column) const;

    // Typed reads for the table classes: a cell of another storage class is an invalid
    // conversion and raises DatabaseError naming the column.
    int32_t Int(std::string_view column) const;
    std::string Text(std::string_view column) const;
    // For the outer join: null gives the fallback, any other kind must match.
    int32_t IntOr(std::string_view column, int32_t fallback) const;
    std::string TextOr(std::string_view column, const std::string& fallback) const;

private:
    std::shared_ptr<const std::vector<std::string>> _columns;
    std::vector<DbValue> _cells;
};
