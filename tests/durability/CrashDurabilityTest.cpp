#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/AppPaths.h"
#include "engine/storage/SettingsStore.h"

// The game is started headless on scripted play and killed with SIGKILL at random moments, again
// and again on the same files. The game writes a journal of its writes (engine/storage/
// WriteJournal.h); after every kill the test replays the journal's finished writes onto its own
// copy of the files and demands that the player's files hold exactly that: every finished write,
// and the one write in flight either whole or not at all.

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr int kRuns = 50;
// Independent sequences of kills, each on its own files, run side by side to save time.
constexpr int kLanes = 10;
constexpr const char* kDb = "DB.db";
constexpr const char* kSettings = "settings.db";
// The longest wait a script may ask for: no build plays through it before its kill.
constexpr const char* kIdleUntilKilled = "wait 2678400\n";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Db {
    explicit Db(const fs::path& path, int flags = SQLITE_OPEN_READWRITE) {
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            error = db ? sqlite3_errmsg(db) : "out of memory";
        }
    }
    ~Db() { sqlite3_close(db); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // Every row of `sql`, each cell as its storage class and text: "i:12", "t:abc", "n:".
    std::vector<std::string> Rows(const std::string& sql) {
        std::vector<std::string> rows;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return rows;
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                static const char kinds[] = "?iftbn";  // SQLITE_INTEGER = 1 ... SQLITE_NULL = 5
                const auto* text = sqlite3_column_text(stmt, i);
                row += kinds[sqlite3_column_type(stmt, i)];
                row += ':';
                row += text ? reinterpret_cast<const char*>(text) : "";
                row += '|';
            }
            rows.push_back(row);
        }
        if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        return rows;
    }

    // The schema and every row of every table, in rowid order.
    std::string Dump() {
        std::string out;
        for (const std::string& table :
             Rows("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
            out += table + "\n";
            const std::string name = table.substr(2, table.find('|') - 2);
            for (const std::string& row : Rows("SELECT * FROM \"" + name + "\" ORDER BY rowid"))
                out += "  " + row + "\n";
        }
        return out;
    }

    bool Run(const std::string& sql, const std::vector<std::string>& params = {}) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return false;
        }
        // Bound as texts, as the game binds them.
        for (size_t i = 0; i < params.size(); ++i)
            sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].data(),
                              static_cast<int>(params[i].size()), SQLITE_TRANSIENT);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE;
    }

    sqlite3* db = nullptr;
    std::string error;
};

// What the settings store must hold: key -> "kind:value", as Db::Rows shows them.
using Settings = std::map<std::string, std::string>;

void applySetting(Settings& settings, const json& entry) {
    const std::string key = entry["key"];
    if (entry.contains("text")) {
        settings[key] = "i:0|t:" + entry["text"].get<std::string>() + "|";
    } else if (entry.contains("int")) {
        settings[key] = "i:1|i:" + std::to_string(entry["int"].get<int64_t>()) + "|";
    } else {
        settings.erase(key);
    }
}

Settings storedSettings(const fs::path& file, std::string& error) {
    Settings settings;
    if (!fs::exists(file)) return settings;
    Db db(file);
    for (const std::string& row : db.Rows("SELECT KEY, KIND, VALUE FROM SETTINGS")) {
        const size_t bar = row.find('|');
        settings[row.substr(2, bar - 2)] = row.substr(bar + 1);
    }
    error = db.error;
    return settings;
}

std::string integrity(const fs::path& file) {
    Db db(file);
    if (!db.error.empty()) return db.error;
    const auto rows = db.Rows("PRAGMA integrity_check");
    if (!db.error.empty()) return db.error;
    return rows.size() == 1 && rows.front() == "t:ok|" ? ""
           : rows.empty()                              ? "no answer"
                                                       : rows.front();
}

// The journal of one run: its entries in order, and which of them the game saw stored.
struct Journal {
    std::vector<json> entries;
    std::map<uint64_t, bool> done;

    explicit Journal(const fs::path& file) {
        std::istringstream in(readFile(file));
        std::string line;
        while (std::getline(in, line)) {
            if (in.eof()) break;  // a line the kill cut short: its write had not begun
            json entry = json::parse(line);
            if (entry.contains("done")) {
                done[entry["done"].get<uint64_t>()] = true;
            } else {
                entries.push_back(std::move(entry));
            }
        }
    }
    bool Done(const json& entry) const { return done.count(entry["n"].get<uint64_t>()) != 0; }
};

// Starts the game headless on `script` with the player's files in `data`, its output in `log`
// and, unless `journal` is empty, its write journal there.
pid_t startGame(const fs::path& data, const fs::path& script, const fs::path& log,
                const fs::path& journal) {
    // Everything the child needs is made before the fork: other threads run beside it.
    std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    if (!journal.empty()) env.push_back("SKIDLOT_WRITE_JOURNAL=" + journal.string());
    for (const char* name : {"PATH", "HOME", "LSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string binary = SKIDLOT_BINARY;
    const std::string dataDir = data.string();
    const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(logFd, 1);
        dup2(logFd, 2);
        execle(binary.c_str(), binary.c_str(), "--headless", "--data-dir", dataDir.c_str(),
               "--script", script.c_str(), static_cast<char*>(nullptr), envp.data());
        _exit(127);
    }
    ::close(logFd);
    return pid;
}

}  // namespace

// One sequence of starts and kills on one data folder, with the expected state beside it.
class Lane {
public:
    Lane(const fs::path& root, const std::string& prologue, const std::vector<std::string>& plays)
        : _root(root), _prologue(prologue), _plays(plays) {
        fs::create_directories(_root / "data");
        // The player's files start as a new installation: the shipped database, no settings.
        fs::copy_file(fs::path(SKIDLOT_TEST_ASSETS_DIR) / kDb, _root / "expected.db");
    }

    struct Result {
        bool killed = false;
        std::string faults;
        std::string note;
        long long delayMs = 0;
    };

    // Start number `run` of this lane: mostly killed at a random moment of the play, every fifth
    // one at a random moment of the start-up (the guard, the migration, the scenes' set-up).
    Result Run(int run, std::mt19937& random) {
        Result result;
        // The play then idles on until the kill, however fast the build runs it.
        const std::string script = "seed " + std::to_string(run + 1) + "\n" + _prologue +
                                   _plays[run % _plays.size()] + kIdleUntilKilled;
        const bool duringStart = run % 5 == 4;
        const int bound = duringStart ? std::max(100, static_cast<int>(_startMs)) : 9000;
        const int delay = std::uniform_int_distribution<int>(50, bound)(random);
        result.delayMs = delay;
        result.killed = RunAndKill(run, script, std::chrono::milliseconds(delay), !duringStart);
        result.faults = Verify(run, result.note);
        if (duringStart) result.note += " (during start-up)";
        if (!result.faults.empty()) Resync();
        return result;
    }

    std::string Log(int run) const {
        return readFile(_root / ("run" + std::to_string(run) + ".log"));
    }
    const fs::path& Root() const { return _root; }

private:
    // Starts the game on `script` and kills it `delay` after its play began (its first write past
    // the database's version stamp) or, with `fromPlay` false, after its launch. False when it
    // ended by itself.
    bool RunAndKill(int run, const std::string& script, std::chrono::milliseconds delay,
                    bool fromPlay) {
        const fs::path scriptFile = _root / ("run" + std::to_string(run) + ".script");
        std::ofstream(scriptFile) << script;
        const fs::path journal = _root / ("journal" + std::to_string(run) + ".jsonl");
        const fs::path log = _root / ("run" + std::to_string(run) + ".log");
        const auto launched = std::chrono::steady_clock::now();
        const pid_t pid = startGame(_root / "data", scriptFile, log, journal);
        int status = 0;
        auto until = launched + delay;
        bool playing = !fromPlay;
        const auto giveUp = launched + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < (playing ? until : giveUp)) {
            if (waitpid(pid, &status, WNOHANG) == pid) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (!playing && PlayBegan(journal)) {
                playing = true;
                const auto now = std::chrono::steady_clock::now();
                _startMs =
                    std::chrono::duration_cast<std::chrono::milliseconds>(now - launched).count();
                until = now + delay;
            }
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    static bool PlayBegan(const fs::path& journal) {
        std::istringstream in(readFile(journal));
        std::string line;
        while (std::getline(in, line))
            if (line.find("\"n\":") != std::string::npos &&
                line.find("DB_VERSION") == std::string::npos)
                return true;
        return false;
    }

public:
    // Replays the run's journal onto the expected files and compares them with the player's.
    // Returns the faults found ("" when the files are exactly as expected).
    std::string Verify(int run, std::string& note) {
        const fs::path data = _root / "data";
        std::string faults;
        for (const char* file : {kDb, kSettings}) {
            if (!fs::exists(data / file)) continue;
            const std::string bad = integrity(data / file);
            if (!bad.empty())
                faults += std::string(file) + " fails its integrity check: " + bad + "\n";
        }
        // The game's own store must open on the files and read the wallet (one store per
        // process, so the lanes take turns).
        {
            static std::mutex storeTurn;
            std::lock_guard turn(storeTurn);
            engine::AppPaths::SetDataDir(data);
            try {
                engine::SettingsStore::Instance().GetString("Coin");
                engine::SettingsStore::Instance().Close();
            } catch (const std::exception& e) {
                engine::SettingsStore::Instance().Close();
                faults += std::string("the settings store does not open: ") + e.what() + "\n";
            }
        }

        const Journal journal(_root / ("journal" + std::to_string(run) + ".jsonl"));
        Db expected(_root / "expected.db");
        std::optional<json> inFlight;
        int replayed = 0;
        for (const json& entry : journal.entries) {
            if (!journal.Done(entry)) {
                // Only the last entry can be cut off by the kill; an earlier one failed in the
                // game.
                if (&entry == &journal.entries.back()) inFlight = entry;
                continue;
            }
            ++replayed;
            if (entry.contains("key")) {
                applySetting(_settings, entry);
            } else if (entry["file"] == kDb && !expected.Run(entry["sql"], entry["params"])) {
                faults += "a journalled statement does not replay: " + expected.error + "\n";
            }
        }

        std::string error;
        const Settings settings = storedSettings(data / kSettings, error);
        if (!error.empty()) faults += "the settings cannot be read: " + error + "\n";
        const std::string stored =
            Db(fs::exists(data / kDb) ? data / kDb : fs::path(SKIDLOT_TEST_ASSETS_DIR) / kDb)
                .Dump();
        bool dbSame = stored == expected.Dump();
        bool settingsSame = settings == _settings;
        // The write the kill interrupted may be stored whole, or not at all.
        if (inFlight && !(dbSame && settingsSame)) {
            if (inFlight->contains("key")) {
                Settings with = _settings;
                applySetting(with, *inFlight);
                if (settings == with) {
                    _settings = with;
                    settingsSame = true;
                    note = "the write in flight was stored";
                }
            } else if ((*inFlight)["file"] == kDb) {
                expected.Run("SAVEPOINT inflight");
                expected.Run((*inFlight)["sql"], (*inFlight)["params"]);
                if (stored == expected.Dump()) {
                    dbSame = true;
                    note = "the write in flight was stored";
                } else {
                    expected.Run("ROLLBACK TO inflight");
                }
                expected.Run("RELEASE inflight");
            }
        } else if (inFlight) {
            note = "the write in flight was not stored";
        }
        if (!dbSame) faults += "the game database differs from its finished writes\n";
        if (!settingsSame) faults += "the settings store differs from its finished writes\n";
        note = std::to_string(replayed) + " writes" + (note.empty() ? "" : "; " + note);
        return faults;
    }

private:
    // Carries on from what is stored after a fault, so that one fault is reported once.
    void Resync() {
        std::error_code ec;
        fs::copy_file(_root / "data" / kDb, _root / "expected.db",
                      fs::copy_options::overwrite_existing, ec);
        std::string error;
        _settings = storedSettings(_root / "data" / kSettings, error);
    }

    fs::path _root;
    std::string _prologue;
    std::vector<std::string> _plays;
    Settings _settings;
    long long _startMs = 1000;  // how long the last start took to begin its play
};

TEST(CrashDurabilityTest, EveryFinishedWriteSurvivesSigkill) {
    char pattern[] = "/tmp/skidlot-durability-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    const fs::path scripts = fs::path(SKIDLOT_SOURCE_DIR) / "tests/durability";
    const std::string prologue = readFile(scripts / "prologue.script");
    std::vector<std::string> plays;
    for (const char* name : {"lot.script", "spins.script", "race.script"})
        plays.push_back(readFile(scripts / name));

    std::vector<Lane::Result> results(kRuns);
    std::vector<std::string> logs(kRuns);
    std::vector<std::thread> lanes;
    for (int l = 0; l < kLanes; ++l) {
        lanes.emplace_back([&, l] {
            Lane lane(root / ("lane" + std::to_string(l)), prologue, plays);
            std::mt19937 random(20240611 + l);  // a fixed sequence of delays per lane
            for (int run = 0; run < kRuns / kLanes; ++run) {
                const int index = l * (kRuns / kLanes) + run;
                results[index] = lane.Run(run, random);
                if (!results[index].killed) logs[index] = lane.Log(run);
            }
        });
    }
    for (auto& t : lanes) t.join();

    int survived = 0;
    for (int i = 0; i < kRuns; ++i) {
        const Lane::Result& r = results[i];
        std::printf("lane %d start %2d: killed %s at %5lld ms, %s\n", i / (kRuns / kLanes),
                    i % (kRuns / kLanes), r.killed ? "yes" : "NO", r.delayMs, r.note.c_str());
        EXPECT_TRUE(r.killed) << "start " << i << " ended before its kill; its log:\n" << logs[i];
        EXPECT_EQ(r.faults, "") << "start " << i << " killed at " << r.delayMs << " ms";
        survived += r.killed && r.faults.empty();
    }
    std::printf("kills survived: %d/%d\n", survived, kRuns);
    EXPECT_EQ(survived, kRuns);
    std::error_code ec;
    if (!::testing::Test::HasFailure()) fs::remove_all(root, ec);
}

// The check itself: a finished write missing from the files is a fault; the write in flight may
// be missing.
TEST(CrashDurabilityCheck, AFinishedWriteMissingFromTheFilesIsFound) {
    struct Case {
        const char* journal;
        bool fault;
    } cases[] = {
        {"{\"n\":1,\"key\":\"Coin\",\"text\":\"123\"}\n{\"done\":1}\n", true},
        {"{\"n\":1,\"file\":\"DB.db\",\"sql\":\"UPDATE PLAYER SET LEVEL = 9 WHERE ID = "
         "0\",\"params\":[]}\n"
         "{\"done\":1}\n",
         true},
        {"{\"n\":1,\"key\":\"Coin\",\"text\":\"123\"}\n", false},
        {"{\"n\":1,\"file\":\"DB.db\",\"sql\":\"UPDATE PLAYER SET LEVEL = 9 WHERE ID = "
         "0\",\"params\":[]}\n",
         false},
    };
    for (const Case& c : cases) {
        char pattern[] = "/tmp/skidlot-durability-check-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        Lane lane(pattern, "", {""});
        fs::copy_file(fs::path(SKIDLOT_TEST_ASSETS_DIR) / kDb, lane.Root() / "data" / kDb);
        std::ofstream(lane.Root() / "journal0.jsonl") << c.journal;
        std::string note;
        EXPECT_EQ(lane.Verify(0, note).empty(), !c.fault) << c.journal;
        std::error_code ec;
        fs::remove_all(pattern, ec);
    }
}

// ---- kills in the start-up windows -------------------------------------------------------------
// The update of an old save and the restore of a damaged file, each killed at random moments of
// its start; after the kill and at most three normal starts the player's level, diamonds, cars
// and coins are what they were, on a database of the current version.

namespace {

constexpr int kStartupKills = 8;
constexpr const char* kQuit = "quit\n";

void runSql(const fs::path& file, const std::string& sql) {
    Db db(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    char* error = nullptr;
    const int rc = sqlite3_exec(db.db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << message;
}

// What the player would miss: level and diamonds, the cars on the lot, the coins, and the
// database's version.
std::string progressOf(const fs::path& data) {
    if (!fs::exists(data / kDb)) return "no game database";
    std::string out;
    {
        Db db(data / kDb);
        for (const std::string& row :
             db.Rows("SELECT LEVEL, DIAMOND, DB_VERSION FROM PLAYER WHERE ID = 0"))
            out += "player " + row + "\n";
        for (const std::string& row : db.Rows("SELECT ID, CAR_ID, PARKING_TYPE FROM PARKING WHERE "
                                              "PARKING_TYPE != -1 ORDER BY ID"))
            out += "slot " + row + "\n";
        if (!db.error.empty()) out += "error " + db.error + "\n";
    }
    if (fs::exists(data / kSettings)) {
        Db settings(data / kSettings);
        for (const std::string& row :
             settings.Rows("SELECT VALUE FROM SETTINGS WHERE KEY = 'Coin'"))
            out += "coins " + row + "\n";
        if (!settings.error.empty()) out += "error " + settings.error + "\n";
    }
    return out;
}

// Runs the game on the folder until it quits by itself; its time.
std::chrono::milliseconds runToEnd(const fs::path& root, const fs::path& data,
                                   const std::string& name) {
    const fs::path script = root / "quit.script";
    if (!fs::exists(script)) std::ofstream(script) << kQuit;
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = startGame(data, script, root / (name + ".log"), {});
    int status = 0;
    waitpid(pid, &status, 0);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 started);
}

// Runs the game on the folder until it quits by itself; how long its start-up work on the
// player's files took (until the update's version write was stored).
std::chrono::milliseconds startupWindow(const fs::path& root, const fs::path& data) {
    const fs::path script = root / "quit.script";
    if (!fs::exists(script)) std::ofstream(script) << kQuit;
    const fs::path journal = root / "probe.jsonl";
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = startGame(data, script, root / "probe.log", journal);
    auto window = std::chrono::milliseconds(0);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (window.count() == 0) {
            std::istringstream lines(readFile(journal));
            std::string line;
            std::optional<uint64_t> versionWrite;
            bool stored = false;
            while (std::getline(lines, line) && !lines.eof()) {
                const json entry = json::parse(line);
                if (!versionWrite && entry.contains("sql") &&
                    entry["sql"].get<std::string>().find("DB_VERSION") != std::string::npos)
                    versionWrite = entry["n"].get<uint64_t>();
                if (versionWrite && entry.contains("done") &&
                    entry["done"].get<uint64_t>() == *versionWrite)
                    stored = true;
            }
            if (stored)
                window = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - started);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return window;
}

struct StartupCase {
    const char* name;
    // Prepares the player's folder; the progress it holds is what must survive.
    std::function<void(const fs::path& root, const fs::path& data)> prepare;
};

// A save of version `version` with progress on the lot: before version 5 the coins are still in
// the database.
StartupCase oldSave(int version) {
    return {
        nullptr, [version](const fs::path&, const fs::path& data) {
            fs::copy_file(fs::path(SKIDLOT_TEST_ASSETS_DIR) / kDb, data / kDb);
            std::string sql =
                "UPDATE PLAYER SET LEVEL = 23, DIAMOND = '777', COIN = '98765432109876543210' "
                "WHERE ID = 0;"
                "UPDATE PARKING SET CAR_ID = 5, PARKING_TYPE = 0 WHERE ID IN (0, 3);"
                "UPDATE PARKING SET CAR_ID = 7, PARKING_TYPE = 0 WHERE ID = 1;";
            if (version < 2) sql += "DELETE FROM MAP WHERE ID IN (2000, 2001);";
            if (version < 3)
                sql += "UPDATE PLAYER SET MAP_SORT = '{\"cached\":true}' WHERE ID = 0;";
            if (version < 4) sql += "DELETE FROM GARAGE WHERE ID >= 30;";
            sql += "UPDATE PLAYER SET DB_VERSION = " + std::to_string(version) + " WHERE ID = 0;";
            runSql(data / kDb, sql);
            if (version >= 5)
                runSql(
                    data / kSettings,
                    "CREATE TABLE SETTINGS (KEY TEXT PRIMARY KEY NOT NULL, KIND INTEGER NOT NULL, "
                    "VALUE); INSERT INTO SETTINGS VALUES ('Coin', 0, '55555')");
        }};
}

// A played folder whose backups were kept by two normal starts, then one file damaged.
StartupCase damaged(const char* file) {
    return {nullptr, [file](const fs::path& root, const fs::path& data) {
                oldSave(6).prepare(root, data);
                runSql(data / kSettings, "UPDATE SETTINGS SET VALUE = '4242' WHERE KEY = 'Coin'");
                runToEnd(root, data, "played1");
                runToEnd(root, data, "played2");
                std::ofstream(data / file, std::ios::binary | std::ios::trunc)
                    << std::string(6000, 'x');
            }};
}

}  // namespace

TEST(CrashDurabilityTest, KillsDuringTheStartUpUpdateOrRestoreLoseNoProgress) {
    char pattern[] = "/tmp/skidlot-durability-startup-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    std::vector<std::pair<std::string, StartupCase>> cases = {
        {"version 1", oldSave(1)},       {"version 3", oldSave(3)},
        {"version 4", oldSave(4)},       {"version 5", oldSave(5)},
        {"damaged DB.db", damaged(kDb)}, {"damaged settings.db", damaged(kSettings)},
    };
    std::vector<std::string> failures(cases.size());
    std::vector<std::string> notes(cases.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < cases.size(); ++i) {
        threads.emplace_back([&, i] {
            const std::string& name = cases[i].first;
            const fs::path dir = root / ("case" + std::to_string(i));
            // The progress as a start without a kill leaves it, and how long that start takes.
            fs::create_directories(dir / "probe");
            cases[i].second.prepare(dir, dir / "probe");
            // Kills land from the launch to a little past the end of the start-up work.
            const auto window = startupWindow(dir, dir / "probe");
            const std::string expected = progressOf(dir / "probe");
            if (window.count() == 0 || expected.find("|i:6|") == std::string::npos ||
                expected.find("coins") == std::string::npos) {
                failures[i] += name +
                               ": a start without a kill does not bring the save up to date:\n" +
                               expected;
                return;
            }
            std::mt19937 random(20241224 + static_cast<unsigned>(i));
            for (int k = 0; k < kStartupKills; ++k) {
                const fs::path data = dir / ("kill" + std::to_string(k));
                fs::create_directories(data);
                cases[i].second.prepare(dir, data);
                const fs::path script = dir / "quit.script";
                const auto delay =
                    std::chrono::milliseconds(std::uniform_int_distribution<long long>(
                        1, std::max<long long>(2, window.count() * 6 / 5))(random));
                const pid_t pid =
                    startGame(data, script, dir / ("kill" + std::to_string(k) + ".log"), {});
                std::this_thread::sleep_for(delay);
                kill(pid, SIGKILL);
                int status = 0;
                waitpid(pid, &status, 0);
                const bool killed = WIFSIGNALED(status);
                std::string seen;
                int starts = 0;
                while (starts < 3) {
                    ++starts;
                    runToEnd(dir, data, "after" + std::to_string(k) + "-" + std::to_string(starts));
                    seen = progressOf(data);
                    if (seen == expected) break;
                }
                const std::string bad = integrity(data / kDb);
                notes[i] += " " + std::to_string(delay.count()) + " ms" +
                            (killed ? "" : " (ended first)") + ": " + std::to_string(starts) +
                            " start(s);";
                if (seen != expected || !bad.empty())
                    failures[i] += name + ", killed at " + std::to_string(delay.count()) +
                                   " ms: after " + std::to_string(starts) +
                                   " starts the files hold\n" + seen + "instead of\n" + expected +
                                   (bad.empty() ? "" : "and DB.db fails its check: " + bad + "\n");
            }
        });
    }
    for (auto& t : threads) t.join();
    for (size_t i = 0; i < cases.size(); ++i) {
        std::printf("%s:%s\n", cases[i].first.c_str(), notes[i].c_str());
        EXPECT_EQ(failures[i], "");
    }
    std::error_code ec;
    if (!::testing::Test::HasFailure()) fs::remove_all(root, ec);
}
