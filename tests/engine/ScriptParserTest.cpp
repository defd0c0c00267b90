/*
 * Feeds short scripts to ParseScript and checks the commands and errors it returns, without
 * running any command. Commands share a few general fields, so the tests also pin down which
 * argument lands where: seconds, count, text, label or a target. A bad line yields an error with
 * its line number and no command, while the good line before it is kept.
 */
#include <gtest/gtest.h>

#include "engine/automation/Script.h"

using namespace engine::automation;

TEST(ScriptParser, ParsesEveryCommandWithItsArguments) {
    // The text label is escaped twice, once for C++ and once for the script: the parser sees \"x\"
    // inside a quoted argument and must return plain quotes around x.
    const Script s = ParseScript(
        "# a comment\n"
        "\n"
        "wait 1.5\n"
        "tap MainRootCanvas/BtnBuy   # trailing comment\n"
        "drag ParkingCar1 ParkingCar2 0.5\n"
        "hold @540,1700 2\n"
        "expect text \"Canvas/Coin Label\" \"1.2K \\\"x\\\"\"\n"
        "video result 1\n"
        "clock +600\n"
        "seed 42\n"
        "autopilot on\n"
        "dump\n"
        "quit\n");
    // The message is evaluated only when the assertion fails, so errors[0] is not touched for a
    // script without errors.
    ASSERT_TRUE(s.ok()) << s.errors[0].message;
    ASSERT_EQ(s.commands.size(), 11u);
    EXPECT_EQ(s.commands[0].op, Op::Wait);
    EXPECT_DOUBLE_EQ(s.commands[0].seconds, 1.5);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[1].target.path, "MainRootCanvas/BtnBuy");
    EXPECT_EQ(s.commands[2].target2.path, "ParkingCar2");
    EXPECT_DOUBLE_EQ(s.commands[2].seconds, 0.5);
    ASSERT_TRUE(s.commands[3].target.point.has_value());
    EXPECT_FLOAT_EQ(s.commands[3].target.point->y, 1700.0f);
    EXPECT_EQ(s.commands[4].target.path, "Canvas/Coin Label");
    EXPECT_EQ(s.commands[4].text, "1.2K \"x\"");
    EXPECT_EQ(s.commands[5].text, "1");
    // The sign belongs to the value: a clock step is relative and may go backwards, as the
    // negative step in a later test shows.
    EXPECT_DOUBLE_EQ(s.commands[6].seconds, 600.0);
    EXPECT_EQ(s.commands[7].count, 42);
    EXPECT_EQ(s.commands[8].op, Op::AutopilotOn);
    EXPECT_FALSE(s.commands[9].hasTarget);
}

TEST(ScriptParser, ReportsEveryBadLineWithItsNumber) {
    struct Case {
        const char* line;
        // Only a part of the message is matched, so its wording can change around that part.
        const char* messagePart;
    } cases[] = {
        {"wait", "wrong number"},
        {"wait -1", "seconds"},
        {"wait abc", "seconds"},
        {"tap @12", "@X,Y"},
        {"video result 3", "video"},
        {"expect visible X", "expect"},
        {"expect text X", "wrong number"},
        {"fly away", "unknown command"},
        {"tap \"open", "unterminated"},
        {"seed -4", "seed"},
        {"expect active @1,2", "object"},
        {"frames 1e3", "frame count"},
        {"waitfor @1,2", "object"},
        {"waitfor X -3", "seconds"},
        {"draw 500", "draw"},
        {"stats", "wrong number"},
        // Numbers the runner cannot honour: a wait that would end at once, a clock step that
        // does not fit the clock.
        {"wait 1e308", "out of range"},
        {"hold X 1e20", "out of range"},
        {"clock +1e30", "out of range"},
        {"clock -4e9", "out of range"},
        {"autopilot human", "wrong number"},
        {"autopilot human -5", "autopilot human SD"},
        {"autopilot human 30 101", "autopilot human SD"},
        {"autopilot human 30 2.5", "autopilot human SD"},
        {"autopilot human 30 1 2", "wrong number"},
    };
    for (const Case& c : cases) {
        const Script s = ParseScript(std::string("wait 1\n") + c.line + "\n");
        ASSERT_EQ(s.errors.size(), 1u) << c.line;
        EXPECT_EQ(s.errors[0].line, 2) << c.line;
        EXPECT_NE(s.errors[0].message.find(c.messagePart), std::string::npos)
            << c.line << ": " << s.errors[0].message;
        EXPECT_EQ(s.commands.size(), 1u);
    }
}

TEST(ScriptParser, TheModelledPlayerTakesItsErrorAndItsMissedCorners) {
    const Script s = ParseScript("autopilot human 60\nautopilot human 12.5 3\nautopilot on\n");
    ASSERT_TRUE(s.ok()) << s.errors[0].message;
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[0].op, Op::AutopilotHuman);
    // The player's error travels in seconds and the missed corners in count. The corners are
    // optional and default to 0; they must be a whole number, since 2.5 is rejected in the table
    // of bad lines.
    EXPECT_DOUBLE_EQ(s.commands[0].seconds, 60.0);
    EXPECT_EQ(s.commands[0].count, 0);
    EXPECT_DOUBLE_EQ(s.commands[1].seconds, 12.5);
    EXPECT_EQ(s.commands[1].count, 3);
    EXPECT_EQ(s.commands[2].op, Op::AutopilotOn);
}

TEST(ScriptParser, LongPlayCommands) {
    const Script s = ParseScript(
        "waitfor Canvas/GameSuc 90\n"
        "waitfor BtnHome\n"
        "draw 30\n"
        "stats out/stats.csv round-3\n"
        "stats stats.csv\n"
        "frametimes out/frames.csv race-1\n");
    ASSERT_TRUE(s.ok()) << s.errors[0].message;
    ASSERT_EQ(s.commands.size(), 6u);
    EXPECT_EQ(s.commands[0].op, Op::WaitFor);
    EXPECT_EQ(s.commands[0].target.path, "Canvas/GameSuc");
    EXPECT_DOUBLE_EQ(s.commands[0].seconds, 90.0);
    EXPECT_DOUBLE_EQ(s.commands[1].seconds, 60.0) << "the longest wait defaults to a minute";
    EXPECT_EQ(s.commands[2].op, Op::Draw);
    EXPECT_EQ(s.commands[2].count, 30);
    EXPECT_EQ(s.commands[3].op, Op::Stats);
    EXPECT_EQ(s.commands[3].text, "out/stats.csv");
    EXPECT_EQ(s.commands[3].label, "round-3");
    // The label is optional, and leaving it out gives an empty string, not an error.
    EXPECT_EQ(s.commands[4].label, "");
    EXPECT_EQ(s.commands[5].op, Op::FrameTimes);
    EXPECT_EQ(s.commands[5].text, "out/frames.csv");
    EXPECT_EQ(s.commands[5].label, "race-1");
}

TEST(ScriptParser, AcceptsAByteOrderMarkAndTheLongestHonouredNumbers) {
    // A hex escape in C++ takes in every hex digit that follows. The w of wait ends \xBF, but a
    // command starting with a letter from a to f, such as clock, would need the literal split
    // after the mark.
    const Script s = ParseScript("\xEF\xBB\xBFwait 2678400\nclock -3153600000\nclock +86400\n");
    ASSERT_TRUE(s.ok()) << s.errors[0].message;
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[0].op, Op::Wait);
    EXPECT_DOUBLE_EQ(s.commands[0].seconds, 2678400.0);
    // This step back is still accepted, while -4e9 in the table of bad lines is out of range, so a
    // change to the limit has to stay between the two.
    EXPECT_DOUBLE_EQ(s.commands[1].seconds, -3153600000.0);
    // The mark only counts at the start of the file.
    EXPECT_FALSE(ParseScript("wait 1\n\xEF\xBB\xBFwait 1\n").ok());
}
