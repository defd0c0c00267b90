#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// An optional record of the writes to the player's files, kept for the crash test. It is off
// unless the environment variable SKIDLOT_WRITE_JOURNAL names a file; then every write of the
// game database and of the settings store appends one JSON line before it runs and one after it
// returned, each synced to disk:
//   {"n":7,"file":"DB.db","sql":"UPDATE ...","params":["12"]}      a statement about to run
//   {"n":8,"key":"Coin","text":"5000"}  {"n":9,"key":"first","int":1}  {"n":10,"key":"x"}
//                                                                   a setting about to be set
//                                                                   (no value: deleted)
//   {"done":7}                                                      entry 7 was stored
// A test that kills the game replays the done entries onto a copy of the starting files and
// compares: every done write must be there, and the one write in flight, if any, either whole
// or not at all.
class WriteJournal {
public:
    // The entry number to pass to Done, or 0 when the journal is off.
    static uint64_t Statement(const std::filesystem::path& file, const std::string& sql,
                              const std::vector<std::string>& params);
    using Value = std::optional<std::variant<std::string, int64_t>>;
    static uint64_t Setting(const std::string& key, const Value& value);
    // Marks the entry as stored; nothing for 0.
    static void Done(uint64_t entry);
};

}  // namespace engine
