#include "core/StartupGuard.h"

#include <sys/stat.h>

#include <ctime>
#include <exception>
#include <optional>

#include "data/BigNumber.h"
#include "data/DBMerge.h"
#include "data/DBPlayer.h"
#include "data/DBUtils.h"
#include "data/DataConstants.h"
#include "data/DatabaseError.h"
#include "data/TableAccess.h"
#include "data/backup/DataBackup.h"
#include "data/backup/DatabaseCheck.h"
#include "data/backup/FileSwap.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using Status = StartupReport::Status;
using Verdict = DatabaseCheck::Verdict;

const std::string DB_FILE = DataConstants::DB_FILE_NAME;
const std::string SETTINGS_FILE = engine::SettingsStore::FILE_NAME;

// A folder (or another odd entry) where a file should be is damage, not a disk that fails: SQLite
// would only say that it cannot open it.
const char* const NOT_A_FILE = "it is not a regular file";

const char* const DISK_ACTION =
    "The disk is full or cannot be read, so every file was left as it is. Free some space on it "
    "(or check it) and start the game again; nothing is lost.";

// When a backup was kept, as the player reads dates: "2024/5/3 14:02".
std::string keptOn(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return "an earlier start";
    std::tm local{};
    localtime_r(&info.st_mtime, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d/%d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min);
    return text;
}

void raise(StartupReport& report, Status status) {
    if (status > report.status) report.status = status;
}

// A stored text shown to the player: printable and short.
std::string shown(const std::string& text) {
    std::string out;
    for (char c : text.substr(0, 40)) out.push_back(c >= 0x20 && c < 0x7f ? c : '?');
    return text.size() > 40 ? out + "..." : out;
}

// Every read of the player record takes the whole row, and a cell of the wrong kind fails it;
// the cached course is the one cell that can be dropped, as the migration also does.
void clearUnreadableCourseCache() {
    const QueryResult kind =
        TableAccess::Rows("SELECT typeof(MAP_SORT) AS KIND FROM PLAYER WHERE ID = 0");
    if (kind.rows.empty() || kind.rows.front().Text("KIND") == "text") return;
    engine::LogError("start-up: the cached Level course is no text (" +
                     kind.rows.front().Text("KIND") + "); it is cleared");
    DBPlayer::GetInstance().UpdateMapSort();
}

// The checks of a game database, then its migration (in one transaction: on failure the file
// is as it was). The database reached through DBUtils must be the one at `file`.
Verdict proveDatabase(const fs::path& file, const fs::path& shipped) {
    Verdict verdict = DatabaseCheck::GameDatabase(file, shipped);
    if (!verdict.Good()) return verdict;
    try {
        clearUnreadableCourseCache();
        DBMerge().MergeDB();
    } catch (const DatabaseError& e) {
        return {std::string("its update to this version failed (") + e.what() + ")", e.DiskFault()};
    } catch (const std::exception& e) {
        return {std::string("its update to this version failed (") + e.what() + ")", false};
    }
    return {};
}

class Guard {
public:
    Guard()
        : _backup(engine::AppPaths::DataDir()), _shipped(engine::AppPaths::AssetsDir() / DB_FILE) {}

    StartupReport Run() {
        const fs::path folder = engine::AppPaths::DataDir();
        // An import that a kill cut short is finished first: its files go in together.
        std::string swapError;
        if (FileSwap::Complete(folder, swapError)) {
            if (!swapError.empty()) {
                _Disk(folder / FileSwap::MARKER, swapError);
                _WriteMessage();
                return _report;
            }
            engine::Log("start-up: an import that was cut short has been finished");
        }
        const bool settingsProved = _Settings();
        bool dbProved = false;
        if (_report.CanPlay()) dbProved = _Database();
        if (_report.CanPlay()) _CheckCoin();
        // Only files that proved usable at this start become backups, and only after the
        // migration: a generation is never a file the game could not use.
        if (_report.CanPlay()) {
            if (settingsProved) _Keep(SETTINGS_FILE);
            if (dbProved) _Keep(DB_FILE);
            // The files in place are proved: what an import left behind has done its job.
            FileSwap::CleanUp(folder, {DB_FILE, SETTINGS_FILE});
        }
        _WriteMessage();
        return _report;
    }

private:
    Verdict _Prove(const std::string& fileName, const fs::path& file) {
        if (fileName == SETTINGS_FILE) return DatabaseCheck::Settings(file);
        if (file == _backup.FileOf(DB_FILE)) return proveDatabase(file, _shipped);
        DBUtils::UseFile staged(file);
        return proveDatabase(file, _shipped);
    }

    // The settings store: proved where it is, or restored. True when the player's own file
    // proved usable (and may become a backup).
    bool _Settings() {
        const fs::path file = _backup.FileOf(SETTINGS_FILE);
        std::error_code ec;
        if (!fs::exists(file, ec)) {
            // A store not used yet, unless copies of it were kept: then it was lost.
            if (_backup.HasGenerations(SETTINGS_FILE))
                _Recover(SETTINGS_FILE, "the file is missing");
            return false;
        }
        if (!fs::is_regular_file(file, ec)) return _Recover(SETTINGS_FILE, NOT_A_FILE), false;
        const Verdict verdict = _Prove(SETTINGS_FILE, file);
        if (verdict.disk) return _Disk(file, verdict.fault), false;
        if (verdict.Good()) return true;
        // A kill while the store was made for the first time leaves a file with no table in it.
        // With no copy ever kept, it never held a setting: it is the new store (which makes its
        // table on first use), not damage to tell the player of.
        if (!_backup.HasGenerations(SETTINGS_FILE) && DatabaseCheck::HoldsNoTables(file)) {
            engine::Log("start-up: " + file.string() + " holds no table yet (" + verdict.fault +
                        "); it is used as a new settings store");
            return false;
        }
        _Recover(SETTINGS_FILE, verdict.fault);
        return false;
    }

    // The game database: proved (checked and migrated) where it is, or restored, or installed
    // on a new installation. True when the player's own file proved usable.
    bool _Database() {
        const fs::path file = _backup.FileOf(DB_FILE);
        std::error_code ec;
        if (!fs::exists(file, ec)) {
            if (_backup.HasGenerations(DB_FILE)) {
                _Recover(DB_FILE, "the file is missing");
                return false;
            }
            _Install(file);
            return false;  // nothing of the player's to keep yet
        }
        if (!fs::is_regular_file(file, ec)) return _Recover(DB_FILE, NOT_A_FILE), false;
        const Verdict verdict = _Prove(DB_FILE, file);
        if (verdict.disk) return _Disk(file, verdict.fault), false;
        if (verdict.Good()) return true;
        _Recover(DB_FILE, verdict.fault);
        return false;
    }

    // A new installation: the first access installs the shipped database, which is then proved.
    void _Install(const fs::path& file) {
        if (!DBUtils::GetInstance().getSqlite().Usable()) {
            _Add({file,
                  "the game's own copy of it is missing from " + _shipped.string(),
                  {},
                  0,
                  "The game cannot start without it."},
                 Status::Unusable);
            return;
        }
        const Verdict verdict = _Prove(DB_FILE, file);
        if (verdict.disk)
            _Disk(file, verdict.fault);
        else if (!verdict.Good())
            _Add({file, verdict.fault, {}, 0, "The game cannot start without it."},
                 Status::Unusable);
    }

    // Puts the newest backup that passes the same proof in place of the file.
    void _Recover(const std::string& fileName, const std::string& fault) {
        const fs::path file = _backup.FileOf(fileName);
        const bool needed = fileName == DB_FILE;
        StartupReport::Finding finding{file, fault, {}, 0, {}};
        std::string copyError;
        for (int n = 1; n <= DataBackup::GENERATIONS; ++n) {
            std::error_code ec;
            if (!fs::exists(_backup.Generation(fileName, n), ec)) continue;
            std::string error;
            const auto staged = _backup.Stage(fileName, n, error);
            if (!staged) {
                engine::LogError("start-up: backup " + std::to_string(n) + " of " + fileName +
                                 " cannot be copied: " + error);
                // A backup that is itself damaged is passed over; a copy that failed on a good
                // one (or on the disk) means the disk.
                const fs::path kept = _backup.Generation(fileName, n);
                const Verdict verdict = fileName == DB_FILE
                                            ? DatabaseCheck::GameDatabase(kept, _shipped)
                                            : DatabaseCheck::Settings(kept);
                if (verdict.Good() || verdict.disk) copyError = error;
                continue;
            }
            const Verdict verdict = _Prove(fileName, *staged);
            if (!verdict.Good()) {
                fs::remove(*staged, ec);
                if (verdict.disk) return _Disk(file, fault + "; " + verdict.fault);
                engine::LogError("start-up: backup " + std::to_string(n) + " of " + fileName +
                                 " cannot be used either: " + verdict.fault);
                continue;
            }
            // Nothing may stay open on the file that goes aside.
            if (fileName == DB_FILE) DBUtils::Release();
            if (!_backup.PutInPlace(fileName, *staged, finding.setAside, error)) {
                fs::remove(*staged, ec);
                // A rename in the player's own folder failed: the disk, not the files.
                return _Disk(file, fault + "; " + error);
            }
            finding.restoredGeneration = n;
            finding.restoredOn = keptOn(_backup.Generation(fileName, n));
            finding.action = "The copy kept on " + finding.restoredOn +
                             " was put back; what changed after that is lost." +
                             (finding.setAside.empty() ? std::string()
                                                       : " The unreadable file was kept as " +
                                                             finding.setAside.string() + ".");
            _Add(std::move(finding), Status::Recovered);
            return;
        }
        // A copy that could not even be made may well be good: nothing is given up for it.
        if (!copyError.empty()) return _Disk(file, fault + "; " + copyError);
        std::error_code ec;
        if (needed || !fs::exists(file, ec)) {
            finding.action = needed
                                 ? "No earlier copy of it could be used, so nothing was restored "
                                   "and the file was left as it is. The game cannot start "
                                   "without it."
                                 : "No earlier copy of it could be used, so the settings start "
                                   "afresh.";
            _Add(std::move(finding), needed ? Status::Unusable : Status::Recovered);
            return;
        }
        std::string error;
        if (auto aside = _backup.SetAside(fileName, error)) finding.setAside = *aside;
        if (!error.empty()) return _Disk(file, fault + "; " + error);
        finding.action =
            "No earlier copy of it could be read, so the settings start afresh and the coin "
            "balance is taken from the game database. The unreadable file was kept as " +
            finding.setAside.string() + ".";
        _Add(std::move(finding), Status::Recovered);
    }

public:
    StartupReport StartAfresh() {
        const fs::path file = _backup.FileOf(DB_FILE);
        std::string error;
        const auto aside = _backup.SetAside(DB_FILE, error);
        if (!error.empty()) {
            _Disk(file, "it could not be kept aside for a new game (" + error + ")");
        } else {
            if (aside)
                engine::Log("start-up: a new game; the old file is kept as " + aside->string());
            DBUtils::Reopen();
            _Install(file);
        }
        _WriteMessage();
        return _report;
    }

private:
    void _Disk(const fs::path& file, const std::string& fault) {
        StartupReport::Finding finding{file, fault, {}, 0, DISK_ACTION};
        finding.disk = true;
        _Add(std::move(finding), Status::Unusable);
    }

    void _Keep(const std::string& fileName) {
        std::string error;
        if (fileName == SETTINGS_FILE) engine::SettingsStore::Instance().Close();
        if (!_backup.Keep(fileName, error))
            engine::LogError("start-up: no backup of " + _backup.FileOf(fileName).string() +
                             " this time: " + error);
    }

    // The balance is the one settings value that every tick does arithmetic on.
    void _CheckCoin() {
        try {
            auto& store = engine::SettingsStore::Instance();
            const std::string coin = store.GetString(DBPlayer::KEY_COIN, "");
            if (coin.empty()) return;
            if (auto parsed = BigNumber::TryParse(coin)) {
                // " 0012" reads as 12: store the canonical text the rest of the game expects.
                if (parsed->ToString() != coin)
                    store.SetString(DBPlayer::KEY_COIN, parsed->ToString());
                return;
            }
            StartupReport::Finding finding{
                _backup.FileOf(SETTINGS_FILE),
                "the coin balance \"" + shown(coin) + "\" is not a number",
                {},
                0,
                {}};
            std::string balance = "0";
            for (int n = 1; n <= DataBackup::GENERATIONS; ++n) {
                const auto kept = DatabaseCheck::SettingsText(_backup.Generation(SETTINGS_FILE, n),
                                                              DBPlayer::KEY_COIN);
                if (auto value = kept ? BigNumber::TryParse(*kept) : std::nullopt) {
                    balance = value->ToString();
                    finding.restoredGeneration = n;
                    break;
                }
            }
            store.SetString(DBPlayer::KEY_COIN, balance);
            finding.action =
                finding.restoredGeneration
                    ? "The balance of the copy kept on " +
                          keptOn(_backup.Generation(SETTINGS_FILE, finding.restoredGeneration)) +
                          " (" + balance + ") was put back."
                    : "No earlier copy holds a balance, so it was set to 0.";
            _Add(std::move(finding), Status::Recovered);
        } catch (const std::exception& e) {
            engine::LogError(std::string("start-up: the coin balance could not be checked: ") +
                             e.what());
        }
    }

    void _Add(StartupReport::Finding finding, Status status) {
        engine::LogError("start-up: " + finding.file.string() + ": " + finding.fault + ". " +
                         finding.action);
        _report.findings.push_back(std::move(finding));
        raise(_report, status);
    }

    void _WriteMessage() {
        std::string& text = _report.message;
        for (const auto& finding : _report.findings) {
            if (!text.empty()) text += "\n\n";
            const bool db = finding.file.filename() == DB_FILE;
            const bool value = finding.fault.rfind("the coin balance", 0) == 0;
            text += std::string(finding.disk ? "The disk failed while reading the player's files: "
                                : db         ? "The game database could not be used: "
                                : value      ? "The settings file holds a bad value: "
                                             : "The settings file could not be used: ") +
                    finding.fault + ".\nFile: " + finding.file.string() + "\n" + finding.action;
        }
    }

    DataBackup _backup;
    fs::path _shipped;
    StartupReport _report;
};

}  // namespace

StartupReport StartupGuard::Run() { return Guard().Run(); }

StartupReport StartupGuard::StartAfresh() { return Guard().StartAfresh(); }

std::string StartupGuard::ProveStaged(const fs::path& folder) {
    const Verdict settings = DatabaseCheck::Settings(folder / SETTINGS_FILE);
    if (!settings.Good()) return SETTINGS_FILE + ": " + settings.fault;
    // The migration's settings write goes to the staged store: the data folder is the staging
    // folder while it runs.
    const fs::path dataDir = engine::AppPaths::DataDir();
    engine::SettingsStore::Instance().Close();
    engine::AppPaths::SetDataDir(folder);
    Verdict db;
    {
        DBUtils::UseFile staged(folder / DB_FILE);
        db = proveDatabase(folder / DB_FILE, engine::AppPaths::AssetsDir() / DB_FILE);
    }
    engine::SettingsStore::Instance().Close();
    engine::AppPaths::SetDataDir(dataDir);
    if (!db.Good()) return DB_FILE + ": " + db.fault;
    return "";
}
