// Instantiate copies a whole tree with its components' described fields; references into the
// copied tree point at the copy, references out of it stay where they were.
#include "engine/core/Scene.h"
#include "tests/engine/core/CoreTest.h"

using namespace engine;
using namespace coretest;

namespace {

// Holds one field of each kind that a copy has to deal with: plain values, a string, lists, and
// references to an object, a transform and a component. Awake notes where the object stands at
// that moment, so a test can tell whether the copy was placed before it woke.
struct Loadout : Behaviour {
    ENGINE_TYPE(Loadout);
    int ammo = 0;
    float spread = 0;
    std::string gunName;
    Vector3 offset{0, 0, 0};
    std::vector<int> clips;
    Ref<GameObject> muzzle;
    Ref<GameObject> target;
    Ref<Transform> grip;
    Ref<Recorder> recorder;
    std::vector<Ref<GameObject>> parts;
    // Starts at a value that no test here places an object at, so a Loadout that never woke can't
    // pass for one that did.
    Vector3 awakePosition{-1, -1, -1};  // run-time state, not described
    void Awake() override { awakePosition = transform()->position(); }
};
void Loadout::Describe(TypeInfo<Loadout>& t) {
    t.base<Behaviour>()
        .field("ammo", &Loadout::ammo)
        .field("spread", &Loadout::spread)
        .field("gunName", &Loadout::gunName)
        .field("offset", &Loadout::offset)
        .field("clips", &Loadout::clips)
        .field("muzzle", &Loadout::muzzle)
        .field("target", &Loadout::target)
        .field("grip", &Loadout::grip)
        .field("recorder", &Loadout::recorder)
        .field("parts", &Loadout::parts);
}

// Template builds the source object that most of these tests copy; the expected journals and
// arrival counts below rest on its exact make-up of two Recorders and one Loadout.
class InstantiateTest : public EngineTest {
protected:
    // A template kept outside every scene: never awake, only copied.
    GameObject* Template(const std::string& name) {
        // Lasts until the function returns, so the components added below don't wake as they would
        // on a live object.
        Engine::BuildScope scope(engine);
        engine.SetBuildTarget(&engine.assets());
        // With the build target set, the new root goes to the engine's assets instead of the
        // active scene, which is why Find can't see it.
        GameObject* go = GameObject::Create(name);
        go->AddComponent<Recorder>();
        Loadout* l = go->AddComponent<Loadout>();
        GameObject* muzzle = GameObject::Create("Muzzle", go->transform());
        muzzle->AddComponent<Recorder>();
        l->muzzle = muzzle;
        // The target is set on the engine by hand, so it is cleared here, or objects a test
        // creates afterwards could land among the assets too.
        engine.SetBuildTarget(nullptr);
        return go;
    }
};

TEST_F(InstantiateTest, CopiesTheTreeAndRemapsInnerReferences) {
    // Stands outside the gun's tree, so references to it must come through the copy unchanged.
    GameObject* enemy = GameObject::Create("Enemy");
    GameObject* gun = GameObject::Create("Gun");
    gun->tag = "Weapon";
    gun->SetLayer(9);
    auto* l = gun->AddComponent<Loadout>();
    GameObject* muzzle = GameObject::Create("Muzzle", gun->transform());
    muzzle->transform()->SetLocalPosition({0, 0.1f, 0.5f});
    muzzle->SetActive(false);
    Recorder* muzzleRecorder = muzzle->AddComponent<Recorder>();
    l->ammo = 30;
    l->spread = 1.5f;
    l->gunName = "M4";
    l->offset = {1, 2, 3};
    l->clips = {30, 20};
    l->muzzle = muzzle;
    l->target = enemy;
    l->grip = muzzle->transform();
    l->recorder = muzzleRecorder;
    // One list mixes an inner and an outer reference, so each element must be resolved by itself:
    // the first becomes the copy's muzzle, the second stays the enemy.
    l->parts = {muzzle, enemy};
    l->SetEnabled(false);

    GameObject* copy = Object::Instantiate(gun);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, gun);
    EXPECT_EQ(copy->name, "Gun");
    EXPECT_EQ(copy->tag, "Weapon");
    EXPECT_EQ(copy->layer(), 9);
    ASSERT_EQ(copy->transform()->childCount(), 1);
    GameObject* copyMuzzle = copy->transform()->GetChild(0)->gameObject();
    EXPECT_NE(copyMuzzle, muzzle);
    EXPECT_FALSE(copyMuzzle->activeSelf());
    EXPECT_EQ(copyMuzzle->transform()->localPosition(), muzzle->transform()->localPosition());

    auto* cl = copy->GetComponent<Loadout>();
    ASSERT_NE(cl, nullptr);
    EXPECT_FALSE(cl->enabled());
    EXPECT_EQ(cl->ammo, 30);
    EXPECT_EQ(cl->spread, 1.5f);
    EXPECT_EQ(cl->gunName, "M4");
    EXPECT_EQ(cl->offset, Vector3(1, 2, 3));
    EXPECT_EQ(cl->clips, (std::vector<int>{30, 20}));
    EXPECT_EQ(cl->muzzle.get(), copyMuzzle);
    EXPECT_EQ(cl->grip.get(), copyMuzzle->transform());
    EXPECT_EQ(cl->recorder.get(), copyMuzzle->GetComponent<Recorder>());
    EXPECT_EQ(cl->target.get(), enemy);
    ASSERT_EQ(cl->parts.size(), 2u);
    EXPECT_EQ(cl->parts[0].get(), copyMuzzle);
    EXPECT_EQ(cl->parts[1].get(), enemy);
    EXPECT_EQ(l->muzzle.get(), muzzle) << "the original must keep its own references";
}

TEST_F(InstantiateTest, TemplateSleepsAndTheCopyWakesWithItsActiveParts) {
    GameObject* tpl = Template("Crate");
    // Switched off on the template, so the copy's Muzzle arrives inactive and its hooks must wait
    // for SetActive(true).
    tpl->transform()->GetChild(0)->gameObject()->SetActive(false);
    Frames(2);
    EXPECT_EQ(Take(), Journal{});
    EXPECT_EQ(GameObject::Find("Crate"), nullptr) << "templates are not part of the world";

    GameObject* copy = Object::Instantiate(tpl);
    // Take also empties the journal, so the check after the activation sees only Muzzle's hooks.
    EXPECT_EQ(Take(), (Journal{"Crate.Awake", "Crate.OnEnable"}));
    EXPECT_EQ(copy->scene(), &SceneManager::GetActiveScene());
    copy->transform()->GetChild(0)->gameObject()->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"Muzzle.Awake", "Muzzle.OnEnable"}));
}

TEST_F(InstantiateTest, PlacesTheCopyBeforeItWakes) {
    GameObject* tpl = Template("Crate");
    GameObject* copy = Object::Instantiate(tpl, {4, 5, 6}, Euler(0, 90, 0));
    ASSERT_NE(copy, nullptr);
    // Awake stored this position. Had the pose been set after waking, it would hold the template's
    // own position, the origin, instead.
    EXPECT_EQ(copy->GetComponent<Loadout>()->awakePosition, Vector3(4, 5, 6));
    EXPECT_LT(Angle(copy->transform()->rotation(), Euler(0, 90, 0)), 0.01f);
}

TEST_F(InstantiateTest, UnderAParentKeepsItsLocalPose) {
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetLocalPosition({10, 0, 0});
    GameObject* tpl = Template("Crate");
    tpl->transform()->SetLocalPosition({1, 0, 0});
    GameObject* copy = Object::Instantiate(tpl, holder->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), holder->transform());
    // The template's local x of 1 is read relative to the holder at 10, giving 11; keeping the
    // world pose instead would leave the copy at 1.
    EXPECT_EQ(copy->transform()->position(), Vector3(11, 0, 0));
}

// A scene that copies templates while it is built must not wake the copies before the scene
// is complete: their Awake may look for objects built after them.
TEST_F(InstantiateTest, CopiesMadeWhileASceneIsBuiltWakeWithTheScene) {
    GameObject* tpl = Template("Crate");
    engine.RegisterScene("Level", 0, [&](Scene&) {
        Object::Instantiate(tpl);
        // The quaternion's w comes first, so this is no rotation.
        Object::Instantiate(tpl, {1, 2, 3}, Quaternion(1, 0, 0, 0));
        // Marks the end of the build in the same journal as the hooks; a copy that woke early
        // would put its lines ahead of it.
        journal.push_back("built");
        return true;
    });
    ASSERT_TRUE(engine.StartScene("Level"));
    // Each copy wakes as a whole, root before child and Awake before OnEnable, before the next
    // copy begins. The Loadouts wake as well but write nothing to the journal.
    EXPECT_EQ(Take(),
              (Journal{"built", "Crate.Awake", "Crate.OnEnable", "Muzzle.Awake", "Muzzle.OnEnable",
                       "Crate.Awake", "Crate.OnEnable", "Muzzle.Awake", "Muzzle.OnEnable"}));
}

// A searcher by type may keep its finds while the type's arrivals stand still.
TEST_F(InstantiateTest, ArrivalsCountWhatComesIntoTheWorldByTypeAndItsBases) {
    const TypeDesc& recorder = TypeOf<Recorder>();
    // The counts are read first and compared as differences, so arrivals from earlier tests don't
    // matter.
    const uint64_t recorders = Engine::Arrivals(recorder);
    const uint64_t behaviours = Engine::Arrivals(TypeOf<Behaviour>());
    GameObject* tpl = Template("Crate");
    GameObject::Create("Plain")->AddComponent<Loadout>();
    EXPECT_EQ(Engine::Arrivals(recorder), recorders) << "a template and other types";
    Object::Instantiate(tpl);
    EXPECT_EQ(Engine::Arrivals(recorder), recorders + 2) << "the copy's two recorders";
    Make("Live");
    EXPECT_EQ(Engine::Arrivals(recorder), recorders + 3) << "one added to a live object";
    // Five Behaviours came in: Plain's Loadout, the copy's two Recorders and one Loadout, and
    // Live's Recorder. The template's own three add nothing.
    EXPECT_EQ(Engine::Arrivals(TypeOf<Behaviour>()), behaviours + 5) << "counted on the base too";
}

TEST_F(InstantiateTest, OfAMissingObjectLogsAndReturnsNull) {
    // Both the plain and the placed form must turn a null source into a null result, so callers
    // have to check what they get back.
    EXPECT_EQ(Object::Instantiate(nullptr), nullptr);
    EXPECT_EQ(Object::Instantiate(nullptr, Vector3(0, 0, 0), Quaternion(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(Logged("Instantiate: the object to copy is null"));
}

}  // namespace
