/*
 * Checks the two helpers that work on values in a scenario: Compare, which decides whether a
 * condition holds, and Format, which writes a value as text. Compare throws an Error when an
 * operator has no meaning for its operands, so false is kept for comparisons that make sense but
 * do not hold. Format also supplies the operands shown in failure messages.
 */
#include <gtest/gtest.h>

#include "app/ScenarioCompare.h"
#include "app/ScenarioWorld.h"

using namespace app::scenario;
using engine::Value;
using engine::ValueList;

namespace {

TEST(ScenarioCompare, Table) {
    struct Case {
        Value a;
        CompareOp op;
        Value b;
        bool holds;
    };
    const ValueList log = {Value("Loaded Panels"), Value("Kill 3")};
    // The two ~= rows bracket its tolerance: a difference of 0.0009 passes and one of 0.0011 does
    // not. Strings order by their characters, and a list of numbers contains a value that is equal
    // to one of its items.
    const Case cases[] = {
        {3, CompareOp::Eq, 3.0f, true},  // ints and decimals compare as numbers
        {0.1f, CompareOp::Eq, 0.1f, true},
        {0.1f, CompareOp::Eq, 0.1004f, false},  // == is exact on decimals
        {0.1f, CompareOp::Near, 0.1009f, true},
        {0.1f, CompareOp::Near, 0.1011f, false},
        {"a", CompareOp::Eq, "a", true},
        {"1", CompareOp::Eq, 1, false},  // no conversion between strings and numbers
        {true, CompareOp::Ne, false, true},
        {static_cast<engine::Object*>(nullptr), CompareOp::Eq,
         static_cast<engine::Object*>(nullptr), true},
        {2, CompareOp::Lt, 2.5f, true},
        {2, CompareOp::Le, 2, true},
        {3, CompareOp::Gt, 2, true},
        {2, CompareOp::Ge, 3, false},
        {"abc", CompareOp::Lt, "abd", true},
        {"Kill 3 of 10", CompareOp::Contains, "3 of", true},
        {log, CompareOp::Contains, "Kill", true},  // a list of lines: any line holding it
        {log, CompareOp::Contains, "Dead", false},
        {ValueList{Value(1), Value(2)}, CompareOp::Contains, 2, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(Compare(c.a, c.op, c.b), c.holds) << "case " << i << ": " << Format(c.a) << " "
                                                    << CompareOpText(c.op) << " " << Format(c.b);
    }
}

TEST(ScenarioCompare, ComparisonsThatMeanNothingAreErrors) {
    const std::tuple<Value, CompareOp, Value, const char*> cases[] = {
        {true, CompareOp::Lt, false, "< can only order numbers or strings, not true and false"},
        {"a", CompareOp::Near, 1, "~= compares numbers, not \"a\" and 1"},
        {3, CompareOp::Contains, 3, "contains needs a string or a list on its left"},
    };
    for (auto& [a, op, b, message] : cases) {
        try {
            Compare(a, op, b);
            // Reached only when Compare returns instead of throwing, which would let a meaningless
            // comparison pass as a plain true or false.
            ADD_FAILURE() << message;
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            // Nothing was missing here: both values were present and only the comparison was
            // wrong, so the flag must stay off.
            EXPECT_FALSE(e.missing);
        }
    }
}

TEST(ScenarioFormat, ValuesReadAsTheyAreWritten) {
    // A list this long is shortened to its first four and last four items, so 20 items leave 12 to
    // be counted in the middle.
    ValueList many;
    for (int i = 0; i < 20; ++i) many.emplace_back(i);
    // A whole decimal keeps its ".0", so 2.0 can be told from the integer 2, and strings get their
    // quotes and backslashes escaped.
    const std::pair<Value, const char*> cases[] = {
        {Value(), "null"},
        {true, "true"},
        {-3, "-3"},
        {2.0f, "2.0"},
        {0.25f, "0.25"},
        {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
        {engine::Vector3(1, 2.5f, -3), "(1.0, 2.5, -3.0)"},
        {static_cast<engine::Object*>(nullptr), "null"},
        {ValueList{Value(1), Value("a")}, "[1, \"a\"]"},
        {many, "[0, 1, 2, 3, ... 12 more ..., 16, 17, 18, 19]"},
    };
    for (auto& [value, text] : cases) EXPECT_EQ(Format(value), text);
}

}  // namespace
