/*
 * Tells disk failures apart from other SQLite result codes and counts them in one process-wide
 * atomic counter that starts at zero.
 */
#include "engine/storage/DiskFaults.h"

#include <sqlite3.h>

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> faults{0};
}  // namespace

bool DiskFaults::IsDiskCode(int sqliteCode) {
    // The low byte is the primary code: SQLITE_IOERR_READ, 266, masks to 10, SQLITE_IOERR.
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
    if (IsDiskCode(sqliteCode)) faults.fetch_add(1, std::memory_order_relaxed);
}

uint64_t DiskFaults::Count() { return faults.load(std::memory_order_relaxed); }

}  // namespace engine
