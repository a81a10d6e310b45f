#pragma once
// Turns the text of a scenario into commands. Parsing is done for the whole file before
// anything runs, so a typo on the last line costs no run.
#include <string>
#include <string_view>

#include "app/Scenario.h"

namespace app::scenario {

struct ParseResult {
    Script script;
    int errorLine = 0;  // 0: the whole file parsed
    std::string error;
};

ParseResult Parse(std::string_view source, std::string file);

// One expression on its own (a test, a tool); throws Error when it is not one.
Expr ParseExpression(std::string_view text);

}  // namespace app::scenario
