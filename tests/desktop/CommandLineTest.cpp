#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace fs = std::filesystem;

namespace {

struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game with `args` (plain words, no shell quoting needed), after `env` ("NAME='value'
// ...") when given, and collects its output.
GameRun runGame(const std::string& args, const std::string& env = "") {
    std::string pattern = (fs::temp_directory_path() / "skidlot-cli-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const std::string command = env + (env.empty() ? "" : " ") + "'" + SKIDLOT_BINARY + "' " +
                                args + " >'" + (dir / "out").string() + "' 2>'" +
                                (dir / "err").string() + "'";
    const int status = std::system(command.c_str());
    GameRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = slurp(dir / "out");
    run.err = slurp(dir / "err");
    fs::remove_all(dir);
    return run;
}

// Each option the help lists, with its value placeholder ("DIR", "WxH") when it takes one.
std::vector<std::pair<std::string, std::string>> documentedOptions() {
    std::vector<std::pair<std::string, std::string>> options;
    const std::regex line(R"(^  (--[a-z-]+)(?: ([A-Za-z]+))?(?:  |$))");
    std::istringstream help(HelpText());
    for (std::string text; std::getline(help, text);) {
        std::smatch m;
        if (std::regex_search(text, m, line)) options.emplace_back(m[1], m[2]);
    }
    return options;
}

}  // namespace

TEST(CommandLine, HelpAndVersionPrintAndExitZero) {
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const GameRun run = runGame(option);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, HelpText());
        EXPECT_EQ(run.err, "");
    }
    EXPECT_NE(HelpText().find("Usage: skidlot [OPTION]..."), std::string::npos);
    const GameRun version = runGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("skidlot ") + SKIDLOT_VERSION + "\n");
}

TEST(CommandLine, BadOptionsExitTwoWithAMessage) {
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--bogus", "unknown option: --bogus"},
        {"--help --bogus", "unknown option: --bogus"},
        {"stray-word", "unknown option: stray-word"},
        {"--data-dir", "option --data-dir needs a value"},
        {"--script", "option --script needs a value"},
        {"--size 540", "--size takes WIDTHxHEIGHT"},
        {"--size 10x10", "--size takes WIDTHxHEIGHT"},
        {"--size 540x960x2", "--size takes WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const GameRun run = runGame(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Try 'skidlot --help'"), std::string::npos) << run.err;
    }
}

// The help, the parser and the README's "Command line" section name the same options.
TEST(CommandLine, EveryOptionIsParsedAndDocumented) {
    const auto options = documentedOptions();
    ASSERT_GE(options.size(), 2u);
    const std::string readme = slurp(fs::path(SKIDLOT_SOURCE_DIR) / "README.md");
    const size_t section = readme.find("## Command line");
    ASSERT_NE(section, std::string::npos) << "README.md has no \"Command line\" section";
    const size_t next = readme.find("\n## ", section + 1);
    const std::string documented =
        readme.substr(section, next == std::string::npos ? std::string::npos : next - section);
    for (const auto& [option, placeholder] : options) {
        SCOPED_TRACE(option);
        std::vector<std::string> args = {option};
        if (placeholder == "WxH")
            args.push_back("600x900");
        else if (!placeholder.empty())
            args.push_back("value");
        std::string error;
        EXPECT_TRUE(ParseCommandLine(args, error).has_value()) << error;
        EXPECT_NE(documented.find("`" + option), std::string::npos);
    }
}

TEST(CommandLine, TheDemoPlaysANewPlayerEveryTimeAndLeavesThePlayersFilesAlone) {
    // A player with progress (any file will do: the demo must not even open it) runs the demo
    // twice: both runs start from the first purchase, and the temporary folder goes away.
    std::string pattern = (fs::temp_directory_path() / "skidlot-demo-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "home" / "skidlot");
    fs::create_directories(root / "tmp");
    std::ofstream(root / "home" / "skidlot" / "DB.db") << "the player's progress";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const fs::path shots = root / ("shots" + std::to_string(run));
        const std::string command = "XDG_DATA_HOME='" + (root / "home").string() + "' TMPDIR='" +
                                    (root / "tmp").string() + "' '" + SKIDLOT_BINARY +
                                    "' --headless --demo --screenshot-dir '" + shots.string() +
                                    "' >'" + (root / "log").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(root / "log");
        EXPECT_TRUE(fs::exists(shots / "13_collected.png"));
    }
    EXPECT_EQ(slurp(root / "home" / "skidlot" / "DB.db"), "the player's progress");
    EXPECT_TRUE(fs::is_empty(root / "tmp")) << "the demo's folder is removed";
    fs::remove_all(root);
}

namespace {

// Runs the game headless on `script` with the player's files in `data`; `env` goes before the
// command ("NAME='value' ...").
GameRun playScript(const fs::path& data, const std::string& script, const std::string& env = "") {
    const fs::path file = data.parent_path() / "play.script";
    std::ofstream(file, std::ios::binary) << script;
    return runGame("--headless --data-dir '" + data.string() + "' --script '" + file.string() + "'",
                   env);
}

}  // namespace

// A number the runner cannot honour is refused with a clear error instead of being played wrong,
// and a script saved with a UTF-8 byte-order mark plays.
TEST(CommandLine, AScriptNumberTheGameCannotHonourIsRefused) {
    struct Case {
        const char* script;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {"wait 1e308\nquit\n", 2, "seconds out of range"},  // would end at once
        {"clock +1e30\nquit\n", 2, "clock step out of range"},
        {"clock -3153600000\nquit\n", 1, "before 1970"},  // fits the parser, not the clock
        {"\xEF\xBB\xBFquit\n", 0, ""},  // a byte-order mark, as some editors save UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string pattern = (fs::temp_directory_path() / "skidlot-script-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        const GameRun run = playScript(fs::path(pattern) / "data", c.script);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        fs::remove_all(pattern);
    }
}

// One start brings an old save up to date once: the start-up checks run the update, and the
// menu that opens after them does not run it again (each run rewrites the version).
TEST(CommandLine, AStartUpdatesAnOldSaveOnce) {
    std::string pattern = (fs::temp_directory_path() / "skidlot-update-once-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    const fs::path data = root / "data";
    fs::create_directories(data);
    fs::copy_file(fs::path(SKIDLOT_TEST_ASSETS_DIR) / "DB.db", data / "DB.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "DB.db").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "DELETE FROM GARAGE WHERE ID >= 30;"
                           "UPDATE PLAYER SET DB_VERSION = 3, COIN = '4242' WHERE ID = 0",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const fs::path journal = root / "writes.jsonl";

    // The menu is open when the script finds its sound switch.
    const GameRun run = playScript(data, "waitfor btnSound 30\nquit\n",
                                   "SKIDLOT_WRITE_JOURNAL='" + journal.string() + "'");

    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream writes(slurp(journal));
    int versionWrites = 0;
    for (std::string line; std::getline(writes, line);)
        versionWrites += line.find("DB_VERSION") != std::string::npos;
    EXPECT_EQ(versionWrites, 1) << slurp(journal);
    fs::remove_all(root);
}
