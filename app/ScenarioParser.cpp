/*
 * Turns scenario text into a list of commands by recursive descent, one line at a time. Parse cuts
 * the source into lines, skips blank ones and gives each of the others to a new LineParser, which
 * lexes the whole line first and then walks the tokens with Peek and Take. ParseCommand picks the
 * verb, Arguments reads what that verb takes, and Expression, Term and NameStep call each other
 * for nested expressions. The readers throw Error at the first token that does not fit; Parse
 * catches it, records the line number and stops there. ParseExpression uses the same parser and
 * lets the Error through to its caller.
 */
#include "app/ScenarioParser.h"

#include <fmt/format.h>

#include <cctype>
#include <map>

#include "app/ScenarioLexer.h"
#include "app/ScenarioServices.h"

namespace app::scenario {

namespace {

// The lexer gives contains as an Ident and the other seven as Op, so ParseCondition looks up both
// kinds. CompareOpText reads the table backwards, which needs one spelling for each operator.
const std::map<std::string, CompareOp, std::less<>> kOps = {
    {"==", CompareOp::Eq},   {"!=", CompareOp::Ne},
    {"<", CompareOp::Lt},    {"<=", CompareOp::Le},
    {">", CompareOp::Gt},    {">=", CompareOp::Ge},
    {"~=", CompareOp::Near}, {"contains", CompareOp::Contains}};

const std::map<std::string, Verb, std::less<>> kVerbs = {
    {"store", Verb::Store},     {"seed", Verb::Seed},     {"fps", Verb::Fps},
    {"set", Verb::Set},         {"start", Verb::Start},   {"frames", Verb::Frames},
    {"seconds", Verb::Seconds}, {"until", Verb::Until},   {"call", Verb::Call},
    {"click", Verb::Click},     {"type", Verb::Type},     {"hold", Verb::Hold},
    {"release", Verb::Release}, {"press", Verb::Press},   {"axis", Verb::Axis},
    {"key", Verb::Key},         {"expect", Verb::Expect}, {"print", Verb::Print},
    {"dump", Verb::Dump},       {"restart", Verb::Restart}};

// Reads the tokens of one line; a part that is not what the command wants throws Error saying
// what it wanted there.
class LineParser {
public:
    explicit LineParser(std::string_view line) : line_(line), toks_(Lex(line)) {}

    Command ParseCommand() {
        Command c;
        std::string verb = Ident("a command");
        if (auto it = kVerbs.find(verb); it != kVerbs.end()) {
            c.verb = it->second;
            Arguments(c);
        } else if (IsServiceCommand(verb)) {
            c.verb = Verb::Service;
            c.name = verb;
            while (!AtEnd()) c.args.push_back(ServiceArg());
        } else {
            throw Error(fmt::format("unknown command '{}'", verb));
        }
        // Catches leftovers for all verbs at once, so Arguments can stop after what it needs:
        // frames 5 6 fails here at the 6.
        End();
        return c;
    }

    Expr ParseWholeExpression() {
        Expr e = Expression();
        End();
        return e;
    }

private:
    void Arguments(Command& c) {
        switch (c.verb) {
            case Verb::Store: {
                c.name = Ident("int, float or string");
                if (c.name != "int" && c.name != "float" && c.name != "string")
                    throw Error(fmt::format("store takes int, float or string, not '{}'", c.name));
                c.text = String("a key");
                // Only the chosen branch runs, so one token is read. Wrapping each branch in Value
                // gives them a common type and keeps the kind the runner will ask for: store float
                // "k" 3 holds the float 3, not the int.
                c.args.push_back(c.name == "string" ? engine::Value(String("a string value"))
                                 : c.name == "int"  ? engine::Value(Int("an integer value"))
                                                    : engine::Value(Number("a number value")));
                break;
            }
            case Verb::Seed:
                // Refusing a negative matters because the runner reads this text back with stoull,
                // which would wrap -1 to a huge seed.
                c.text = std::to_string(NonNegativeInt("a seed"));
                break;
            case Verb::Fps: {
                float fps = Number("frames per second");
                if (fps <= 0) throw Error("fps must be more than 0");
                c.args.push_back(fps);
                break;
            }
            case Verb::Set:
                c.target = Expression();
                // The last step must be a plain field with something before it: Foo.bar passes;
                // Foo alone, Foo.bar() and Foo.list[0] do not.
                if (c.target.literal || c.target.steps.size() < 2 || c.target.steps.back().call ||
                    c.target.steps.back().index)
                    throw Error(fmt::format("set needs Class.field or a path to a field, not {}",
                                            c.target.text));
                c.value = Expression();
                break;
            case Verb::Start:
            case Verb::Restart:
                // With no argument the text is left unset, which the runner reports as the first
                // scene. Any other kind of token is left for End to refuse.
                if (Peek().kind == Tok::String)
                    c.text = String("a scene");
                else if (Peek().kind == Tok::Int)
                    c.text = std::to_string(NonNegativeInt("a build index"));
                break;
            case Verb::Frames:
                c.count = NonNegativeInt("a number of frames");
                break;
            case Verb::Seconds:
                c.seconds = Seconds();
                break;
            case Verb::Until:
                c.condition = ParseCondition();
                if (Peek().kind == Tok::Ident && Peek().text == "max") {
                    Take();
                    c.seconds = Seconds();
                }
                break;
            case Verb::Call: {
                std::string type = Ident("Class.Operation");
                Punct(".");
                c.name = type + "." + Ident("an operation after the dot");
                if (!AtEnd()) c.args.push_back(Literal("the operation's argument"));
                break;
            }
            case Verb::Type:
                c.name = String("an object path");
                c.text = String("the text to type");
                break;
            case Verb::Hold:
                c.name = String("an action name");
                if (!AtEnd()) c.seconds = Seconds();
                break;
            case Verb::Axis:
                c.name = String("an axis name");
                // Number returns a float even for axis "x" 1, and the runner reads this argument
                // as a float without checking.
                c.args.push_back(Number("an axis value"));
                break;
            case Verb::Key:
                // Quotes let in keys whose names are not identifiers, such as one that starts with
                // a digit.
                c.name = Peek().kind == Tok::String ? String("a key") : Ident("a key name");
                break;
            case Verb::Click:
                c.name = String("an object path");
                break;
            case Verb::Release:
            case Verb::Press:
                c.name = String("an action name");
                break;
            case Verb::Expect:
                c.condition = ParseCondition();
                break;
            case Verb::Print:
                c.target = Expression();
                break;
            case Verb::Service:
            case Verb::Dump:
                break;
        }
    }

    Condition ParseCondition() {
        Condition c;
        c.left = Expression();
        const Token& t = Peek();
        auto it = (t.kind == Tok::Op || t.kind == Tok::Ident) ? kOps.find(t.text) : kOps.end();
        if (it == kOps.end())
            throw Error(fmt::format("expected an operator (== != < <= > >= ~= contains) after {}",
                                    c.left.text));
        Take();
        c.op = it->second;
        c.right = Expression();
        return c;
    }

    Expr Expression() {
        // Each nesting level is a stack frame here and in the evaluator, so a runaway line
        // must stop short of the stack's end.
        if (depth_ == kMaxDepth)
            throw Error(fmt::format("an expression nested more than {} deep", kMaxDepth));
        // A throw from Term skips the decrement; the parser is dropped with its line then, so the
        // count is not used again.
        ++depth_;
        Expr e = Term();
        --depth_;
        return e;
    }

    Expr Term() {
        Expr e;
        size_t begin = Peek().begin;
        const Token& t = Peek();
        if (t.kind == Tok::Int || t.kind == Tok::Float || t.kind == Tok::String) {
            e.literal = true;
            e.value = Take().value;
        } else if (t.kind == Tok::Ident && (t.text == "true" || t.text == "false")) {
            e.literal = true;
            e.value = Take().text == "true";
        } else if (t.kind == Tok::Ident && t.text == "null") {
            Take();
            e.literal = true;
            // Cast so that the Value is built from an object pointer; a bare nullptr has a type of
            // its own.
            e.value = static_cast<engine::Object*>(nullptr);
        } else {
            e.steps.push_back(NameStep("a value"));
            while (IsPunct(".") || IsPunct("[")) {
                if (Take().text == ".") {
                    e.steps.push_back(NameStep("a name after the dot"));
                } else {
                    Step s;
                    s.index = true;
                    s.args.push_back(Expression());
                    Punct("]");
                    e.steps.push_back(std::move(s));
                }
                // Each step's text grows to the path so far, so a message can tell how far it got:
                // Foo.list[2] gives Foo, then Foo.list, then Foo.list[2].
                e.steps.back().text = Text(begin);
            }
        }
        e.text = Text(begin);
        return e;
    }

    Step NameStep(const char* what) {
        Step s;
        size_t begin = Peek().begin;
        s.name = Ident(what);
        if (IsPunct("(")) {
            Take();
            s.call = true;
            // An empty list is allowed, a trailing comma is not: in f(a,) the comma is taken and
            // Expression then fails at the bracket. A missing bracket ends in an error too, since
            // the End token is neither a comma nor a value.
            while (!IsPunct(")")) {
                if (!s.args.empty()) Punct(",");
                s.args.push_back(Expression());
            }
            Take();
        }
        s.text = Text(begin);
        return s;
    }

    engine::Value Literal(const char* what) {
        Expr e = Expression();
        if (!e.literal)
            throw Error(
                fmt::format("expected {} (a number, string, true or false), got {}", what, e.text));
        return e.value;
    }

    // A bare word is passed as its own text, so ads close and ads "close" give the same argument.
    // true and false go on to Literal and become bools.
    engine::Value ServiceArg() {
        if (Peek().kind == Tok::Ident && Peek().text != "true" && Peek().text != "false")
            return Take().text;
        return Literal("an argument");
    }

    float Seconds() {
        float s = Number("a number of seconds");
        if (s < 0) throw Error("a time can't be negative");
        return s;
    }

    int NonNegativeInt(const char* what) {
        int n = Int(what);
        if (n < 0) throw Error(fmt::format("expected {}, not a negative number", what));
        return n;
    }

    int Int(const char* what) {
        if (Peek().kind != Tok::Int) Want(what);
        return *Take().value.as<int>();
    }

    float Number(const char* what) {
        if (Peek().kind != Tok::Int && Peek().kind != Tok::Float) Want(what);
        float f = 0;
        Take().value.ToFloat(f);
        return f;
    }

    std::string String(const char* what) {
        if (Peek().kind != Tok::String) Want(what, " in double quotes");
        return Take().text;
    }

    std::string Ident(const char* what) {
        if (Peek().kind != Tok::Ident) Want(what);
        return Take().text;
    }

    void Punct(const char* p) {
        if (!IsPunct(p)) Want(fmt::format("'{}'", p).c_str());
        Take();
    }

    // Does not return, so the callers can go straight on to Take. The quote comes from line_
    // rather than the token's text, so a string is shown with its quotes as typed.
    [[noreturn]] void Want(const char* what, const char* how = "") {
        const Token& t = Peek();
        if (t.kind == Tok::End)
            throw Error(fmt::format("expected {}{} at the end of the line", what, how));
        throw Error(fmt::format("expected {}{}, got '{}'", what, how,
                                line_.substr(t.begin, t.end - t.begin)));
    }

    void End() {
        if (!AtEnd())
            throw Error(fmt::format("unexpected '{}' after the command",
                                    line_.substr(Peek().begin, Peek().end - Peek().begin)));
    }

    // Runs to the end of the last token taken, so spacing inside is kept and what follows is left
    // out. At least one token must have been taken, or pos_ - 1 would wrap.
    std::string Text(size_t begin) const {
        return std::string(line_.substr(begin, toks_[pos_ - 1].end - begin));
    }
    bool IsPunct(const char* p) const { return Peek().kind == Tok::Punct && Peek().text == p; }
    bool AtEnd() const { return Peek().kind == Tok::End; }
    const Token& Peek() const { return toks_[pos_]; }
    // Stays on the final End token instead of moving past it, so Peek always has a token to
    // return.
    const Token& Take() { return toks_[pos_ < toks_.size() - 1 ? pos_++ : pos_]; }

    static constexpr int kMaxDepth = 64;

    std::string_view line_;
    std::vector<Token> toks_;
    size_t pos_ = 0;
    int depth_ = 0;
};

bool Blank(std::string_view line) {
    for (char c : line) {
        if (c == '#') return true;
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

const char* CompareOpText(CompareOp op) {
    for (auto& [text, o] : kOps)
        if (o == op) return text.c_str();
    return "?";
}

ParseResult Parse(std::string_view source, std::string file) {
    ParseResult result;
    result.script.file = std::move(file);
    int number = 0;
    size_t at = 0;
    // The loop also visits an empty last line, where substr still accepts at equal to the size; a
    // line without a newline then sets at to size + 1, which ends it. For the two lines a and b, 3
    // characters in all, at goes 0, 2, 4.
    while (at <= source.size()) {
        size_t nl = source.find('\n', at);
        std::string_view line = source.substr(at, nl == std::string_view::npos ? nl : nl - at);
        at = nl == std::string_view::npos ? source.size() + 1 : nl + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (Blank(line)) continue;
        try {
            Command c = LineParser(line).ParseCommand();
            c.line = number;
            result.script.commands.push_back(std::move(c));
        } catch (const Error& e) {
            // Commands already parsed stay in result.script, so callers must look at errorLine
            // before running it.
            result.errorLine = number;
            result.error = e.what();
            return result;
        }
    }
    return result;
}

Expr ParseExpression(std::string_view text) {
    return LineParser(text).ParseWholeExpression();
}

}  // namespace app::scenario
