#pragma once
#include "core/StartupReport.h"

// The start-up work on the player's files, run once per process before anything else reads
// them (before the first settings-store access, which keeps its file open):
// 1. the settings store and the game database are checked; a good file is copied into the
//    backups (three generations); an unreadable one is moved aside and the newest good backup
//    is put in its place;
// 2. a cached course that is no text is cleared (it would fail every read of the player
//    record); then the migration brings the database to the current version, and when it
//    fails, the copy made just before it is put back;
// 3. a coin balance that is not a number is replaced by the newest backup's balance, or 0.
// Nothing here throws: everything found is in the report, and only a game database that cannot
// be used at all makes the report Unusable.
class StartupGuard {
public:
    static StartupReport Run();
};
