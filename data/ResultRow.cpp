/*
 * Looks up cells by column name and hands them out as typed values. The typed reads go through
 * operator[], which turns an unknown name into null, and end in invalidConversion when the kind
 * differs; nothing is converted.
 */
#include "data/ResultRow.h"

#include "data/DatabaseError.h"

namespace {
// Has static lifetime because operator[] returns a reference to it.
const DbValue kNull{};

// The numbers follow the order of the alternatives in DbValue; reordering that variant means
// changing these cases.
const char* kindName(const DbValue& value) {
    switch (value.index()) {
        case 0:
            return "NULL";
        case 1:
            return "INTEGER";
        case 2:
            return "REAL";
        case 3:
            return "TEXT";
        default:
            return "BLOB";
    }
}

// Being noreturn lets Int and Text end on this call without a return value.
[[noreturn]] void invalidConversion(std::string_view column, const DbValue& value,
                                    const char* wanted) {
    throw DatabaseError("invalid conversion: column " + std::string(column) + " holds " +
                        kindName(value) + ", expected " + wanted);
}
}  // namespace

ResultRow::ResultRow(std::shared_ptr<const std::vector<std::string>> columns,
                     std::vector<DbValue> cells)
    : _columns(std::move(columns)), _cells(std::move(cells)) {}

const DbValue& ResultRow::operator[](std::string_view column) const {
    // Exact, case-sensitive match; with duplicate names the first column wins.
    for (size_t i = 0; i < _columns->size() && i < _cells.size(); ++i) {
        if ((*_columns)[i] == column) return _cells[i];
    }
    return kNull;
}

bool ResultRow::IsNull(std::string_view column) const {
    return std::holds_alternative<std::monostate>((*this)[column]);
}

int32_t ResultRow::Int(std::string_view column) const {
    const DbValue& value = (*this)[column];
    // A REAL 3.0 raises an error, as does null.
    if (const auto* i = std::get_if<int32_t>(&value)) return *i;
    invalidConversion(column, value, "INTEGER");
}

std::string ResultRow::Text(std::string_view column) const {
    const DbValue& value = (*this)[column];
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    invalidConversion(column, value, "TEXT");
}

int32_t ResultRow::IntOr(std::string_view column, int32_t fallback) const {
    // A misspelt column also yields the fallback, since it reads as null.
    return IsNull(column) ? fallback : Int(column);
}

std::string ResultRow::TextOr(std::string_view column, const std::string& fallback) const {
    return IsNull(column) ? fallback : Text(column);
}
