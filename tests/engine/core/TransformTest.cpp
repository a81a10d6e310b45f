// A transform's stamps: every write that can move a world pose, its own or one above it, shows
// in Unchanged; reads, writes elsewhere and writes of the value already held do not.
#include "engine/core/Transform.h"
#include "tests/engine/core/CoreTest.h"

using namespace engine;
using namespace coretest;

namespace {

using TransformTest = EngineTest;

TEST_F(TransformTest, UnchangedUntilAWriteToItOrAboveIt) {
    Transform* squad = GameObject::Create("Squad")->transform();
    Transform* soldier = GameObject::Create("Soldier", squad)->transform();
    Transform* chest = GameObject::Create("Chest", soldier)->transform();
    Transform* other = GameObject::Create("Other")->transform();
    Transform* sibling = GameObject::Create("Arm", soldier)->transform();
    const struct {
        const char* write;
        std::function<void()> apply;
        bool moves;  // the chest's world pose may have changed
    } cases[] = {
        {"own position", [&] { chest->SetLocalPosition({0, 1, 0}); }, true},
        {"own position written as it is", [&] { chest->SetLocalPosition({0, 1, 0}); }, false},
        {"a zero's sign flipped", [&] { chest->SetLocalPosition({-0.0f, 1, 0}); }, true},
        {"own rotation", [&] { chest->SetLocalRotation(Euler(0, 30, 0)); }, true},
        {"own rotation written as it is", [&] { chest->SetLocalRotation(Euler(0, 30, 0)); }, false},
        {"own scale", [&] { chest->SetLocalScale({2, 2, 2}); }, true},
        {"world position", [&] { chest->SetPosition({1, 1, 1}); }, true},
        {"parent turned", [&] { soldier->Rotate({0, 10, 0}); }, true},
        {"grandparent moved", [&] { squad->Translate({0, 0, 1}); }, true},
        {"new parent, local pose kept", [&] { soldier->SetParent(other, false); }, true},
        {"another object moved", [&] { squad->SetLocalPosition({5, 0, 0}); }, false},
        {"a sibling moved", [&] { sibling->SetLocalPosition({0, 2, 0}); }, false},
        {"poses read", [&] { (void)chest->position(), (void)soldier->rotation(); }, false},
    };
    for (const auto& c : cases) {
        const uint64_t before = Transform::Clock();
        c.apply();
        EXPECT_EQ(chest->Unchanged(before), !c.moves) << c.write;
    }
}

// World values are kept between writes; each read after a write above gives the new pose.
TEST_F(TransformTest, KeptWorldValuesFollowEveryWriteAbove) {
    Transform* squad = GameObject::Create("Squad")->transform();
    Transform* soldier = GameObject::Create("Soldier", squad)->transform();
    Transform* chest = GameObject::Create("Chest", soldier)->transform();
    soldier->SetLocalPosition({0, 0, 1});
    chest->SetLocalPosition({1, 0, 0});
    EXPECT_EQ(chest->position(), Vector3(1, 0, 1));
    squad->SetLocalPosition({5, 0, 0});
    EXPECT_EQ(chest->position(), Vector3(6, 0, 1));
    soldier->SetLocalScale({2, 2, 2});
    EXPECT_EQ(chest->position(), Vector3(7, 0, 1));
    const Quaternion turn = Euler(0, 90, 0);
    EXPECT_EQ(chest->rotation(), Quaternion(1, 0, 0, 0));
    squad->SetLocalRotation(turn);
    EXPECT_EQ(chest->rotation(), turn);
    chest->SetParent(nullptr, false);
    EXPECT_EQ(chest->position(), Vector3(1, 0, 0));
}

}  // namespace
