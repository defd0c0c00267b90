#pragma once
#include <stdexcept>
#include <string>

// The failure of the game database: open, prepare or step errors (with SQLite's own message), a
// database that could not be installed, or a cell read as the wrong kind.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& message, int sqliteCode = 0)
        : std::runtime_error(message), _code(sqliteCode) {}

    // A fault of the disk or of access to it (full, I/O error, cannot open, busy, read-only),
    // not of the file's contents: the file must be left as it is and never taken for damaged.
    bool DiskFault() const { return IsDiskCode(_code); }
    static bool IsDiskCode(int sqliteCode);

private:
    int _code;
};
