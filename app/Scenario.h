#pragma once
// A scenario file as the runner sees it: one command per line, expressions as chains of names,
// calls and indexes. The language itself is described in app/ScenarioRunner.h.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace app::scenario {

struct Expr;

// One link of a chain: `name`, `name(args)` or `[index]` (then `index` holds the index).
struct Step {
    std::string name;
    bool call = false;
    bool index = false;
    std::vector<Expr> args;
    std::string text;  // the chain up to and including this step, as written, for messages
};

struct Expr {
    bool literal = false;
    engine::Value value;      // a literal's value
    std::vector<Step> steps;  // otherwise: the root first
    std::string text;         // as written
};

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge, Near, Contains };
const char* CompareOpText(CompareOp op);

struct Condition {
    Expr left;
    CompareOp op = CompareOp::Eq;
    Expr right;
};

enum class Verb {
    Store,
    Seed,
    Fps,
    Set,
    Start,
    Restart,
    Frames,
    Seconds,
    Until,
    Call,
    Click,
    Type,
    Hold,
    Release,
    Press,
    Axis,
    Key,
    Service,  // a command a later service registers (autoplay)
    Expect,
    Print,
    Dump,
};

struct Command {
    Verb verb = Verb::Dump;
    int line = 0;
    std::string name;  // store type, Class.Operation, object path, action, key, service
    std::string text;  // store key, typed text, start scene
    std::vector<engine::Value> args;  // literal arguments
    Expr target;                      // set: what is set; print: what is printed
    Expr value;                       // set: the new value
    Condition condition;              // expect, until
    float seconds = -1;               // seconds, until's max, hold's time; < 0: not given
    int count = 0;                    // frames
};

struct Script {
    std::string file;  // as given, for FILE:LINE messages
    std::vector<Command> commands;
};

// A problem that stops the run with exit 2. `missing` marks a thing that is not there now (no
// active instance, no object at a path, a null reference) but could appear as frames run, so
// `until` keeps waiting through it.
struct Error : std::runtime_error {
    explicit Error(const std::string& message, bool isMissing = false)
        : std::runtime_error(message), missing(isMissing) {}
    bool missing;
};

}  // namespace app::scenario
