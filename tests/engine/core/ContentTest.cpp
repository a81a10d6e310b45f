/*
 * Writes or picks JSON scene files, loads them into a running engine and compares what comes out
 * with what the file says: objects, component fields, references, bindings and, for faulty input,
 * the exact log lines. The fixture first makes the component types, one asset, a generator and the
 * fixture build list known, since scene files refer to them by name. A test then starts a scene,
 * mostly through Load, which hands back the loader's error count, and looks objects up by path
 * with At and Get. The log sink and the asset store are reached through static calls, not through
 * the fixture's engine, so SetUp clears the one and checks the other before adding to it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/Binding.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;
namespace fs = std::filesystem;

enum class Shape { Box, Sphere, Capsule };
template <>
struct engine::EnumNames<Shape> {
    // Keep these in the order of the enumerators: a file may give a value as a name or as a
    // number, so "Capsule" and 2 have to mean the same shape. The error for an unknown name lists
    // them in this order too.
    static inline const std::vector<std::string> names = {"Box", "Sphere", "Capsule"};
};

namespace {

// Stands for an asset: an Object but no Behaviour, so a scene does not build it as a component but
// refers to it by its asset name.
struct Clip : Object {
    ENGINE_TYPE(Clip);
};
void Clip::Describe(TypeInfo<Clip>&) {}

// One field for each plain kind of value the loader reads, plus an enum and a list of enums. The
// defaults differ from the values the tests expect, so a field that was skipped shows up.
struct Gauge : Behaviour {
    ENGINE_TYPE(Gauge);
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vector2 size{0, 0};
    Vector3 offset{0, 0, 0};
    Color tint;
    Quaternion turn{1, 0, 0, 0};
    std::vector<int> steps;
    Shape shape = Shape::Box;
    std::vector<Shape> shapes;
};
// The strings are the keys a scene file uses and the names that error messages print, as in
// "Gauge.count"; renaming one breaks the JSON and the expected messages.
void Gauge::Describe(TypeInfo<Gauge>& t) {
    t.base<Behaviour>()
        .field("flag", &Gauge::flag)
        .field("count", &Gauge::count)
        .field("speed", &Gauge::speed)
        .field("label", &Gauge::label)
        .field("size", &Gauge::size)
        .field("offset", &Gauge::offset)
        .field("tint", &Gauge::tint)
        .field("turn", &Gauge::turn)
        .field("steps", &Gauge::steps)
        .field("shape", &Gauge::shape)
        .field("shapes", &Gauge::shapes);
}

// The target of bindings: Add covers a call without an argument and AddN one with a whole number,
// and total shows afterwards which calls arrived.
struct Counter : Behaviour {
    ENGINE_TYPE(Counter);
    int total = 0;
    void Add() { ++total; }
    void AddN(int n) { total += n; }
};
void Counter::Describe(TypeInfo<Counter>& t) {
    t.base<Behaviour>()
        .field("total", &Counter::total)
        .op("Add", &Counter::Add)
        .op("AddN", &Counter::AddN);
}

// One field for each way to refer to something: an object by path, a component of the object at a
// path, a list of objects, an asset, a template, and one or several bound calls.
struct Linker : Behaviour {
    ENGINE_TYPE(Linker);
    Ref<GameObject> target;
    Ref<Gauge> peer;
    std::vector<Ref<GameObject>> waypoints;
    Ref<Clip> clip;
    Ref<GameObject> spawn;
    Binding onClick;
    std::vector<Binding> onPress;
};
void Linker::Describe(TypeInfo<Linker>& t) {
    t.base<Behaviour>()
        .field("target", &Linker::target)
        .field("peer", &Linker::peer)
        .field("waypoints", &Linker::waypoints)
        .field("clip", &Linker::clip)
        .field("spawn", &Linker::spawn)
        .field("onClick", &Linker::onClick)
        .field("onPress", &Linker::onPress);
}

// The build list, scenes and templates of the tests lie below this folder. The line numbers in
// some expected messages are those of the template files here, so adding a line to one can break a
// test.
const fs::path kContent = fs::path(OUTPOST_TEST_DIR) / "engine/core/fixtures/content";

// "Row": params {"count": N} makes N cells one unit apart under the object.
void Row(content::GeneratorCall& call) {
    const content::Node* count = call.params.Find("count");
    // A count of the wrong type is reported at its own node; a missing one has no node, so the
    // error points at the params around it.
    if (!count || !count->Is(content::Node::Type::Int)) {
        call.Error(count ? *count : call.params, "count: expected a whole number");
        return;
    }
    for (int i = 0; i < count->integer; ++i) {
        // The cell is created under the object's transform, so its position is local to it: a
        // count of 3 gives Cell0, Cell1 and Cell2 at x = 0, 1 and 2, and a count of 0 gives none.
        GameObject* cell = GameObject::Create("Cell" + std::to_string(i), call.object.transform());
        cell->transform()->SetLocalPosition({float(i), 0, 0});
    }
}

fs::path WriteFile(const std::string& name, const std::string& text) {
    fs::path dir = fs::path(::testing::TempDir()) / "content-test";
    fs::create_directories(dir);
    fs::path file = dir / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a caller reads it. A file of the same name from an earlier run is overwritten.
    std::ofstream(file) << text;
    return file;
}

struct ContentTest : ::testing::Test {
    Engine engine;
    // Stays at -1 until the loader has run, so a test that expects 0 also proves that its file was
    // loaded at all.
    int loadErrors = -1;

    void SetUp() override {
        LogSink::Get().SetEcho(false);
        // Tests compare the whole log, so lines left by an earlier test would spoil the counts.
        LogSink::Get().Clear();
        // The results are dropped; the calls are there so that each type has been asked for before
        // a file names it as a string.
        TypeOf<Gauge>();
        TypeOf<Counter>();
        TypeOf<Linker>();
        TypeOf<Clip>();
        // The clip may still be there from an earlier test in the same process, so it is added
        // just once.
        if (!Assets::Find<Clip>("beep")) {
            auto clip = std::make_unique<Clip>();
            clip->name = "beep";
            Assets::Add(std::move(clip));
        }
        content::RegisterGenerator("Row", Row);
        engine.StartRun(1);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // half-registered build list.
        ASSERT_TRUE(content::RegisterBuild(kContent));
    }

    // Builds `file` as the running scene, the way a registered scene is built.
    int Load(const fs::path& file) {
        // The builder holds its own copy of the path but only a pointer to the fixture, so it must
        // not run once the test is over. It returns true whatever the error count, because a scene
        // with faults in it is still meant to start.
        SceneManager::Register("Loaded", 9, [this, file](Scene& s) {
            loadErrors = content::LoadSceneFile(file, s);
            return true;
        });
        // The builder has to run inside this call, as the count it stores is read on the next
        // line.
        engine.StartScene("Loaded");
        return loadErrors;
    }

    // A path from the scene's roots, active or not.
    GameObject* At(std::string_view path) {
        // Only the first slash matters here: "Canvas/PausePanel/Resume" looks for the root Canvas
        // and leaves "PausePanel/Resume" to Find.
        size_t slash = path.find('/');
        for (GameObject* root : engine.activeScene().GetRootGameObjects()) {
            if (root->name != path.substr(0, slash)) continue;
            // This must come before the substr below: npos + 1 wraps to 0, which would search for
            // the root's own name among its children.
            if (slash == path.npos) return root;
            Transform* t = root->transform()->Find(path.substr(slash + 1));
            // The first root with the right name decides; if the rest of the path is missing under
            // it, later roots of that name are not tried.
            return t ? t->gameObject() : nullptr;
        }
        return nullptr;
    }
    template <typename T>
    T* Get(std::string_view path) {
        // Null means either no such object or no such component, so one check in a test covers
        // both.
        GameObject* go = At(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
};

}  // namespace

TEST_F(ContentTest, SceneFromTheBuildListLoadsCleanlyAndWakes) {
    // Goes through the build list registered in SetUp, not through Load, so the list's entry for
    // the scene is tested as well.
    ASSERT_TRUE(engine.StartScene("Level"));
    EXPECT_EQ(LogSink::Get().Lines(), std::vector<std::string>{});
    ASSERT_NE(Get<Counter>("Controller"), nullptr);
    EXPECT_TRUE(Get<Counter>("Controller")->isActiveAndEnabled());
    ASSERT_NE(At("Canvas/PausePanel"), nullptr);
    EXPECT_FALSE(At("Canvas/PausePanel")->activeSelf());
    // The button sits under an inactive panel, yet it is found, and its own enabled flag is read
    // apart from the panel's state.
    EXPECT_FALSE(Get<Gauge>("Canvas/PausePanel/Resume")->enabled());
}

TEST_F(ContentTest, EveryPlainKindReadsItsValue) {
    ASSERT_EQ(Load(kContent / "scenes/level.json"), 0);
    Gauge* gauge = Get<Gauge>("Controller");
    ASSERT_NE(gauge, nullptr);
    // The tint's 128 / 255 is about 0.502, the nearest an eight-bit channel comes to a half.
    const struct {
        const char* field;
        Value expected;
    } cases[] = {
        {"flag", true},
        {"count", 7},
        {"speed", 3.0f},
        {"label", "kills"},
        {"size", Vector2(4, 5)},
        {"offset", Vector3(1.5f, -2, 0.25f)},
        {"tint", Color{1, 128 / 255.0f, 0, 128 / 255.0f}},
        {"turn", Euler(Vector3(0, 0, 90))},
        {"steps", ValueList{1, 2, 3}},
    };
    for (const auto& c : cases) {
        // Reads through the described field, not the member, so a name tied to the wrong member in
        // Describe fails here too.
        Value got = TypeOf<Gauge>().FindField(c.field)->get(gauge);
        EXPECT_TRUE(got == c.expected) << c.field << " is " << ToString(got);
    }
    GameObject* controller = At("Controller");
    EXPECT_EQ(controller->tag, "GameController");
    EXPECT_EQ(controller->layer(), 5);
    EXPECT_EQ(controller->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(controller->transform()->localRotation(), Euler(Vector3(0, 90, 0)));
    EXPECT_EQ(controller->transform()->localScale(), Vector3(2, 2, 2));
    // The extra parentheses keep the preprocessor from taking the commas inside the braces as
    // separators of macro arguments.
    EXPECT_EQ(Get<Gauge>("Canvas/PausePanel/Resume")->tint, (Color{0, 1, 0, 1}));
}

TEST_F(ContentTest, EnumFieldsReadTheirValueNamesAndNumbers) {
    // The list mixes a name and a number on purpose: "Sphere" and 0 must come out as Sphere and
    // Box.
    fs::path file = WriteFile("enums.json", R"({"objects": [{"name": "A", "components": [
        {"type": "Gauge", "shape": "Capsule", "shapes": ["Sphere", 0]}]}]})");
    ASSERT_EQ(Load(file), 0);
    Gauge* gauge = Get<Gauge>("A");
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->shape, Shape::Capsule);
    EXPECT_EQ(gauge->shapes, (std::vector<Shape>{Shape::Sphere, Shape::Box}));
}

TEST_F(ContentTest, ReferencesResolveForwardToObjectsComponentsAssetsAndTemplates) {
    ASSERT_EQ(Load(kContent / "scenes/level.json"), 0);
    Linker* linker = Get<Linker>("Controller");
    ASSERT_NE(linker, nullptr);
    EXPECT_EQ(linker->target.get(), At("Canvas/PausePanel"));
    EXPECT_EQ(linker->peer.get(), Get<Gauge>("Canvas/PausePanel/Resume"));
    ASSERT_EQ(linker->waypoints.size(), 3u);
    EXPECT_EQ(linker->waypoints[0].get(), At("Canvas"));
    EXPECT_EQ(linker->waypoints[1].get(), At("Controller"));
    // An entry without an object keeps its place as null, so the list still has three items and
    // the indexes of the others hold.
    EXPECT_EQ(linker->waypoints[2].get(), nullptr);
    EXPECT_EQ(linker->clip.get(), Assets::Find<Clip>("beep"));
    ASSERT_NE(linker->spawn.get(), nullptr);
    // The field holds the template itself, the same object the lookup returns, and not a copy
    // placed in the scene.
    EXPECT_EQ(linker->spawn.get(), content::Template("Enemy1"));
    EXPECT_TRUE(linker->spawn->isAsset());
}

TEST_F(ContentTest, BindingsCallTheBoundOperationWithTheirArgument) {
    ASSERT_EQ(Load(kContent / "scenes/level.json"), 0);
    Linker* linker = Get<Linker>("Controller");
    EXPECT_EQ(linker->onClick.call, "Counter.AddN");
    EXPECT_TRUE(linker->onClick.Fire());
    ASSERT_EQ(linker->onPress.size(), 1u);
    EXPECT_TRUE(linker->onPress[0].Fire());
    // The sum of both calls, so a binding that lost its argument or reached another Counter shows
    // here.
    EXPECT_EQ(Get<Counter>("Controller")->total, 4);
}

TEST_F(ContentTest, TemplateInstanceTakesOverridesAndPointsIntoItself) {
    ASSERT_EQ(Load(kContent / "scenes/level.json"), 0);
    GameObject* enemy = At("Enemy (1)");
    GameObject* gun = At("Enemy (1)/Gun");
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(enemy->tag, "Flesh");
    EXPECT_EQ(enemy->layer(), 13);
    EXPECT_EQ(enemy->transform()->localPosition(), Vector3(10, 0, 0));
    ASSERT_EQ(enemy->GetComponents<Gauge>().size(), 1u);  // overridden, not added
    // Count and label are both read from the single Gauge, so an override must change the fields
    // it names and leave the rest of the component alone.
    EXPECT_EQ(Get<Gauge>("Enemy (1)")->count, 99);
    EXPECT_EQ(Get<Gauge>("Enemy (1)")->label, "enemy");
    EXPECT_NE(Get<Counter>("Enemy (1)"), nullptr);
    EXPECT_EQ(gun->transform()->localPosition(), Vector3(0, 1, 0.5f));
    EXPECT_EQ(Get<Gauge>("Enemy (1)/Gun")->label, "gun");
    Linker* linker = Get<Linker>("Enemy (1)");
    // Compared by address with the gun in the scene: a reference inside a template must lead to
    // the instance's own child, not to the template's.
    EXPECT_EQ(linker->target.get(), gun);
    EXPECT_EQ(linker->peer.get(), gun->GetComponent<Gauge>());
    ASSERT_EQ(linker->waypoints.size(), 2u);
    EXPECT_EQ(linker->waypoints[0].get(), enemy);
}

TEST_F(ContentTest, TemplateReferenceInstantiatesWithInternalRefsRemapped) {
    ASSERT_EQ(Load(kContent / "scenes/level.json"), 0);
    GameObject* spawn = Get<Linker>("Controller")->spawn.get();
    ASSERT_NE(spawn, nullptr);
    // Here the copy is made by the engine at run time and not by the loader, and the references
    // inside it must again lead to its own Gun.
    GameObject* copy = Object::Instantiate(spawn, Vector3(0, 0, 5), Quaternion(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    Transform* gun = copy->transform()->Find("Gun");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(copy->GetComponent<Linker>()->target.get(), gun->gameObject());
    EXPECT_EQ(copy->GetComponent<Linker>()->peer.get(), gun->gameObject()->GetComponent<Gauge>());
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(content::Template("Enemy9"), nullptr);
}

TEST_F(ContentTest, GeneratorBuildsUnderItsObject) {
    ASSERT_EQ(Load(kContent / "scenes/level.json"), 0);
    GameObject* grid = At("Grid");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->transform()->childCount(), 3);
    EXPECT_EQ(grid->transform()->GetChild(2)->gameObject()->name, "Cell2");
    EXPECT_EQ(grid->transform()->GetChild(2)->localPosition(), Vector3(2, 0, 0));
}

// Each case is the first object of a scene (starting at line 2) followed by a good one, which
// must load whatever went wrong before it.
TEST_F(ContentTest, MalformedInputIsReportedAtItsLineAndTheRestLoads) {
    const struct {
        const char* name;
        const char* object;
        const char* message;  // what follows "FILE:"
    } cases[] = {
        {"bad_json", R"({"name": "A",, })",
         "2: invalid JSON: syntax error while parsing object key"},
        {"unknown_component", R"({"name": "A", "components": [{"type": "Nope"}]})",
         "2: object 'A': unknown component type 'Nope'"},
        {"unknown_field", R"({"name": "A", "components": [{"type": "Gauge", "cuont": 1}]})",
         "2: Gauge.cuont: unknown field"},
        {"wrong_kind",
         "{\"name\": \"A\",\n  \"components\": [\n    {\"type\": \"Gauge\", \"count\": \"five\"}]}",
         "4: Gauge.count: expected a whole number, got \"five\""},
        {"unknown_enum_name",
         R"({"name": "A", "components": [{"type": "Gauge", "shape": "Cube"}]})",
         "2: Gauge.shape: 'Cube' is not one of Box, Sphere, Capsule"},
        {"short_vector", R"({"name": "A", "position": [1, 2]})",
         "2: object 'A': position: expected [x, y, z], got an array of 2"},
        {"layer_range", "{\"name\": \"A\", \"layer\":\n  40\n}",
         "3: object 'A': layer: 40 is not in 0 to 31"},
        {"scale_past_the_world", R"({"name": "A", "scale": [0.6, 1e13, 0.45]})",
         "2: object 'A': scale: [0.6, 10000000000000, 0.45] is not in -100000 to 100000"},
        {"position_past_the_world", R"({"name": "A", "position": [0, 0, -3.4e38]})",
         "2: object 'A': position: [0, 0, -3.4e+38] is not in -100000 to 100000"},
        {"unknown_key", R"({"name": "A", "postion": [1, 2, 3]})",
         "2: object 'A': unknown key 'postion'"},
        {"bad_path", R"({"name": "A", "components": [{"type": "Linker", "target": "Canvas/Kil"}]})",
         "2: Linker.target: no object at path 'Canvas/Kil'"},
        {"no_such_component", R"({"name": "A", "components": [{"type": "Linker", "peer": "A"}]})",
         "2: Linker.peer: 'A' has no Gauge component"},
        {"unknown_template", R"({"template": "Enemy9", "name": "E"})",
         "2: object 'E': unknown template 'Enemy9'"},
        {"unknown_template_ref",
         R"({"name": "A", "components": [{"type": "Linker", "spawn": {"template": "Enemy9"}}]})",
         "2: Linker.spawn: unknown template 'Enemy9'"},
        {"bad_call",
         R"({"name": "A", "components": [{"type": "Linker",)"
         R"( "onClick": {"object": "A", "call": "Counter.Nope"}}]})",
         "2: Linker.onClick: type 'Counter' has no operation 'Nope'"},
        {"wrong_arg",
         R"({"name": "A", "components": [{"type": "Linker",)"
         R"( "onClick": {"object": "A", "call": "Counter.AddN", "arg": "x"}}]})",
         "2: Linker.onClick: argument of Counter.AddN: expected a whole number, got \"x\""},
        {"binding_target_lacks_type",
         R"({"name": "A", "components": [{"type": "Linker",)"
         R"( "onPress": [{"object": "Survivor", "call": "Counter.Add"}]}]})",
         "2: Linker.onPress: item 0: 'Survivor' has no Counter component"},
        {"unknown_generator", R"({"name": "G", "generator": "Maze"})",
         "2: object 'G': unknown generator 'Maze'"},
        {"generator_complains", R"({"name": "G", "generator": "Row", "params": {"count": "x"}})",
         "2: generator 'Row': count: expected a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the line of the previous case would still be there and the count of one
        // below would fail.
        LogSink::Get().Clear();
        fs::path file = WriteFile(std::string(c.name) + ".json",
                                  std::string("{\"objects\": [\n") + c.object +
                                      ",\n{\"name\": \"Survivor\", \"components\": [{\"type\": "
                                      "\"Gauge\", \"count\": 5}]}\n]}\n");
        EXPECT_EQ(Load(file), 1);
        const auto& lines = LogSink::Get().Lines();
        ASSERT_EQ(lines.size(), 1u);
        std::string expected = file.string() + ":" + c.message;
        // Only the start is compared, so a message may go on after the expected text, as the JSON
        // parser's own does.
        EXPECT_EQ(lines[0].substr(0, expected.size()), expected);
        // A syntax error spoils the whole file, so nothing is built from it; in the other cases
        // the fault stays with its object.
        if (std::string_view(c.name) != "bad_json") {
            ASSERT_NE(Get<Gauge>("Survivor"), nullptr);
            EXPECT_EQ(Get<Gauge>("Survivor")->count, 5);
        }
    }
}

TEST_F(ContentTest, BrokenAndSelfContainingTemplatesAreReportedInTheirOwnFiles) {
    fs::path scene = WriteFile("bad_templates.json", R"({"objects": [
        {"template": "Broken", "name": "B"},
        {"template": "Loop"},
        {"name": "Survivor"}
    ]})");
    EXPECT_EQ(Load(scene), 3);
    const auto& lines = LogSink::Get().Lines();
    ASSERT_EQ(lines.size(), 3u);
    std::string broken = (kContent / "templates/Broken.json").string() + ":4: invalid JSON:";
    EXPECT_EQ(lines[0].substr(0, broken.size()), broken);
    EXPECT_EQ(lines[1], scene.string() + ":2: object 'B': unreadable template 'Broken'");
    // The loop is reported where the template names itself, inside its own file, and the scene's
    // line adds no message.
    EXPECT_EQ(lines[2], (kContent / "templates/Loop.json").string() +
                            ":4: object 'Loop': template 'Loop' contains itself");
    // The object is still made when its template cannot be read.
    EXPECT_NE(At("B"), nullptr);
    EXPECT_NE(At("Survivor"), nullptr);
}

TEST_F(ContentTest, BuildListReportsBadEntriesAndRegistersTheRest) {
    fs::path list = WriteFile("build.json", R"({"scenes": [
        {"name": "A", "index": 0},
        {"name": "B", "index": 1, "file": "scenes/b.json"}
    ]})");
    // One bad entry is enough for false, although the entries that can be used are registered all
    // the same.
    EXPECT_FALSE(content::RegisterBuild(list.parent_path()));
    const auto& lines = LogSink::Get().Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The 3 stands for the characters of ":2:", so the place is checked and the wording after it
    // left open.
    EXPECT_EQ(lines[0].substr(0, list.string().size() + 3), list.string() + ":2:");
    EXPECT_EQ(lines[1], list.string() + ":3: scene 'B': no file " +
                            (list.parent_path() / "scenes/b.json").string());
    // A names no file, so there is nothing to register; B names one that is missing, which is
    // reported but does not keep the scene out.
    EXPECT_FALSE(SceneManager::Exists("A"));
    ASSERT_TRUE(SceneManager::Exists("B"));
    engine.StartScene("B");  // the missing file is logged again; nothing else happens
    // The variable refers to the sink's own list, so it has grown by the line logged since it was
    // taken.
    EXPECT_EQ(lines.size(), 3u);
}
