/*
 * Turns the argument list into a CommandLine in one pass from left to right, and holds the help
 * text. ParseCommandLine starts at index 0, so the program's own name must already be stripped or
 * it is refused as an unknown option. The first bad argument ends the pass with a message in error
 * and no result, while an option given twice keeps its last value. Help and version just set
 * flags, so the arguments after them are still checked.
 */
#include "app/CommandLine.h"

#include <cstdlib>

namespace {
// The first strtol must stop exactly at the x and the second at the end of the text, so "540x960"
// gives 540 and 960 while "540 x960" and "540x960px" fail. Both sides must lie from 160 to 8192. w
// and h are written only on success.
bool parseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    const long wl = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + x) return false;
    const long hl = std::strtol(text.c_str() + x + 1, &end, 10);
    if (*end != '\0' || wl < 160 || hl < 160 || wl > 8192 || hl > 8192) return false;
    w = static_cast<int>(wl);
    h = static_cast<int>(hl);
    return true;
}
}  // namespace

std::string HelpText() {
    return "Usage: skidlot [OPTION]...\n"
           "An idle merge lot and a one-touch drift race.\n"
           "\n"
           "  --data-dir DIR     keep the player's files (game database, settings) in DIR\n"
           "                     (default: $XDG_DATA_HOME/skidlot or ~/.local/share/skidlot)\n"
           "  --assets-dir DIR   read the game's assets from DIR (default: found beside the "
           "program)\n"
           "  --headless         run without a window, stepping time at the fixed rate\n"
           "  --script FILE      run an automation script (see README), then quit;\n"
           "                     a failed check exits with status 1\n"
           "  --demo             play the built-in demo as a new player (in a folder of its\n"
           "                     own unless --data-dir is given) and write screenshots\n"
           "  --screenshot-dir DIR  where the demo writes its screenshots (default: "
           "./screenshots)\n"
           "  --size WxH         window size in pixels (default 540x960)\n"
           "  --help             show this help and exit\n"
           "  --version          show the version and exit\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop's own
        // step then passes it. With "--script a.txt", i goes from 0 to 1 and parsing resumes at 2.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--demo") {
            cl.demo = true;
        } else if (a == "--script") {
            if (!value(cl.scriptPath)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(cl.dataDir)) return std::nullopt;
        } else if (a == "--assets-dir") {
            if (!value(cl.assetsDir)) return std::nullopt;
        } else if (a == "--screenshot-dir") {
            if (!value(cl.screenshotDir)) return std::nullopt;
        } else if (a == "--size") {
            std::string size;
            if (!value(size)) return std::nullopt;
            if (!parseSize(size, cl.width, cl.height)) {
                error = "--size takes WIDTHxHEIGHT, e.g. 540x960";
                return std::nullopt;
            }
            // Set even when the size equals the default, because AppHost::Init loads the
            // remembered size unless this is true.
            cl.sizeGiven = true;
        } else {
            error = "unknown option: " + a;
            return std::nullopt;
        }
    }
    return cl;
}
