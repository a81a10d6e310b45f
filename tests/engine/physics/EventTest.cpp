/*
 * Checks which trigger and collision callbacks reach listeners, and in what order. A listener
 * component appends a line to one shared list for each callback it gets, and the tests step the
 * world and compare the whole list, so a missing, repeated or reordered callback fails them. The
 * list outlives a single test, so the fixture empties it before each one.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {

namespace {

std::vector<std::string> heard;

// Writes down every trigger and contact callback it gets, with the other object's name.
struct Ear : Behaviour {
    ENGINE_TYPE(Ear);
    bool destroyOther = false;
    void OnTriggerEnter(Collider* other) override {
        heard.push_back(gameObject()->name + " enter " + other->gameObject()->name);
    }
    void OnTriggerExit(Collider* other) override {
        heard.push_back(gameObject()->name + " exit " + other->gameObject()->name);
    }
    void OnCollisionEnter(const Collision& c) override {
        // The name is noted and the collision copied before the other object may be destroyed,
        // since both are read from it.
        heard.push_back(gameObject()->name + " hit " + c.gameObject->name);
        lastCollision = c;
        if (destroyOther) Object::DestroyImmediate(c.gameObject.get());
    }
    Collision lastCollision;
};
void Ear::Describe(TypeInfo<Ear>&) {}

}  // namespace

struct EventTest : PhysicsFixture {
    void SetUp() override {
        PhysicsFixture::SetUp();
        heard.clear();
    }
};

TEST_F(EventTest, TriggerEnterOncePerEntryAndExitOnLeaving) {
    BoxCollider* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->isTrigger = true;
    zone->gameObject()->AddComponent<Ear>();
    Rigidbody* visitor = Body(Ball("Visitor", {-3, 0, 0}, 0.25f));
    visitor->SetUseGravity(false);
    visitor->gameObject()->AddComponent<Ear>();
    visitor->SetVelocity({5, 0, 0});
    // At 5 m/s the ball touches the zone after (3 - 1 - 0.25) / 5 = 0.35 s and clears it after
    // 4.25 / 5 = 0.85 s. Sixty steps of 0.02 s leave it near x = 3, outside, so the way back is a
    // new entry.
    Steps(60);  // in at ~0.35 s, out at ~0.85 s, gone on
    visitor->SetVelocity({-5, 0, 0});
    Steps(60);  // back through once more
    EXPECT_EQ(heard, (std::vector<std::string>{"Zone enter Visitor", "Visitor enter Zone",
                                               "Zone exit Visitor", "Visitor exit Zone",
                                               "Zone enter Visitor", "Visitor enter Zone",
                                               "Zone exit Visitor", "Visitor exit Zone"}));
}

TEST_F(EventTest, ATriggerOnAKinematicBodyMeetsStaticGeometry) {
    Box("Crate", {0, 0, 0}, {1, 1, 1})->gameObject()->AddComponent<Ear>();
    GameObject* sensorObject = Object("Sensor", {-3, 0, 0});
    auto* sensor = sensorObject->AddComponent<SphereCollider>();
    sensor->isTrigger = true;
    sensorObject->AddComponent<Rigidbody>()->SetIsKinematic(true);
    sensorObject->AddComponent<Ear>();
    // Stepped first while 3 m away, so that the entry comes from the move and not from where the
    // sensor was made.
    Steps(2);
    sensorObject->transform()->SetPosition({0, 0, 0});
    Steps(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"Crate enter Sensor", "Sensor enter Crate"}));
}

TEST_F(EventTest, CollisionEnterComesAfterTheStepWithContactsAndTheOtherSide) {
    Floor()->gameObject()->AddComponent<Ear>();
    Rigidbody* rb = Body(Box("Crate", {0, 2, 0}, {1, 1, 1}));
    Ear* ear = rb->gameObject()->AddComponent<Ear>();
    Steps(300);  // lands, then falls asleep on the floor: still one contact
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(heard, (std::vector<std::string>{"Floor hit Crate", "Crate hit Floor"}));
    const Collision& c = ear->lastCollision;
    EXPECT_EQ(c.collider->gameObject()->name, "Floor");
    EXPECT_EQ(c.rigidbody.get(), nullptr);
    ASSERT_GT(c.contactCount(), 0);
    for (const ContactPoint& p : c.contacts) {
        EXPECT_NEAR(p.normal.y, 1, 1e-3f);  // from the floor towards the crate
        EXPECT_NEAR(p.point.y, 0, 0.05f);
        EXPECT_EQ(p.thisCollider->gameObject(), rb->gameObject());
    }
    // The velocity is the other side's relative to the listener's own, hence positive here.
    // Falling 1.5 m gives about sqrt(2 * 9.81 * 1.5) = 5.4 m/s, well over the bound.
    EXPECT_GT(c.relativeVelocity.y, 3.0f);  // the floor comes up at the falling crate
}

TEST_F(EventTest, AListenerMayDestroyTheOtherObjectOnTheSpot) {
    Floor()->gameObject()->AddComponent<Ear>()->destroyOther = true;
    Rigidbody* rb = Body(Box("Crate", {0, 1, 0}, {1, 1, 1}));
    rb->gameObject()->AddComponent<Ear>();
    Steps(60);
    // The floor is told first and destroys the crate inside its callback, so the crate's own
    // listener must not be called afterwards.
    EXPECT_EQ(heard, (std::vector<std::string>{"Floor hit Crate"}));
}

TEST_F(EventTest, DisabledListenersHearNothing) {
    BoxCollider* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->isTrigger = true;
    zone->gameObject()->AddComponent<Ear>()->SetEnabled(false);
    // It starts inside the zone, so the overlap is there from the first step, and it carries no
    // listener that could fill the list itself.
    Rigidbody* visitor = Body(Ball("Visitor", {0, 0, 0}, 0.25f));
    visitor->SetUseGravity(false);
    Steps(3);
    EXPECT_TRUE(heard.empty());
}

}  // namespace physics_test
