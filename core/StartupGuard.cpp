#include "core/StartupGuard.h"

#include <sys/stat.h>

#include <ctime>
#include <exception>
#include <optional>

#include "core/BigNumber.h"
#include "data/DBMerge.h"
#include "data/DBPlayer.h"
#include "data/DBUtils.h"
#include "data/DataConstants.h"
#include "data/TableAccess.h"
#include "data/backup/DataBackup.h"
#include "data/backup/DatabaseCheck.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using Status = StartupReport::Status;

const std::string DB_FILE = DataConstants::DB_FILE_NAME;
const std::string SETTINGS_FILE = engine::SettingsStore::FILE_NAME;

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

class Guard {
public:
    Guard()
        : _backup(engine::AppPaths::DataDir()), _shipped(engine::AppPaths::AssetsDir() / DB_FILE) {}

    StartupReport Run() {
        _CheckFile(SETTINGS_FILE, false);
        const bool dbKept = _CheckFile(DB_FILE, true);
        if (_report.CanPlay()) _ClearUnreadableCourseCache();
        if (_report.CanPlay()) _Migrate(dbKept);
        if (_report.CanPlay()) _CheckCoin();
        _WriteMessage();
        return _report;
    }

private:
    std::string _Fault(const std::string& fileName, const fs::path& file) const {
        return fileName == DB_FILE ? DatabaseCheck::GameDatabaseFault(file, _shipped)
                                   : DatabaseCheck::SettingsFault(file);
    }

    // Checks one file, keeps a backup of a good one and replaces an unreadable one. True when a
    // backup was kept at this start.
    bool _CheckFile(const std::string& fileName, bool needed) {
        const fs::path file = _backup.FileOf(fileName);
        std::error_code ec;
        if (!fs::exists(file, ec)) return false;  // a new installation, or a store not used yet
        StartupReport::Finding finding{file, _Fault(fileName, file), {}, 0, {}};
        if (finding.fault.empty()) {
            std::string error;
            if (_backup.Keep(fileName, error)) return true;
            engine::LogError("start-up: no backup of " + file.string() + " this time: " + error);
            return false;
        }
        const auto good = _backup.NewestGood(
            fileName, [&](const fs::path& copy) { return _Fault(fileName, copy); });
        if (!good && needed) {
            finding.action =
                "No earlier copy of it could be read, so nothing was restored and "
                "the file was left as it is. The game cannot start without it.";
            _Add(std::move(finding), Status::Unusable);
            return false;
        }
        std::string error;
        if (auto aside = _backup.SetAside(fileName, error)) finding.setAside = *aside;
        if (!error.empty()) {
            finding.action = "It could not be replaced (" + error + ").";
            _Add(std::move(finding), needed ? Status::Unusable : Status::Recovered);
            return false;
        }
        const std::string keptAs =
            " The unreadable file was kept as " + finding.setAside.string() + ".";
        if (!good) {
            finding.action =
                "No earlier copy of it could be read, so the settings start afresh "
                "and the coin balance is taken from the game database." +
                keptAs;
            _Add(std::move(finding), Status::Recovered);
            return false;
        }
        if (!_backup.Restore(fileName, *good, error)) {
            finding.action = "The copy kept on " + keptOn(_backup.Generation(fileName, *good)) +
                             " could not be put back (" + error + ")." + keptAs;
            _Add(std::move(finding), needed ? Status::Unusable : Status::Recovered);
            return false;
        }
        finding.restoredGeneration = *good;
        finding.action = "The copy kept on " + keptOn(_backup.Generation(fileName, *good)) +
                         " was put back; what changed after that is lost." + keptAs;
        _Add(std::move(finding), Status::Recovered);
        return false;
    }

    void _Migrate(bool dbKept) {
        const fs::path file = _backup.FileOf(DB_FILE);
        try {
            if (!DBUtils::GetInstance().getSqlite().Usable())
                throw std::runtime_error("the game's own copy of it is missing from " +
                                         _shipped.string());
            DBMerge().MergeDB();
        } catch (const std::exception& e) {
            StartupReport::Finding finding{
                file,
                std::string("its update to this version failed (") + e.what() + ")",
                {},
                0,
                {}};
            std::string error;
            if (dbKept) {
                if (auto aside = _backup.SetAside(DB_FILE, error)) finding.setAside = *aside;
                if (error.empty() && _backup.Restore(DB_FILE, 1, error)) {
                    finding.restoredGeneration = 1;
                    finding.action =
                        "The copy from before the update was put back; the partly "
                        "updated file was kept as " +
                        finding.setAside.string() +
                        ". The game cannot start until the update succeeds.";
                }
            }
            if (finding.action.empty())
                finding.action =
                    "The game cannot start without it." + (error.empty() ? "" : " (" + error + ")");
            _Add(std::move(finding), Status::Unusable);
        }
    }

    // Every read of the player record takes the whole row, and a cell of the wrong kind fails
    // it; the cached course is the one cell that can be dropped, as the migration also does.
    void _ClearUnreadableCourseCache() {
        try {
            const QueryResult kind =
                TableAccess::Rows("SELECT typeof(MAP_SORT) AS KIND FROM PLAYER WHERE ID = 0");
            if (kind.rows.empty() || kind.rows.front().Text("KIND") == "text") return;
            engine::LogError("start-up: the cached Level course is no text (" +
                             kind.rows.front().Text("KIND") + "); it is cleared");
            DBPlayer::GetInstance().UpdateMapSort();
        } catch (const std::exception& e) {
            engine::LogError(std::string("start-up: the cached course could not be checked: ") +
                             e.what());
        }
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
            text += std::string(db      ? "The game database could not be used: "
                                : value ? "The settings file holds a bad value: "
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
