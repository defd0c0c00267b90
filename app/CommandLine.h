#pragma once
#include <optional>
#include <string>
#include <vector>

// What the player or a test asked for on the command line.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool demo = false;
    std::string scriptPath;
    std::string dataDir;
    std::string assetsDir;
    std::string screenshotDir;  // where the demo writes its pictures
    int width = 540;
    int height = 960;
    bool sizeGiven = false;  // --size wins over the remembered window size
};

// Parses argv; on a bad option returns nothing and sets `error` to a message for the player.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

// The text of --help.
std::string HelpText();
