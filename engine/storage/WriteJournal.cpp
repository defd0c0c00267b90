/*
 * Writes a crash-test journal as synced JSON lines. The first call opens the file the environment
 * names, or leaves the journal off for the life of the process. An announcing call returns the
 * entry's number, which the caller hands to Done once its write has returned.
 */
#include "engine/storage/WriteJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

class Journal {
public:
    static Journal& Get() {
        static Journal journal;
        return journal;
    }
    bool On() const { return _fd >= 0; }

    // Appends one line and syncs it; returns the number given to the entry.
    uint64_t Append(nlohmann::json entry, bool numbered) {
        // Numbering and writing share the lock, so the numbers rise in file order and lines from
        // two threads do not mix. Counting starts at 1, which leaves 0 to mean that the journal is
        // off.
        std::lock_guard lock(_mutex);
        uint64_t n = 0;
        if (numbered) entry["n"] = n = ++_last;
        // Texts that are not valid UTF-8 are written with replacement marks rather than failing
        // the game's write; the test then sees a mismatch, which is what it should see.
        const std::string line =
            entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        size_t written = 0;
        // write may take only part of the line: of 40 bytes with 25 taken, the next round sends
        // the last 15.
        while (written < line.size()) {
            const ssize_t w = ::write(_fd, line.data() + written, line.size() - written);
            if (w <= 0) {
                LogError("write journal: could not append a line");
                return n;
            }
            written += static_cast<size_t>(w);
        }
        ::fsync(_fd);
        return n;
    }

private:
    Journal() {
        const char* path = std::getenv("SKIDLOT_WRITE_JOURNAL");
        if (!path || !*path) return;
        _fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (_fd < 0) LogError(std::string("write journal: cannot open ") + path);
    }

    std::mutex _mutex;
    int _fd = -1;
    uint64_t _last = 0;
};

}  // namespace

uint64_t WriteJournal::Statement(const std::filesystem::path& file, const std::string& sql,
                                 const std::vector<std::string>& params) {
    Journal& journal = Journal::Get();
    if (!journal.On()) return 0;
    // Only the file's name is recorded, not its folder, so the entry fits a copy kept elsewhere.
    return journal.Append({{"file", file.filename().string()}, {"sql", sql}, {"params", params}},
                          true);
}

uint64_t WriteJournal::Setting(const std::string& key, const Value& value) {
    Journal& journal = Journal::Get();
    if (!journal.On()) return 0;
    nlohmann::json entry = {{"key", key}};
    if (value) {
        if (const auto* text = std::get_if<std::string>(&*value)) {
            entry["text"] = *text;
        } else {
            entry["int"] = std::get<int64_t>(*value);
        }
    }
    return journal.Append(std::move(entry), true);
}

void WriteJournal::Done(uint64_t entry) {
    // A nonzero entry was given out by an open journal, so On is not asked again.
    if (entry == 0) return;
    Journal::Get().Append({{"done", entry}}, false);
}

}  // namespace engine
