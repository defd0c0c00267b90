/*
 * Tests the command line from outside and from inside. Some tests run the real game binary through
 * the shell and check its exit code and output, while others call HelpText and ParseCommandLine
 * directly. The help text is the common reference: the printed help must equal it, and the options
 * extracted from it are tried on the parser and looked up in the README. The demo test gives the
 * binary a home and a temporary folder of its own, to see what a run leaves there.
 */
#include <gtest/gtest.h>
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

// An exitCode of -1 means that the command did not exit normally, so it matches neither the 0 nor
// the 2 the tests expect.
struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string, not an error; callers notice it by the text
// they miss.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game with `args` (plain words, no shell quoting needed) and collects its output.
GameRun runGame(const std::string& args) {
    std::string pattern = (fs::temp_directory_path() / "skidlot-cli-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    // The paths are quoted but args is not, so the shell splits it into words. The two streams go
    // to separate files because the tests check that the other one stays empty.
    const std::string command = std::string("'") + SKIDLOT_BINARY + "' " + args + " >'" +
                                (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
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
    // Takes two spaces, a long option, an optional placeholder of letters only, then two spaces or
    // the end of the line. A line starting "  --size WxH  " gives {"--size", "WxH"}; a placeholder
    // with other characters would keep its line out of the list.
    const std::regex line(R"(^  (--[a-z-]+)(?: ([A-Za-z]+))?(?:  |$))");
    std::istringstream help(HelpText());
    for (std::string text; std::getline(help, text);) {
        std::smatch m;
        // When the option has no placeholder, the second group is unmatched and converts to an
        // empty string.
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
    // A bad option after --help still wins, so the whole line must be parsed before help is
    // printed. 540x960x2 begins with a valid size, which shows that the entire word has to match.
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
    // An empty list would let the loop below pass without checking anything, for instance after a
    // change to the layout of the help.
    ASSERT_GE(options.size(), 2u);
    const std::string readme = slurp(fs::path(SKIDLOT_SOURCE_DIR) / "README.md");
    const size_t section = readme.find("## Command line");
    ASSERT_NE(section, std::string::npos) << "README.md has no \"Command line\" section";
    // The section runs to the next heading of the same level or to the end of the file. Deeper
    // headings ("###") stay inside it, and a mention elsewhere in the README does not count.
    const size_t next = readme.find("\n## ", section + 1);
    const std::string documented =
        readme.substr(section, next == std::string::npos ? std::string::npos : next - section);
    for (const auto& [option, placeholder] : options) {
        SCOPED_TRACE(option);
        std::vector<std::string> args = {option};
        // The parser checks the form of a size, so that placeholder needs a real one; the others
        // accept any word. A new option with a stricter value needs its own branch here.
        if (placeholder == "WxH")
            args.push_back("600x900");
        else if (!placeholder.empty())
            args.push_back("value");
        std::string error;
        EXPECT_TRUE(ParseCommandLine(args, error).has_value()) << error;
        // Only the opening backtick is part of the search, so the placeholder may follow within
        // the same code span.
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
        // Each run has its own screenshot folder, so the second cannot pass on a picture left by
        // the first.
        const fs::path shots = root / ("shots" + std::to_string(run));
        // Both variables are set for this command alone. TMPDIR leads to a folder that starts
        // empty, so anything the demo leaves behind shows up in the is_empty check.
        const std::string command = "XDG_DATA_HOME='" + (root / "home").string() + "' TMPDIR='" +
                                    (root / "tmp").string() + "' '" + SKIDLOT_BINARY +
                                    "' --headless --demo --screenshot-dir '" + shots.string() + "' >'" +
                                    (root / "log").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(root / "log");
        EXPECT_TRUE(fs::exists(shots / "13_collected.png"));
    }
    EXPECT_EQ(slurp(root / "home" / "skidlot" / "DB.db"), "the player's progress");
    EXPECT_TRUE(fs::is_empty(root / "tmp")) << "the demo's folder is removed";
    fs::remove_all(root);
}
