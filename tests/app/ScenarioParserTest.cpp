/*
 * Checks how scenario text becomes commands, without running any of them. Parse splits a script
 * into lines and gives one command for each line that holds one, or stops with a line number and a
 * message. A command keeps its verb, names, literal arguments and times in separate fields, and
 * conditions hold expressions broken into steps. An errorLine of 0 means success.
 */
#include <gtest/gtest.h>

#include "app/ScenarioParser.h"

using namespace app::scenario;

namespace {

// Parses a line that must give exactly one command. A failed check here does not stop the test, so
// an empty result yields a default Command instead of reading past the end of the list.
Command One(const std::string& line) {
    ParseResult r = Parse(line, "t.scn");
    EXPECT_EQ(r.errorLine, 0) << line << ": " << r.error;
    EXPECT_EQ(r.script.commands.size(), 1u) << line;
    return r.script.commands.empty() ? Command{} : r.script.commands[0];
}

TEST(ScenarioParser, CommandsAndTheirArguments) {
    struct Case {
        const char* line;
        Verb verb;
        const char* name;
        const char* text;
        // A time of -1 means that the line gave none, which is how an until without max or a hold
        // without a length can be told from one with a time.
        float seconds;
        int count;
    };
    // The same fields serve different verbs: store puts its type in name and its key in text,
    // while until puts its max in seconds. In the axis row the -1 is the unset time and not the
    // axis value. A scene number, as in "start 2", stays text, and a key name may be quoted or
    // bare.
    const Case cases[] = {
        {"store int \"cash\" 1000", Verb::Store, "int", "cash", -1, 0},
        {"seed 42", Verb::Seed, "", "42", -1, 0},
        {"start", Verb::Start, "", "", -1, 0},
        {"start \"Zovozer Izid\"", Verb::Start, "", "Zovozer Izid", -1, 0},
        {"start 2", Verb::Start, "", "2", -1, 0},
        {"frames 10", Verb::Frames, "", "", -1, 10},
        {"seconds 3.5", Verb::Seconds, "", "", 3.5f, 0},
        {"until quit == true max 60", Verb::Until, "", "", 60, 0},
        {"until quit == true", Verb::Until, "", "", -1, 0},
        {"call Vonk_MenuScript.Select_Level 3", Verb::Call, "Vonk_MenuScript.Select_Level", "", -1,
         0},
        {"click \"Canvas/PausePanel/Resume\"", Verb::Click, "Canvas/PausePanel/Resume", "", -1, 0},
        {"type \"Canvas/ProfileP/InputName\" \"Ann\"", Verb::Type, "Canvas/ProfileP/InputName",
         "Ann", -1, 0},
        {"hold \"Fire\" 0.5", Verb::Hold, "Fire", "", 0.5f, 0},
        {"hold \"Fire\"", Verb::Hold, "Fire", "", -1, 0},
        {"release \"Fire\"", Verb::Release, "Fire", "", -1, 0},
        {"press \"Reload\"", Verb::Press, "Reload", "", -1, 0},
        {"axis \"Joystick Move Y\" -1", Verb::Axis, "Joystick Move Y", "", -1, 0},
        {"key N", Verb::Key, "N", "", -1, 0},
        {"key \"F3\"", Verb::Key, "F3", "", -1, 0},
        {"autoplay on", Verb::Service, "autoplay", "", -1, 0},
        {"dump   # with a comment", Verb::Dump, "", "", -1, 0},
    };
    for (const Case& c : cases) {
        Command got = One(c.line);
        EXPECT_EQ(got.verb, c.verb) << c.line;
        EXPECT_EQ(got.name, c.name) << c.line;
        EXPECT_EQ(got.text, c.text) << c.line;
        EXPECT_EQ(got.seconds, c.seconds) << c.line;
        EXPECT_EQ(got.count, c.count) << c.line;
    }
}

TEST(ScenarioParser, LiteralArgumentsKeepTheirKinds) {
    EXPECT_EQ(One("store float \"Volume\" 1").args[0], engine::Value(1.0f));
    // The literal is written as an integer, but store float must hold it as a float; a non-null
    // pointer from as<float>() proves the kind.
    EXPECT_NE(One("store float \"Volume\" 1").args[0].as<float>(), nullptr);
    EXPECT_EQ(*One("call A.B -7").args[0].as<int>(), -7);
    EXPECT_EQ(*One("call A.B 0.25").args[0].as<float>(), 0.25f);
    EXPECT_EQ(*One("call A.B true").args[0].as<bool>(), true);
    EXPECT_EQ(*One("call A.B \"a \\\"b\\\" \\\\ c\"").args[0].as<std::string>(), "a \"b\" \\ c");
    EXPECT_EQ(*One("autoplay off").args[0].as<std::string>(), "off");
}

TEST(ScenarioParser, ExpressionsKeepTheirTextAsWritten) {
    // The spaces inside the brackets must survive in the text, while the doubled spaces around the
    // operator belong to neither side.
    Command c = One("expect object( \"A/B\" ).Text.text  contains  \"x\"");
    EXPECT_EQ(c.condition.left.text, "object( \"A/B\" ).Text.text");
    EXPECT_EQ(c.condition.op, CompareOp::Contains);
    EXPECT_EQ(c.condition.right.text, "\"x\"");
    // The steps are the object call, .Text and .text. The text of a step runs from the start of
    // the expression to the end of that step, so it names everything reached so far.
    ASSERT_EQ(c.condition.left.steps.size(), 3u);
    EXPECT_EQ(c.condition.left.steps[0].text, "object( \"A/B\" )");
    EXPECT_EQ(c.condition.left.steps[1].text, "object( \"A/B\" ).Text");

    Expr e = ParseExpression("Vonk_GameScript.Levels[2].child(0).active");
    // The five steps are Vonk_GameScript, Levels, [2], child(0) and active, so the index is step 2
    // and the call is step 3.
    ASSERT_EQ(e.steps.size(), 5u);
    EXPECT_TRUE(e.steps[2].index);
    EXPECT_TRUE(e.steps[3].call);
    EXPECT_EQ(e.steps[3].text, "Vonk_GameScript.Levels[2].child(0)");
}

TEST(ScenarioParser, EveryOperator) {
    const std::pair<const char*, CompareOp> ops[] = {
        {"==", CompareOp::Eq},   {"!=", CompareOp::Ne},
        {"<", CompareOp::Lt},    {"<=", CompareOp::Le},
        {">", CompareOp::Gt},    {">=", CompareOp::Ge},
        {"~=", CompareOp::Near}, {"contains", CompareOp::Contains}};
    for (auto& [text, op] : ops) {
        Command c = One(std::string("expect time.time ") + text + " 1");
        EXPECT_EQ(c.condition.op, op) << text;
        // CompareOpText must give back the spelling that was parsed, since messages print
        // operators through it.
        EXPECT_STREQ(CompareOpText(op), text);
    }
}

TEST(ScenarioParser, LineNumbersCountCommentsBlankLinesAndCarriageReturns) {
    ParseResult r = Parse("# header\r\n\r\nstart\r\n  # indented comment\nframes 2\n", "t.scn");
    ASSERT_EQ(r.errorLine, 0) << r.error;
    ASSERT_EQ(r.script.commands.size(), 2u);
    EXPECT_EQ(r.script.commands[0].line, 3);
    EXPECT_EQ(r.script.commands[1].line, 5);
    EXPECT_EQ(r.script.file, "t.scn");
}

TEST(ScenarioParser, BadLinesSayWhatIsWrong) {
    struct Case {
        const char* line;
        const char* error;
    };
    // The integer 99999999999 is above the 32-bit limit of 2147483647. The two long decimals fail
    // at opposite ends, one too large for a float and one too close to zero to be held as anything
    // but zero.
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"frames ten", "expected a number of frames, got 'ten'"},
        {"frames -1", "expected a number of frames, not a negative number"},
        {"frames 2.5", "expected a number of frames, got '2.5'"},
        {"frames", "expected a number of frames at the end of the line"},
        {"frames 2 3", "unexpected '3' after the command"},
        {"seconds -1", "a time can't be negative"},
        {"fps 0", "fps must be more than 0"},
        {"store bool \"k\" true", "store takes int, float or string, not 'bool'"},
        {"store int \"k\" 1.5", "expected an integer value, got '1.5'"},
        {"store int k 1", "expected a key in double quotes, got 'k'"},
        {"set 3 4", "set needs Class.field or a path to a field, not 3"},
        {"set scene 4", "set needs Class.field or a path to a field, not scene"},
        {"expect quit", "expected an operator (== != < <= > >= ~= contains) after quit"},
        {"expect quit = true", "unexpected character '='"},
        {"print \"open", "a string is not closed with \""},
        {"print \"a\\nb\"", "only \\\" and \\\\ may follow a backslash in a string"},
        {"print 12abc", "a number runs into a name"},
        {"print 99999999999", "99999999999 does not fit in an integer"},
        {"seconds 99999999999999999999999999999999999999999.5",
         "99999999999999999999999999999999999999999.5 does not fit in a decimal"},
        {"seconds 0.000000000000000000000000000000000000000000000001",
         "0.000000000000000000000000000000000000000000000001 does not fit in a decimal"},
        {"print a.(", "expected a name after the dot, got '('"},
        {"print a[1", "expected ']' at the end of the line"},
        {"call Vonk_MenuScript", "expected '.' at the end of the line"},
        {"call A.B C.d",
         "expected the operation's argument (a number, string, true or false), got C.d"},
        {"click Canvas", "expected an object path in double quotes, got 'Canvas'"},
        {"key 1", "expected a key name, got '1'"},
    };
    for (const Case& c : cases) {
        ParseResult r = Parse(std::string("start\n") + c.line + "\n", "t.scn");
        EXPECT_EQ(r.errorLine, 2) << c.line;
        EXPECT_EQ(r.error, c.error) << c.line;
    }
}

// Every nesting level is a stack frame, so a line nested far enough would overflow the stack.
TEST(ScenarioParser, NestingIsRefusedPastItsLimit) {
    // Builds a print line with the opening text repeated before a 1 and the closing text repeated
    // after it: depth 2 with "a[" and "]" gives "print a[a[1]]".
    const auto nested = [](int depth, const char* open, const char* close) {
        std::string line = "print ";
        for (int i = 0; i < depth; ++i) line += open;
        line += "1";
        for (int i = 0; i < depth; ++i) line += close;
        return line;
    };
    // A depth of 60 is inside the limit of 64 and must still parse. The far deeper lines must end
    // in an ordinary error, for brackets and calls alike.
    EXPECT_EQ(Parse(nested(60, "a[", "]"), "t.scn").errorLine, 0);
    for (const std::string& line : {nested(10000, "a[", "]"), nested(50000, "f(", ")")}) {
        ParseResult r = Parse(line, "t.scn");
        EXPECT_EQ(r.errorLine, 1);
        EXPECT_EQ(r.error, "an expression nested more than 64 deep");
    }
}

TEST(ScenarioParser, TheFirstBadLineStopsTheParse) {
    ParseResult r = Parse("frames 1\nframes x\nframes y\n", "t.scn");
    EXPECT_EQ(r.errorLine, 2);
    // The command before the bad line is kept, and the second bad line is never reported.
    EXPECT_EQ(r.script.commands.size(), 1u);
}

}  // namespace
