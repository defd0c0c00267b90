/*
 * Picks the disk faults out of SQLite's result codes and tallies them in one process-wide atomic
 * counter.
 */
#include "engine/storage/DiskFaults.h"

#include <sqlite3.h>

#include <atomic>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {
std::atomic<uint64_t> faults{0};
}  // namespace

bool DiskFaults::IsDiskCode(int sqliteCode) {
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE, 778, masks to 10,
    // SQLITE_IOERR.
    switch (sqliteCode & 0xff) {
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return true;
        default:
            return false;
    }
}

void DiskFaults::Note(int sqliteCode) {
    // Relaxed order is enough, as the counter publishes no other data.
    if (IsDiskCode(sqliteCode)) faults.fetch_add(1, std::memory_order_relaxed);
}

uint64_t DiskFaults::Count() {
    const uint64_t own = faults.load(std::memory_order_relaxed);
#ifdef __EMSCRIPTEN__
    // An unset page counter reads as 0.
    return own + static_cast<uint64_t>(EM_ASM_INT({ return Module.skidlotStorageFaults || 0; }));
#else
    return own;
#endif
}

const char* DiskFaults::NoticeKey() {
#ifdef __EMSCRIPTEN__
    return "BROWSER_STORAGE_NOT_KEPT";
#else
    return "DISK_FULL_WHILE_PLAYING";
#endif
}

}  // namespace engine
