#pragma once
#include <stdexcept>
#include <string>

// The failure of the game database: open, prepare or step errors (with SQLite's own message), a
// database that could not be installed, or a cell read as the wrong kind.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& message) : std::runtime_error(message) {}
};
