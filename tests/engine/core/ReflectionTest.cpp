// The one description each type gives of itself: fields, operations and statics found by name
// through the bases, values converted the way content and scenarios hand them over, statics
// reset for a new run, and authored references converted between objects and components.
#include "tests/engine/core/CoreTest.h"

using namespace engine;
using namespace coretest;

namespace {

// The initial values matter to the tests: a refused conversion must leave them in place, and the
// statics must return to theirs on a reset.
struct Weapon : Behaviour {
    ENGINE_TYPE(Weapon);
    static inline int shots = 0;
    static inline std::string lastName = "none";
    int ammo = 10;
    float fireRate = 0.1f;
    std::string weaponName = "Pistol";
    Ref<GameObject> holder;
    void Reload() { ammo = 10; }
    void AddAmmo(int n) { ammo += n; }
    void SetRate(float r) { fireRate = r; }
    void Rename(const std::string& n) { weaponName = n; }
};
// The argument kind of an operation and the kind of a field come from the C++ types of these
// members, so changing a member's type changes the conversions tested below.
void Weapon::Describe(TypeInfo<Weapon>& t) {
    t.base<Behaviour>()
        .field("ammo", &Weapon::ammo)
        .field("fireRate", &Weapon::fireRate)
        .field("weaponName", &Weapon::weaponName)
        .field("holder", &Weapon::holder)
        .op("Reload", &Weapon::Reload)
        .op("AddAmmo", &Weapon::AddAmmo)
        .op("SetRate", &Weapon::SetRate)
        .op("Rename", &Weapon::Rename)
        .stat("shots", &Weapon::shots)
        .stat("lastName", &Weapon::lastName);
}

// Describes only its own additions and names Weapon as its base, which is how lookups on it reach
// ammo or Reload. The empty Update is there to be detected as an overridden hook.
struct Rifle : Weapon {
    ENGINE_TYPE(Rifle);
    bool scoped = false;
    void Zoom() { scoped = !scoped; }
    void Update() override {}
};
void Rifle::Describe(TypeInfo<Rifle>& t) {
    t.base<Weapon>().field("scoped", &Rifle::scoped).op("Zoom", &Rifle::Zoom);
}

class ReflectionTest : public EngineTest {
protected:
    // Descriptors are compared by address throughout, which works because a type has one
    // descriptor and TypeOf returns a reference to it.
    const TypeDesc& rifle = TypeOf<Rifle>();
};

TEST_F(ReflectionTest, TypesAreFoundByNameAndKnowTheirBases) {
    EXPECT_EQ(TypeRegistry::Get().Find("Rifle"), &rifle);
    EXPECT_EQ(TypeRegistry::Get().Find("NoSuchType"), nullptr);
    EXPECT_TRUE(rifle.Is(TypeOf<Weapon>()));
    EXPECT_TRUE(rifle.Is(TypeOf<Behaviour>()));
    EXPECT_TRUE(rifle.Is(TypeOf<Component>()));
    // The relation goes one way: a Rifle is a Weapon, but a Weapon is not a Rifle.
    EXPECT_FALSE(TypeOf<Weapon>().Is(rifle));
    EXPECT_TRUE(rifle.isBehaviour);
    // Weapon overrides no callback and reports 0, while Rifle's empty Update is enough to set its
    // bit.
    EXPECT_EQ(rifle.hooks, unsigned(HookUpdate)) << "only the hooks the type overrides";
    EXPECT_EQ(TypeOf<Weapon>().hooks, 0u);
}

TEST_F(ReflectionTest, LookupsWalkUpThroughTheBases) {
    // "enabled" is described by neither Rifle nor Weapon, so finding it shows that the walk goes
    // beyond the direct base.
    for (const char* f : {"scoped", "ammo", "holder", "enabled"})
        EXPECT_NE(rifle.FindField(f), nullptr) << f;
    for (const char* o : {"Zoom", "Reload", "AddAmmo"}) EXPECT_NE(rifle.FindOp(o), nullptr) << o;
    EXPECT_NE(rifle.FindStat("shots"), nullptr);
    EXPECT_EQ(rifle.FindField("Ammo"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(rifle.FindOp("Fire"), nullptr);
    // Fields and statics are looked up separately, so a field's name finds no static.
    EXPECT_EQ(rifle.FindStat("ammo"), nullptr);
    EXPECT_EQ(TypeOf<Weapon>().FindField("scoped"), nullptr) << "a base does not see its derived";
}

TEST_F(ReflectionTest, DescribesTheKindOfEachField) {
    EXPECT_EQ(rifle.FindField("ammo")->type.kind, Kind::Int);
    EXPECT_EQ(rifle.FindField("fireRate")->type.kind, Kind::Float);
    EXPECT_EQ(rifle.FindField("weaponName")->type.kind, Kind::String);
    EXPECT_EQ(rifle.FindField("scoped")->type.kind, Kind::Bool);
    const FieldDesc* holder = rifle.FindField("holder");
    EXPECT_EQ(holder->type.kind, Kind::Ref);
    // The field keeps a function that yields the target's descriptor, so it is called here and the
    // addresses are compared.
    EXPECT_EQ(&holder->type.refType(), &TypeOf<GameObject>());
    EXPECT_EQ(rifle.FindOp("AddAmmo")->arg, Kind::Int);
    EXPECT_EQ(rifle.FindOp("Rename")->arg, Kind::String);
}

// One attempt to write a field: the value offered, whether it is taken, and the text the field
// reads as afterwards.
struct SetCase {
    const char* name;
    const char* field;
    Value value;
    bool accepted;
    std::string after;  // the field's value as text afterwards
};

class ReflectionSet : public ReflectionTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(ReflectionSet, ConvertsOrRefusesAndKeepsTheOldValue) {
    const SetCase& c = GetParam();
    // A new rifle for each row, so a refused write is expected to show the member's initial value,
    // such as 10 for ammo.
    Rifle* r = GameObject::Create("gun")->AddComponent<Rifle>();
    const FieldDesc* f = rifle.FindField(c.field);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->set(r, c.value), c.accepted);
    EXPECT_EQ(ToString(f->get(r)), c.after);
}

// A float goes into an int only when nothing is lost, so 2.0 gives 2 while 2.5 is refused rather
// than cut to 2. Numbers are not read from text, nor text or bools made from numbers. An empty
// value clears a reference.
const SetCase kSetCases[] = {
    {"IntFromInt", "ammo", Value(30), true, "30"},
    {"IntFromWholeFloat", "ammo", Value(2.0f), true, "2"},
    {"IntFromFractionRefused", "ammo", Value(2.5f), false, "10"},
    {"IntFromStringRefused", "ammo", Value("30"), false, "10"},
    {"FloatFromInt", "fireRate", Value(2), true, "2"},
    {"StringFromString", "weaponName", Value("AK"), true, "AK"},
    {"StringFromIntRefused", "weaponName", Value(3), false, "Pistol"},
    {"BoolFromIntRefused", "scoped", Value(1), false, "false"},
    {"RefFromNothingClears", "holder", Value(), true, "null"},
    {"BaseFieldEnabled", "enabled", Value(false), true, "false"},
};
INSTANTIATE_TEST_SUITE_P(Core, ReflectionSet, ::testing::ValuesIn(kSetCases), CaseName());

// Arguments are converted before the method runs, so SetRate receives the int 2 as 2.0. Unlike a
// field write, a call with an unusable argument is not refused: AddAmmo("lots") still runs, adds 0
// and leaves 10 + 5 = 15.
TEST_F(ReflectionTest, OperationsTakeTheirArgumentByKind) {
    Rifle* r = GameObject::Create("gun")->AddComponent<Rifle>();
    rifle.FindOp("AddAmmo")->call(r, Value(5));
    rifle.FindOp("SetRate")->call(r, Value(2));
    rifle.FindOp("Rename")->call(r, Value("AK"));
    rifle.FindOp("Zoom")->call(r, Value());
    EXPECT_EQ(r->ammo, 15);
    EXPECT_EQ(r->fireRate, 2.0f);
    EXPECT_EQ(r->weaponName, "AK");
    EXPECT_TRUE(r->scoped);
    rifle.FindOp("AddAmmo")->call(r, Value("lots"));  // a wrong argument reads as 0
    EXPECT_EQ(r->ammo, 15);
}

TEST_F(ReflectionTest, StaticsReadWriteAndResetToTheirDescribedValues) {
    const StatDesc* shots = rifle.FindStat("shots");
    ASSERT_TRUE(shots->set(Value(4)));
    EXPECT_EQ(Weapon::shots, 4);
    // Written directly and read back through the descriptor, which shows that the descriptor
    // refers to the variable itself and keeps no copy.
    Weapon::lastName = "AK";
    EXPECT_EQ(ToString(rifle.FindStat("lastName")->get()), "AK");
    TypeRegistry::Get().ResetStatics();
    EXPECT_EQ(Weapon::shots, 0);
    EXPECT_EQ(Weapon::lastName, "none");
    // Changed again after the first reset, so that the 0 below can only come from StartRun.
    Weapon::shots = 9;
    engine.StartRun(1);
    EXPECT_EQ(Weapon::shots, 0) << "a new run starts from the defaults";
}

TEST_F(ReflectionTest, TheLiveTypeIsTheMostDerived) {
    GameObject* go = GameObject::Create("gun");
    // The pointer is deliberately of the base type: the checks must find Rifle from the object
    // itself, and a search for Weapon must find the derived component.
    Weapon* w = go->AddComponent<Rifle>();
    EXPECT_EQ(&TypeOfObject(w), &rifle);
    EXPECT_EQ(&w->Type(), &rifle);
    EXPECT_EQ(&TypeOfObject(go), &TypeOf<GameObject>());
    EXPECT_EQ(go->GetComponent(TypeOf<Weapon>()), w);
}

// Objects exist only while a test runs, so a row names them by number, an index into the array
// built in the test body.
struct ConvertCase {
    const char* name;
    int from;  // 0 the object, 1 its rifle, 2 a bare object, 3 nothing
    // A function instead of a descriptor, so the type is looked up when the test runs and not
    // while the table is being initialized.
    const TypeDesc& (*want)();
    int to;  // the same codes, 4 the object's transform
};

class ReflectionConvert : public ReflectionTest,
                          public ::testing::WithParamInterface<ConvertCase> {};

TEST_P(ReflectionConvert, FollowsAuthoredReferenceRules) {
    GameObject* go = GameObject::Create("gun");
    Rifle* r = go->AddComponent<Rifle>();
    GameObject* bare = GameObject::Create("bare");
    // The order must match the codes in ConvertCase. The row {1, Transform, 4} starts from the
    // rifle and expects the transform of the same object.
    Object* objects[] = {go, r, bare, nullptr, go->transform()};
    EXPECT_EQ(ConvertRef(objects[GetParam().from], GetParam().want()), objects[GetParam().to]);
}

// A conversion goes through the owning object: a component leads to its object or to a sibling
// component. Where the object lacks the wanted type the result is null, and null stays null.
const ConvertCase kConvertCases[] = {
    {"ObjectToItsComponent", 0, &TypeOf<Weapon>, 1},
    {"ComponentToItsBaseType", 1, &TypeOf<Weapon>, 1},
    {"ComponentToItsObject", 1, &TypeOf<GameObject>, 0},
    {"ComponentToASiblingComponent", 1, &TypeOf<Transform>, 4},
    {"ObjectToAMissingComponent", 2, &TypeOf<Weapon>, 3},
    {"NothingStaysNothing", 3, &TypeOf<Weapon>, 3},
};
INSTANTIATE_TEST_SUITE_P(Core, ReflectionConvert, ::testing::ValuesIn(kConvertCases), CaseName());

TEST_F(ReflectionTest, RefFieldsAcceptAComponentForAnObjectReference) {
    Rifle* r = GameObject::Create("gun")->AddComponent<Rifle>();
    GameObject* player = GameObject::Create("player");
    // The hand has a parent so the test can tell the component's own object, which is expected,
    // from the object above it.
    Transform* hand = GameObject::Create("hand", player->transform())->transform();
    const FieldDesc* holder = rifle.FindField("holder");
    EXPECT_TRUE(holder->set(r, Value(static_cast<Object*>(hand))));
    EXPECT_EQ(r->holder.get(), hand->gameObject());
    // A number is no reference; the write is refused and the hand set before stays in place.
    EXPECT_FALSE(holder->set(r, Value(3)));
    EXPECT_EQ(r->holder.get(), hand->gameObject());
}

}  // namespace
