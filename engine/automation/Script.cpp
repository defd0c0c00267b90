/*
 * Turns the text of an automation script into a list of commands and a list of errors. ParseScript
 * takes the text line by line, has SplitWords cut the line into words, and lets the first word
 * choose a branch that fills in one Command. The branches chain their checks with &&, so the first
 * check that fails leaves its message in err and the later ones do not run. A line that fails adds
 * an error and no command, and parsing goes on, so one pass reports the bad lines together. The
 * good lines stay in commands even then, so a caller has to look at ok() before running them.
 */
#include "engine/automation/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine::automation {
namespace {

// The longest wait a script can ask for (31 days of game time), and the furthest the clock can
// be moved in one step (100 years): beyond them a number cannot be honoured, and a wait of
// 1e308 seconds would end at once instead of never.
constexpr double MAX_WAIT_SECONDS = 31.0 * 24 * 3600;
constexpr double MAX_CLOCK_SECONDS = 100.0 * 365 * 24 * 3600;

// The whole word must be a number: "1.5s" fails because strtod stops at the "s" and end does not
// reach the terminator. errno is cleared first because strtod sets it on a range error but does
// not reset it on success. "1e999" is refused through errno, while "inf" and "nan" parse well and
// are refused by isfinite. A leading sign is accepted, which lets "clock +3600" work.
bool parseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

// Base 10 is fixed, so "010" is ten and not eight. "1.5" stops at the point and fails, and a value
// too large for long long fails through errno.
bool parseInteger(const std::string& word, long long& out) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(word.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

bool parseTarget(const std::string& word, Target& out, std::string& error) {
    if (word.empty()) {
        error = "empty target";
        return false;
    }
    // The first character alone decides the form: anything that does not begin with @ is kept as a
    // path or name and is not checked further here.
    if (word[0] != '@') {
        out.path = word;
        return true;
    }
    // For "@540,960" the comma is at index 4, so x is the 3 characters from index 1 and y is the
    // rest after the comma. "@1,2,3" is refused because "2,3" is not a number.
    const size_t comma = word.find(',');
    double x = 0, y = 0;
    if (comma == std::string::npos || !parseNumber(word.substr(1, comma - 1), x) ||
        !parseNumber(word.substr(comma + 1), y)) {
        error = "a layout point is written @X,Y";
        return false;
    }
    out.point = glm::vec2(static_cast<float>(x), static_cast<float>(y));
    return true;
}

}  // namespace

std::string Target::ToString() const {
    if (point) {
        std::ostringstream s;
        s << "@" << point->x << "," << point->y;
        return s.str();
    }
    return path;
}

// inWord is kept apart from current so that a pair of quotes with nothing between them still
// counts as a word: expect text A "" gives four words, the last one empty. Quotes may also open in
// the middle of a word, so ab"c d"e is the single word abc de.
bool SplitWords(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::string current;
    bool inWord = false, inQuotes = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            // A backslash is an escape just before a quote or another backslash. Before other
            // characters it is kept as it stands, so "a\b" keeps its backslash.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                current += line[++i];
            } else if (c == '"') {
                inQuotes = false;
            } else {
                current += c;
            }
            continue;
        }
        // The comment sign also ends the line inside an unquoted word: a#b gives the word a. An
        // object name with # in it must be quoted.
        if (c == '#') break;
        if (c == '"') {
            inQuotes = true;
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            // The carriage return counts as white space, so a script saved with CRLF line ends
            // does not get it glued to its last word.
            if (inWord) words.push_back(current);
            current.clear();
            inWord = false;
        } else {
            current += c;
            inWord = true;
        }
    }
    // words may already hold the words before the open quote here, so a caller must not use them
    // after false.
    if (inQuotes) return false;
    if (inWord) words.push_back(current);
    return true;
}

Script ParseScript(const std::string& text) {
    Script script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    std::vector<std::string> w;
    while (std::getline(in, line)) {
        ++number;
        // A byte-order mark, as some editors save UTF-8, is not part of the first command.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        auto fail = [&](const std::string& message) { script.errors.push_back({number, message}); };
        if (!SplitWords(line, w)) {
            fail("unterminated quote");
            continue;
        }
        // Blank lines and lines with just a comment end up here. They were counted in number
        // already, so later errors still point at the right line.
        if (w.empty()) continue;
        Command c;
        c.line = number;
        const std::string& verb = w[0];
        const size_t n = w.size();
        std::string err;
        auto target = [&](size_t i, Target& t) {
            if (i >= n) {
                err = "missing target";
                return false;
            }
            c.hasTarget = true;
            return parseTarget(w[i], t, err);
        };
        // Fills c.seconds from word i. A default set by the branch before the call survives when
        // the optional word is absent, because the branch then skips this call.
        auto seconds = [&](size_t i) {
            if (i >= n || !parseNumber(w[i], c.seconds) || c.seconds < 0) {
                err = "expected a number of seconds (0 or more)";
                return false;
            }
            if (c.seconds > MAX_WAIT_SECONDS) {
                err = "seconds out of range: " + w[i] + " (at most 2678400, 31 days)";
                return false;
            }
            return true;
        };
        // lo and hi count the verb too, so "wait 2" has two words. This check has to stand first
        // in a chain: the ones after it read w[1] or w[2] directly and would run past the end of a
        // short line.
        auto arity = [&](size_t lo, size_t hi) {
            if (n < lo || n > hi) {
                err = "wrong number of words for \"" + verb + "\"";
                return false;
            }
            return true;
        };
        bool ok = false;
        if (verb == "wait") {
            c.op = Op::Wait;
            ok = arity(2, 2) && seconds(1);
        } else if (verb == "frames") {
            c.op = Op::Frames;
            ok = arity(2, 2) && parseInteger(w[1], c.count) && c.count >= 0;
            // An empty err means the word count was right and the value was wrong. Otherwise the
            // message from arity is kept.
            if (!ok && err.empty()) err = "expected a frame count";
        } else if (verb == "tap" || verb == "press") {
            c.op = verb == "tap" ? Op::Tap : Op::Press;
            ok = arity(2, 2) && target(1, c.target);
        } else if (verb == "release") {
            c.op = Op::Release;
            ok = arity(1, 1);
        } else if (verb == "hold") {
            c.op = Op::Hold;
            ok = arity(3, 3) && target(1, c.target) && seconds(2);
        } else if (verb == "drag") {
            c.op = Op::Drag;
            c.seconds = 0.3;
            ok = arity(3, 4) && target(1, c.target) && parseTarget(w[2], c.target2, err) &&
                 (n == 3 || seconds(3));
        } else if (verb == "send") {
            c.op = Op::Send;
            ok = arity(3, 3) && target(1, c.target);
            // This runs even when the checks above failed, so it needs its own test of the word
            // count.
            c.text = n > 2 ? w[2] : "";
        } else if (verb == "clock") {
            c.op = Op::Clock;
            ok = arity(2, 2) && parseNumber(w[1], c.seconds);
            if (!ok && err.empty()) err = "expected clock +SECONDS";
            // The limit is on the size of the step, as a negative number of seconds gets through
            // parseNumber as well.
            if (ok && std::fabs(c.seconds) > MAX_CLOCK_SECONDS) {
                ok = false;
                err =
                    "clock step out of range: " + w[1] + " (at most 3153600000 seconds, 100 years)";
            }
        } else if (verb == "video") {
            if (n == 2 && w[1] == "available") {
                c.op = Op::VideoAvailable;
                ok = true;
            } else if (n == 2 && w[1] == "unavailable") {
                c.op = Op::VideoUnavailable;
                ok = true;
            } else if (n == 3 && w[1] == "result" && (w[2] == "0" || w[2] == "1" || w[2] == "2")) {
                c.op = Op::VideoResult;
                c.text = w[2];
                ok = true;
            } else {
                err = "expected video available | unavailable | result 0|1|2";
            }
        } else if (verb == "seed") {
            c.op = Op::Seed;
            // The upper bound is the largest 32-bit unsigned value, so the seed can later be
            // narrowed to uint32_t without loss.
            ok = arity(2, 2) && parseInteger(w[1], c.count) && c.count >= 0 &&
                 c.count <= 0xFFFFFFFFLL;
            if (!ok && err.empty()) err = "expected a seed from 0 to 4294967295";
        } else if (verb == "autopilot" && n > 1 && w[1] == "human") {
            c.op = Op::AutopilotHuman;
            // Here c.seconds holds milliseconds. With no fourth word count stays 0, which passes
            // the range check, so "autopilot human 40" means an error of 40 ms and no missed
            // corners.
            ok = arity(3, 4) && parseNumber(w[2], c.seconds) && c.seconds >= 0 &&
                 c.seconds <= 10000 && (n < 4 || parseInteger(w[3], c.count)) && c.count >= 0 &&
                 c.count <= 100;
            if (!ok && err.empty())
                err = "expected autopilot human SD [MISS] (SD 0 to 10000 ms, MISS 0 to 100 %)";
        } else if (verb == "autopilot") {
            ok = arity(2, 2) && (w[1] == "on" || w[1] == "off");
            c.op = n > 1 && w[1] == "on" ? Op::AutopilotOn : Op::AutopilotOff;
            if (!ok && err.empty()) err = "expected autopilot on | off | human SD [MISS]";
        } else if (verb == "screenshot") {
            c.op = Op::Screenshot;
            ok = arity(2, 2);
            c.text = n > 1 ? w[1] : "";
        } else if (verb == "expect") {
            const std::string kind = n > 1 ? w[1] : "";
            if (kind == "exists" || kind == "active" || kind == "inactive") {
                c.op = kind == "exists"   ? Op::ExpectExists
                       : kind == "active" ? Op::ExpectActive
                                          : Op::ExpectInactive;
                ok = arity(3, 3) && target(2, c.target);
            } else if (kind == "text") {
                c.op = Op::ExpectText;
                ok = arity(4, 4) && target(2, c.target);
                c.text = n > 3 ? w[3] : "";
            } else if (kind == "fits") {
                c.op = Op::ExpectFits;
                ok = arity(2, 3) && (n == 2 || target(2, c.target));
            } else {
                err =
                    "expected expect exists|active|inactive TARGET, expect text TARGET \"TEXT\" or "
                    "expect fits [TARGET]";
            }
            // A point parses as a target like any other, so it has to be turned down afterwards:
            // "expect active @540,960" names no object whose state could be tested. With "expect
            // fits" alone the point is unset and this does nothing.
            if (ok && c.target.point) {
                ok = false;
                err = "expect needs an object, not a point";
            }
        } else if (verb == "dump") {
            c.op = Op::Dump;
            ok = arity(1, 2) && (n == 1 || target(1, c.target));
        } else if (verb == "waitfor") {
            c.op = Op::WaitFor;
            c.seconds = 60.0;
            ok = arity(2, 3) && target(1, c.target) && (n == 2 || seconds(2));
            if (ok && c.target.point) {
                ok = false;
                err = "waitfor needs an object, not a point";
            }
        } else if (verb == "draw") {
            c.op = Op::Draw;
            ok = arity(2, 2) && parseInteger(w[1], c.count) && c.count >= 0 && c.count <= 120;
            if (!ok && err.empty()) err = "expected draw FRAMES-PER-SECOND (0 to 120)";
        } else if (verb == "stats") {
            c.op = Op::Stats;
            ok = arity(2, 3);
            c.text = n > 1 ? w[1] : "";
            c.label = n > 2 ? w[2] : "";
        } else if (verb == "frametimes") {
            c.op = Op::FrameTimes;
            ok = arity(2, 3);
            c.text = n > 1 ? w[1] : "";
            c.label = n > 2 ? w[2] : "";
        } else if (verb == "quit") {
            c.op = Op::Quit;
            ok = arity(1, 1);
        } else {
            err = "unknown command \"" + verb + "\"";
        }
        if (ok) {
            script.commands.push_back(std::move(c));
        } else {
            // A branch that failed without a message of its own gets a general one, so an error is
            // not left blank.
            fail(err.empty() ? "bad arguments for \"" + verb + "\"" : err);
        }
    }
    return script;
}

}  // namespace engine::automation
