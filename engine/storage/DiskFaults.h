#pragma once
#include <cstdint>

namespace engine {

// How often the player's files failed because of the disk (full, an I/O error, a file that
// cannot be opened or written), counted where SQLite hands back its result code: by the game
// database and by the settings store. The menu reads the count to tell the player, while they
// play, that what they do is not being kept.
class DiskFaults {
public:
    // Counts the failure when `sqliteCode` (primary or extended) is a fault of the disk.
    static void Note(int sqliteCode);
    static uint64_t Count();
    // The key of the notice the menu shows while faults come: the disk's on the desktop; in the
    // browser, where the files live in its storage (IndexedDB), that the browser is not keeping
    // the progress (private browsing, blocked or full storage; counted by the page).
    static const char* NoticeKey();
    static bool IsDiskCode(int sqliteCode);
};

}  // namespace engine
