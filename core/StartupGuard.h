#pragma once
#include <filesystem>
#include <string>

#include "core/StartupReport.h"

// The start-up work on the player's files, run once per process before anything else reads
// them (before the first settings-store access, which keeps its file open):
// 1. the settings store, then the game database, is proved: the full checks (integrity, layout,
//    the values the game parses) and, for the database, the migration to the current version in
//    one transaction;
// 2. a file that fails, or is missing while the backups hold copies, is replaced by the newest
//    backup that passes the same proof, staged beside it and put in place by one rename (a
//    settings file with no table in it and no copy kept is a store a kill stopped while it was
//    made: it is used as the new one); a disk that is full or fails leaves every file as it is
//    and stops the start;
// 3. a coin balance that is not a number is replaced by the newest backup's balance, or 0;
// 4. only then do the files that proved usable become the newest backups.
// Nothing here throws: everything found is in the report, and only a game database that cannot
// be used at all, or a failing disk, makes the report Unusable.
class StartupGuard {
public:
    static StartupReport Run();

    // A new game in place of a game database that no backup could replace, on the player's
    // word: the unusable file is kept aside as <file>.unreadable-<time> (never deleted), and the
    // shipped database is installed and proved as on a new installation. Its backups stay as
    // they are. Unusable when the file could not be moved or the new one fails.
    static StartupReport StartAfresh();

    // The same proof for copies of both files outside the player's folder (a progress file's
    // contents staged in `folder`): the checks of both, then the migration of the database with
    // its settings write going to the staged settings file. The fault, or "" when both are good.
    static std::string ProveStaged(const std::filesystem::path& folder);
};
