/*
 * Carries out a parsed scenario against a Program and turns the outcome into an exit code.
 * RunScenarioFile reads and parses the file, sets up the Program and hands both to a Runner, whose
 * Run feeds the commands one by one to Execute. Commands that need a running game start it on
 * first use through EnsureStarted; store, seed, fps and set can come before that. Frames are run
 * only from RunFrames and Until, one Frame call at a time. A condition that does not hold is
 * thrown as Failed and gives 1, while an Error gives 2.
 */
#include "app/ScenarioRunner.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ScenarioDump.h"
#include "app/ScenarioParser.h"
#include "app/ScenarioServices.h"
#include "app/ScenarioWorld.h"
#include "engine/input/Input.h"
#include "game/player/Bindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "game/settings/Applied.h"

namespace app::scenario {

using engine::Input;
using engine::Value;

namespace {

// Both controls refuse a press the same way: hidden, disabled or not interactable.
template <typename Control>
bool TryPress(engine::GameObject* go, const std::string& path) {
    // False means only that there is no such control, so Click can try the next kind. A control
    // that is there but refuses throws instead.
    Control* control = go->GetComponent<Control>();
    if (!control) return false;
    std::string why;
    if (!control->IsPressable(&why) || !control->Press())
        throw Error(fmt::format("click \"{}\": the control is hidden or unpressable ({})", path,
                                why.empty() ? "it refused the press" : why));
    return true;
}

engine::GameObject* ObjectAt(const std::string& path) {
    engine::GameObject* go = FindPath(path);
    if (!go) throw Error(fmt::format("no object at \"{}\"", path));
    return go;
}

// Whether `arg` fits the operation, converted the way the operation reads it.
bool FitArgument(engine::Kind want, const Value& arg) {
    int i;
    float f;
    switch (want) {
        case engine::Kind::Int:
            return arg.ToInt(i);
        case engine::Kind::Float:
            return arg.ToFloat(f);
        case engine::Kind::String:
            return arg.as<std::string>() != nullptr;
        case engine::Kind::Bool:
            return arg.as<bool>() != nullptr;
        default:
            return false;
    }
}

}  // namespace

Runner::Runner(Program& program, const Script& script, std::ostream& out, std::ostream& err)
    : program_(program),
      script_(script),
      out_(out),
      err_(err),
      eval_(program.store()),
      fps_(1.0f / program.options().frameTime) {}

int Runner::Run() {
    for (const Command& c : script_.commands) {
        try {
            Execute(c);
        } catch (const Failed& f) {
            err_ << f.message << "\n";
            return 1;
        } catch (const Error& e) {
            err_ << fmt::format("{}:{}: error: {}\n", script_.file, c.line, e.what());
            return 2;
        }
    }
    return 0;
}

// The first switch holds the commands that do not start a run implicitly, and each of its cases
// returns. The rest fall through to the name checks, then EnsureStarted, then the second switch.
void Runner::Execute(const Command& c) {
    switch (c.verb) {
        case Verb::Store:
        case Verb::Seed:
        case Verb::Fps:
        case Verb::Start:
            Prepare(c);
            return;
        case Verb::Set:
            Set(c);
            return;
        case Verb::Restart:
            if (!program_.started()) throw Error("there is no run to restart yet; use start");
            if (!program_.Restart(c.text))
                throw Error(fmt::format("scene \"{}\" is not in the build or could not be built",
                                        c.text.empty() ? "(the first)" : c.text));
            return;
        case Verb::Expect: {
            Evaluator::Outcome o = Check(c.condition, false);
            if (!o.holds) Fail(c, o.actual);
            return;
        }
        case Verb::Print: {
            // Evaluated first, so that an error leaves no half-written line behind.
            const std::string value = Format(eval_.Eval(c.target));
            out_ << c.target.text << " = " << value << std::endl;
            return;
        }
        case Verb::Dump:
            out_ << Dump(program_.store()).dump(2) << std::endl;
            return;
        default:
            break;
    }
    // Checked before EnsureStarted, so a bad name is reported without starting a run for it.
    if (c.verb == Verb::Key && !Input::IsKeyName(c.name))
        throw Error(fmt::format("there is no key named '{}'", c.name));
    if (c.verb == Verb::Service && !FindCommand(c.name))
        throw Error(fmt::format("{} is not available yet", c.name));
    EnsureStarted();
    switch (c.verb) {
        case Verb::Frames:
            RunFrames(c.count);
            break;
        case Verb::Seconds:
            RunFrames(FramesFor(c.seconds));
            break;
        case Verb::Until:
            Until(c);
            break;
        case Verb::Call:
            Call(c);
            break;
        case Verb::Click:
            Click(c);
            break;
        case Verb::Type:
            Type(c);
            break;
        case Verb::Hold:
            Input::SetButton(c.name, true);
            // Negative means no time was given, as the parser refuses negative times; the button
            // then stays down until a release or another command lifts it.
            if (c.seconds < 0) break;
            RunFrames(FramesFor(c.seconds));
            Input::SetButton(c.name, false);
            break;
        case Verb::Release:
            Input::SetButton(c.name, false);
            break;
        case Verb::Press:
            Input::SetButton(c.name, true);
            // The one frame with the button down is what lets the game see it; without it both
            // changes would happen between frames.
            RunFrames(1);
            Input::SetButton(c.name, false);
            break;
        case Verb::Axis:
            Input::SetAxis(c.name, *c.args[0].as<float>());
            break;
        case Verb::Key: {
            // As the window does: the key, and the actions the player bound to it.
            const std::vector<std::string> actions = game::bindings::ActionsOf(c.name);
            Input::SetKey(c.name, true);
            for (const std::string& a : actions) Input::SetButton(a, true);
            RunFrames(1);
            // The list was read before the frame, so the same buttons come up again even if that
            // frame changed the bindings.
            Input::SetKey(c.name, false);
            for (const std::string& a : actions) Input::SetButton(a, false);
            break;
        }
        case Verb::Service:
            (*FindCommand(c.name))(c.args);
            break;
        default:
            break;
    }
}

void Runner::Prepare(const Command& c) {
    switch (c.verb) {
        case Verb::Store: {
            engine::Store& store = program_.store();
            if (c.name == "int") store.SetInt(c.text, *c.args[0].as<int>());
            if (c.name == "float") store.SetFloat(c.text, *c.args[0].as<float>());
            if (c.name == "string") store.SetString(c.text, *c.args[0].as<std::string>());
            return;
        }
        case Verb::Seed:
            if (program_.started()) throw Error("seed must come before start");
            program_.SetSeed(std::stoull(c.text));
            return;
        case Verb::Fps:
            fps_ = *c.args[0].as<float>();
            program_.SetFrameTime(1.0f / fps_);
            return;
        default:
            if (program_.started()) throw Error("the run has already started");
            StartRun(c.text);
    }
}

void Runner::Set(const Command& c) {
    Value value = eval_.Eval(c.value);
    if (program_.started()) {
        eval_.Assign(c.target, value);
        return;
    }
    if (!eval_.StaticOf(c.target))
        throw Error(
            fmt::format("before start only statics can be set, and {} is not one", c.target.text));
    // Checked now, kept for the run: starting the run puts every static back to its default.
    eval_.Assign(c.target, value);
    // Copies target and value because the program calls this later, after Set has returned; it
    // also uses this Runner, which must still exist then.
    program_.BeforeFirstScene([this, target = c.target, value] { eval_.Assign(target, value); });
}

void Runner::StartRun(const std::string& scene) {
    if (!program_.Start(scene))
        throw Error(fmt::format("scene \"{}\" is not in the build or could not be built",
                                scene.empty() ? "(the first)" : scene));
}

void Runner::EnsureStarted() {
    if (!program_.started()) StartRun("");
}

void Runner::RunFrames(int frames) {
    for (int i = 0; i < frames && !program_.ended(); ++i) {
        // Set anew for each frame, because a frame may change the cap that FrameSeconds reads. An
        // ended program stops the loop early without an error.
        program_.SetFrameTime(FrameSeconds());
        program_.Frame();
    }
}

// The headless clock's frame, held to the player's frame-rate cap as the window's would be.
float Runner::FrameSeconds() const {
    // The longer frame wins: with fps_ at 60 and a minimum of 0.05 s, max(0.0167, 0.05) gives
    // 0.05, so 20 frames a second.
    return std::max(1.0f / fps_, game::settings::MinFrameSeconds());
}

int Runner::FramesFor(float seconds) const {
    // Rounds to the nearest frame, since the float division may land just under a whole number. At
    // 0.02 s a frame, 0.5 s is 25 frames and 0.005 s is none.
    return int(std::lround(seconds / FrameSeconds()));
}

void Runner::Until(const Command& c) {
    int frames = FramesFor(c.seconds < 0 ? 60.0f : c.seconds);
    // Tests before each frame and once more after the last, so a condition that already holds
    // costs no frame: a limit of 3 means up to 4 checks and 3 frames.
    for (int i = 0;; ++i) {
        Evaluator::Outcome o = Check(c.condition, true);
        if (o.holds) return;
        if (i == frames || program_.ended()) Fail(c, o.actual);
        program_.Frame();
    }
}

Evaluator::Outcome Runner::Check(const Condition& condition, bool missingIsFalse) const {
    try {
        return eval_.Check(condition);
    } catch (const Error& e) {
        // Only Until asks for this: what it waits for may not exist yet, so missing counts as not
        // holding. The message, in angle brackets, stands in for the value if the wait runs out.
        if (!missingIsFalse || !e.missing) throw;
        return {false, fmt::format("<{}>", e.what())};
    }
}

void Runner::Call(const Command& c) {
    size_t dot = c.name.find('.');
    std::string typeName = c.name.substr(0, dot), opName = c.name.substr(dot + 1);
    const engine::TypeDesc* type = engine::TypeRegistry::Get().Find(typeName);
    if (!type) throw Error(fmt::format("unknown class '{}'", typeName));
    const engine::OpDesc* op = type->FindOp(opName);
    if (!op) throw Error(fmt::format("{} has no operation '{}'", typeName, opName));
    Value arg = c.args.empty() ? Value() : c.args[0];
    // The argument is checked before an instance is looked for, so a badly written call is
    // reported as such even when no object is active.
    if (op->arg == engine::Kind::None && !c.args.empty())
        throw Error(fmt::format("{} takes no argument", c.name));
    if (op->arg != engine::Kind::None && !FitArgument(op->arg, arg))
        throw Error(fmt::format("{} takes a {} argument{}", c.name, engine::KindName(op->arg),
                                c.args.empty() ? "" : ", not " + Format(arg)));
    engine::Component* instance = program_.engine().FindObjectOfType(*type);
    if (!instance) throw Error(fmt::format("no active {}", typeName));
    op->call(instance, arg);
}

void Runner::Click(const Command& c) {
    engine::GameObject* go = ObjectAt(c.name);
    // Button is tried first and a successful press ends the test, so an object with both has only
    // its Button pressed.
    if (!TryPress<engine::Button>(go, c.name) && !TryPress<engine::Toggle>(go, c.name))
        throw Error(fmt::format("\"{}\" has no Button or Toggle to click", c.name));
}

void Runner::Type(const Command& c) {
    engine::GameObject* go = ObjectAt(c.name);
    auto field = go->GetComponent<engine::InputField>();
    if (!field) throw Error(fmt::format("\"{}\" has no InputField to type in", c.name));
    std::string why;
    if (!field->IsPressable(&why) || !field->SubmitText(c.text))
        throw Error(fmt::format("type \"{}\": the field is hidden or unpressable ({})", c.name,
                                why.empty() ? "it refused the text" : why));
}

// Throws, so nothing after a call to it runs; Until relies on that to leave its loop.
void Runner::Fail(const Command& c, const std::string& actual) const {
    const Condition& k = c.condition;
    throw Failed{fmt::format("{}:{}: expected {} {} {}, got {}", script_.file, c.line, k.left.text,
                             CompareOpText(k.op), k.right.text, actual)};
}

int RunScenarioFile(const std::string& file, const ProgramOptions& options,
                    const std::optional<MissionChoice>& mission, std::ostream& out,
                    std::ostream& err, const std::function<void(Program&)>& prepare) {
    std::error_code ec;
    // On Linux a folder can be opened as a stream and then reads as nothing, which would pass for
    // an empty scenario. The error-code form returns false for a missing path, leaving that to the
    // open below.
    if (std::filesystem::is_directory(file, ec)) {
        err << fmt::format("outpost: the scenario {} is a folder, not a file\n", file);
        return 2;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << fmt::format("outpost: cannot read the scenario {}\n", file);
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Parsed before the Program is built, so a syntax error costs no setup.
    ParseResult parsed = Parse(text.str(), file);
    if (parsed.errorLine) {
        err << fmt::format("{}:{}: error: {}\n", file, parsed.errorLine, parsed.error);
        return 2;
    }
    Program program(options);
    std::string why;
    if (mission && !program.ChooseMission(*mission, &why)) {
        err << "outpost: " << why << "\n";
        return 2;
    }
    // Runs after the mission is chosen and before the first command, so the caller can still
    // change the program ahead of the run.
    if (prepare) prepare(program);
    return Runner(program, parsed.script, out, err).Run();
}

}  // namespace app::scenario
