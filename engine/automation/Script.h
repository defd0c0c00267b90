#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine::automation {

// What a script command points at: an object path "A/B/C", a bare object name (the first active
// object of that name), or a point "@X,Y" in the 1080 x 1920 layout.
struct Target {
    std::string path;                // empty for a point
    std::optional<glm::vec2> point;  // layout units, origin top-left, y down
    std::string ToString() const;
};

enum class Op {
    Wait,    // seconds: game time at the fixed step
    Frames,  // count
    Tap,     // target
    Press,   // target
    Release,
    Hold,   // target, seconds
    Drag,   // target, target2, seconds (default 0.3)
    Send,   // object name/path, method
    Clock,  // seconds added to the wall clock
    VideoAvailable,
    VideoUnavailable,
    VideoResult,  // status "0", "1" or "2"
    Seed,         // count
    AutopilotOn,
    AutopilotOff,
    AutopilotHuman,  // seconds: timing error's standard deviation in ms; count: corners missed, %
    Screenshot,      // file
    ExpectExists,
    ExpectActive,
    ExpectInactive,
    ExpectText,  // target, text
    ExpectFits,  // optional target: every active text below it lies inside its rectangle and the
                 // canvas
    Dump,        // optional target
    WaitFor,     // target, seconds (the longest wait, default 60)
    Draw,        // count: frames drawn per second of game time (0: headless screenshots only)
    Stats,       // file, optional label: appends a line of the live counters
    FrameTimes,  // file, optional label: appends the gaps between drawn frames since the last
    Quit
};

struct Command {
    Op op = Op::Quit;
    int line = 0;  // 1-based line in the script
    Target target;
    Target target2;
    double seconds = 0.0;
    long long count = 0;
    std::string text;   // method, file, video status or expected text
    std::string label;  // stats label
    bool hasTarget = false;
};

struct ParseError {
    int line = 0;
    std::string message;
};

struct Script {
    std::vector<Command> commands;
    std::vector<ParseError> errors;
    bool ok() const { return errors.empty(); }
};

// Parses a script: one command per line, '#' starts a comment (outside quotes), blank lines are
// skipped, words are split on white space and "double quotes" group words (\" and \\ inside).
// Every bad line is reported with its number; nothing is thrown.
Script ParseScript(const std::string& text);

// Splits one line into words (exposed for tests); false on an unterminated quote.
bool SplitWords(const std::string& line, std::vector<std::string>& words);

}  // namespace engine::automation
