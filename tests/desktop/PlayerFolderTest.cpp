#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// The real program on odd and shared player folders: one copy per folder, the words it says
// when it cannot start, and the clean end it makes on a signal.

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A started copy of the game; its output goes to `log`.
struct Game {
    pid_t pid = -1;
    fs::path log;

    // Waits up to `limit` for it to end: the raw wait status, or nothing when it still runs.
    std::optional<int> Wait(std::chrono::milliseconds limit) {
        const auto until = Clock::now() + limit;
        for (;;) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) return status;
            if (Clock::now() > until) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Ends it when it overran a test's limit.
    void Kill() {
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::string Output() const { return slurp(log); }
};

Game start(const std::vector<std::string>& args, const fs::path& log,
           const std::vector<std::string>& extraEnv = {}, bool asNobody = false) {
    // Everything the child needs is made before the fork.
    std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    for (const char* name : {"PATH", "HOME", "LSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string binary = SKIDLOT_BINARY;
    std::vector<std::string> argStore = args;
    std::vector<char*> argv = {binary.data()};
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(logFd, 1);
        dup2(logFd, 2);
        if (asNobody && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(126);
        execve(binary.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    ::close(logFd);
    return {pid, log};
}

class PlayerFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "skidlot-folder-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(_root / "readonly", fs::perms::owner_all, ec);
        fs::remove_all(_root, ec);
    }
    fs::path Script(const std::string& name, const std::string& text) const {
        const fs::path file = _root / name;
        std::ofstream(file) << text;
        return file;
    }
    // Waits until `journal` shows a stored coin balance: the game is playing on its files.
    static bool Playing(const fs::path& journal, Game& game) {
        const auto until = Clock::now() + std::chrono::seconds(60);
        while (Clock::now() < until) {
            if (!LastStored(journal, "Coin").empty()) return true;
            if (game.Wait(std::chrono::milliseconds(20))) return false;
        }
        return false;
    }
    // The last text written for `key` that the game saw stored, from its write journal.
    static std::string LastStored(const fs::path& journal, const std::string& key) {
        std::istringstream in(slurp(journal));
        std::map<uint64_t, std::string> written;
        std::set<uint64_t> done;
        for (std::string line; std::getline(in, line);) {
            const auto entry = nlohmann::json::parse(line, nullptr, false);
            if (entry.is_discarded()) continue;  // cut short by a kill
            if (entry.contains("done")) done.insert(entry["done"].get<uint64_t>());
            if (entry.value("key", "") == key && entry.contains("text"))
                written[entry["n"].get<uint64_t>()] = entry["text"].get<std::string>();
        }
        for (auto it = written.rbegin(); it != written.rend(); ++it)
            if (done.count(it->first)) return it->second;
        return "";
    }
    static std::string StoredSetting(const fs::path& file, const std::string& key) {
        sqlite3* db = nullptr;
        std::string value;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, "SELECT VALUE FROM SETTINGS WHERE KEY = ?", -1, &stmt, nullptr);
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return value;
    }

    fs::path _root;
};

constexpr const char* kLotPlay =
    "tap @540,960\nwait 0.6\ntap @540,1460\nwait 0.3\ntap @540,1460\nwait 0.3\n"
    "drag @540,520 @270,520 0.3\nwait 2.5\ntap @540,1360\nwait 0.5\ntap @540,1460\n"
    "wait 0.3\ntap @540,1460\nwait 2678400\n";

}  // namespace

// A second copy on the folder of a playing one: it exits at once with status 3, says why on
// stderr, and writes nothing (its write journal stays empty); the first copy's last stored
// coin balance is the one in the file when it ends. SKIDLOT_TWO_COPY_TRIALS sets the number of
// second copies (3 here; the longer run takes 20).
TEST_F(PlayerFolderTest, ASecondCopyOnAPlayingFolderSaysSoAndTouchesNothing) {
    const char* trialsText = std::getenv("SKIDLOT_TWO_COPY_TRIALS");
    const int trials = trialsText ? std::atoi(trialsText) : 3;
    const fs::path data = _root / "data";
    const fs::path journal = _root / "first.jsonl";
    Game first = start({"--headless", "--data-dir", data.string(), "--script",
                        Script("play.script", kLotPlay).string()},
                       _root / "first.log", {"SKIDLOT_WRITE_JOURNAL=" + journal.string()});
    ASSERT_TRUE(Playing(journal, first)) << first.Output();
    const fs::path quick = Script("quick.script", "wait 5\nquit\n");
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("second copy " + std::to_string(trial + 1));
        const fs::path secondJournal = _root / ("second" + std::to_string(trial) + ".jsonl");
        Game second = start({"--headless", "--data-dir", data.string(), "--script", quick.string()},
                            _root / ("second" + std::to_string(trial) + ".log"),
                            {"SKIDLOT_WRITE_JOURNAL=" + secondJournal.string(), "LANGUAGE=es"});
        const auto status = second.Wait(std::chrono::seconds(2));
        if (!status) second.Kill();
        ASSERT_TRUE(status) << "still running after 2 s";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 3) << *status << "\n"
                                                                     << second.Output();
        EXPECT_NE(second.Output().find("El juego ya está abierto con los archivos del jugador en " +
                                       data.string()),
                  std::string::npos)
            << second.Output();
        EXPECT_EQ(slurp(secondJournal), "");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(first.pid, SIGTERM);
    const auto status = first.Wait(std::chrono::seconds(20));
    if (!status) first.Kill();
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << first.Output();
    const std::string coin = LastStored(journal, "Coin");
    EXPECT_FALSE(coin.empty());
    EXPECT_EQ(StoredSetting(data / "settings.db", "Coin"), coin);

    // Once the first copy has ended, the folder is free again.
    Game again = start({"--headless", "--data-dir", data.string(), "--script", quick.string()},
                       _root / "again.log");
    const auto ended = again.Wait(std::chrono::seconds(60));
    if (!ended) again.Kill();
    EXPECT_TRUE(ended && WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0) << again.Output();
}

// A closed terminal (SIGHUP) ends the game as a request to stop does: a clean shutdown with
// status 0 and the settings store closed (its write-ahead log folded in and gone).
TEST_F(PlayerFolderTest, HangUpAndTerminateEndTheGameCleanly) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        const fs::path data = _root / ("data" + std::to_string(signal));
        const fs::path journal = _root / ("journal" + std::to_string(signal));
        Game game = start({"--headless", "--data-dir", data.string(), "--script",
                           Script("idle.script", kLotPlay).string()},
                          _root / "game.log", {"SKIDLOT_WRITE_JOURNAL=" + journal.string()});
        ASSERT_TRUE(Playing(journal, game)) << game.Output();
        ASSERT_TRUE(fs::exists(data / "settings.db-wal"));
        ::kill(game.pid, signal);
        const auto status = game.Wait(std::chrono::seconds(20));
        if (!status) game.Kill();
        ASSERT_TRUE(status);
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
        EXPECT_FALSE(fs::exists(data / "settings.db-wal"));
        EXPECT_EQ(StoredSetting(data / "settings.db", "Coin"), LastStored(journal, "Coin"));
    }
}

// Every odd folder or path the game may be given: a clear message in the player's language on
// stderr, the exit status the README names, and nothing of the player's touched.
TEST_F(PlayerFolderTest, OddFoldersGetTheRightWordsAndTouchNothing) {
    const fs::path quit = Script("quit.script", "quit\n");
    const fs::path asFile = _root / "datafile";
    std::ofstream(asFile) << "the player's own file";
    fs::permissions(_root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::create_directory(_root / "readonly");
    fs::permissions(_root / "readonly", fs::perms::owner_read | fs::perms::owner_exec |
                                            fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
    const fs::path data = _root / "data";
    const fs::path shots = _root / "no-such-folder";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string language;
        int status;
        std::string words;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"a data folder that is a file",
         {"--data-dir", asFile.string(), "--script", quit.string()},
         "",
         1,
         "The player's folder " + asFile.string() + " is a file, not a folder.",
         [&] { EXPECT_EQ(slurp(asFile), "the player's own file"); }},
        {"the same in Russian",
         {"--data-dir", asFile.string(), "--script", quit.string()},
         "ru",
         1,
         "Папка игрока " + asFile.string() + " — это файл, а не папка.",
         [&] { EXPECT_EQ(slurp(asFile), "the player's own file"); }},
        {"a data folder that cannot be created",
         {"--data-dir", (asFile / "sub").string(), "--script", quit.string()},
         "",
         1,
         "The player's folder " + (asFile / "sub").string() + " cannot be created (",
         [&] { EXPECT_EQ(slurp(asFile), "the player's own file"); }},
        {"a read-only data folder",
         {"--data-dir", (_root / "readonly").string(), "--script", quit.string()},
         "",
         1,
         "The player's folder " + (_root / "readonly").string() + " cannot be written.",
         [&] { EXPECT_TRUE(fs::is_empty(_root / "readonly")); }},
        {"a missing assets folder",
         {"--data-dir", data.string(), "--assets-dir", (_root / "nothing").string(), "--script",
          quit.string()},
         "ja",
         1,
         "ゲームのファイルが見つかりません：フォルダー " + (_root / "nothing").string() +
             " がありません。",
         [&] { EXPECT_FALSE(fs::exists(data)); }},
        {"a script that is a folder",
         {"--data-dir", data.string(), "--script", _root.string()},
         "",
         2,
         "The script " + _root.string() + " cannot be read: it is not a file.",
         [&] { EXPECT_FALSE(fs::exists(data)); }},
        {"a screenshot into a folder that does not exist",
         {"--data-dir", data.string(), "--script",
          Script("shot.script", "screenshot " + (shots / "a.png").string() + "\nquit\n").string()},
         "",
         1,
         "screenshot: there is no folder " + shots.string(),
         [&] { EXPECT_FALSE(fs::exists(shots)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<std::string> env = {"LANGUAGE=" + c.language};
        // Root writes anywhere: the read-only folder is tried as a user it is read-only for.
        const bool asNobody = geteuid() == 0 && std::string(c.what) == "a read-only data folder";
        Game game = start(args, _root / "odd.log", env, asNobody);
        const auto status = game.Wait(std::chrono::seconds(60));
        if (!status) game.Kill();
        ASSERT_TRUE(status);
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == c.status) << *status << "\n"
                                                                            << game.Output();
        EXPECT_NE(game.Output().find(c.words), std::string::npos) << game.Output();
        c.check();
    }
}

// A game database that is no file at all (a folder in its place) is damage, not a full disk:
// the newest backup goes in its place and the odd entry is kept aside.
TEST_F(PlayerFolderTest, AGameDatabaseThatIsAFolderIsRestoredFromItsBackup) {
    const fs::path quit = Script("quit.script", "quit\n");
    const fs::path data = _root / "data";
    // The second start keeps the first backups (a new installation has nothing to keep).
    for (int run = 0; run < 2; ++run) {
        Game game = start({"--headless", "--data-dir", data.string(), "--script", quit.string()},
                          _root / "first.log");
        ASSERT_TRUE(game.Wait(std::chrono::seconds(60))) << game.Output();
    }
    ASSERT_TRUE(fs::exists(data / "backups" / "DB.db.1"));
    fs::remove(data / "DB.db");
    fs::create_directory(data / "DB.db");
    std::ofstream(data / "DB.db" / "inside") << "kept";
    Game game = start({"--headless", "--data-dir", data.string(), "--script", quit.string()},
                      _root / "game.log");
    const auto status = game.Wait(std::chrono::seconds(60));
    if (!status) game.Kill();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << game.Output();
    EXPECT_NE(game.Output().find("is not a regular file"), std::string::npos) << game.Output();
    EXPECT_NE(game.Output().find("was put back"), std::string::npos) << game.Output();
    EXPECT_EQ(game.Output().find("disk"), std::string::npos) << game.Output();
    EXPECT_TRUE(fs::is_regular_file(data / "DB.db"));
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().starts_with("DB.db.unreadable-")) {
            ++aside;
            EXPECT_EQ(slurp(entry.path() / "inside"), "kept");
        }
    EXPECT_EQ(aside, 1);
}
