/*
 * Checks an Animator's typed parameters, its triggers and its current state, both through direct
 * calls and through the type description that tools use. A name takes its type from the first Set
 * call, and later calls must agree with it. A trigger stays up across frames until it is consumed
 * or reset.
 */
#include "AnimFixture.h"
#include "engine/anim/Animator.h"

using namespace engine;

namespace {

struct AnimatorTest : AnimFixture {
    Animator* anim = nullptr;
    void SetUp() override {
        AnimFixture::SetUp();
        anim = GameObject::Create("Soldier")->AddComponent<Animator>();
    }
};

TEST_F(AnimatorTest, ParametersKeepTheirValuesAndAbsentOnesReadZero) {
    anim->SetInteger("AnimState", 2);
    anim->SetFloat("Speed", 1.5f);
    anim->SetBool("Crouch", true);
    Run(1);
    EXPECT_EQ(anim->GetInteger("AnimState"), 2);
    EXPECT_EQ(anim->GetFloat("Speed"), 1.5f);
    EXPECT_TRUE(anim->GetBool("Crouch"));
    EXPECT_EQ(anim->GetInteger("Missing"), 0);
    EXPECT_EQ(anim->GetFloat("Missing"), 0.0f);
    EXPECT_FALSE(anim->GetBool("Missing"));
    // Three and not four: reading an absent name returns zero without adding an entry.
    EXPECT_EQ(anim->parameters().size(), 3u);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilConsumedOrReset) {
    anim->SetTrigger("Attack");
    Run(3);
    EXPECT_TRUE(anim->IsTriggerSet("Attack"));
    EXPECT_TRUE(anim->ConsumeTrigger("Attack"));
    // The first call took the trigger down, so a second one finds nothing to consume.
    EXPECT_FALSE(anim->ConsumeTrigger("Attack"));
    anim->SetTrigger("Attack");
    anim->ResetTrigger("Attack");
    EXPECT_FALSE(anim->ConsumeTrigger("Attack"));
    // Only triggers are consumed: a bool of the same shape keeps its value.
    anim->SetBool("Dead", true);
    EXPECT_FALSE(anim->ConsumeTrigger("Dead"));
    EXPECT_TRUE(anim->GetBool("Dead"));
}

TEST_F(AnimatorTest, SettingAParameterAsAnotherTypeIsRefusedWithALogLine) {
    anim->SetInteger("AnimState", 1);
    anim->SetTrigger("AnimState");
    anim->SetFloat("AnimState", 3.5f);
    // Still 1, neither 3 from the float nor a changed type, so the first type given to a name
    // holds.
    EXPECT_EQ(anim->GetInteger("AnimState"), 1);
    EXPECT_FALSE(anim->IsTriggerSet("AnimState"));
    EXPECT_TRUE(
        LogSink::Get().Contains("Animator on 'Soldier': parameter 'AnimState' is a int, not a "
                                "trigger"));
}

TEST_F(AnimatorTest, ToolsReadParametersAndOperationsDriveIt) {
    anim->SetInteger("AnimState", 3);
    anim->SetTrigger("Reset");
    const TypeDesc& type = TypeOf<Animator>();
    type.FindOp("Play")->call(anim, Value("Walk"));
    // Resetting lowers the trigger but keeps its entry, which is why the list below still shows it
    // as false.
    type.FindOp("ResetTrigger")->call(anim, Value("Reset"));
    EXPECT_TRUE(anim->IsInState("Walk"));
    EXPECT_EQ(ToString(type.FindField("parameters")->get(anim)),
              "[[AnimState, int, 3], [Reset, trigger, false]]");
}

TEST_F(AnimatorTest, CopyCarriesParametersAndState) {
    anim->SetInteger("AnimState", 1);
    anim->SetTrigger("Attack");
    anim->Play("Run");
    auto* copy = Object::Instantiate(anim->gameObject())->GetComponent<Animator>();
    EXPECT_EQ(copy->GetInteger("AnimState"), 1);
    // Consuming on the copy comes before looking at the original, so a shared parameter table
    // would show up as a lowered trigger there.
    EXPECT_TRUE(copy->ConsumeTrigger("Attack"));
    EXPECT_TRUE(anim->IsTriggerSet("Attack"));  // the original's trigger is its own
    EXPECT_EQ(copy->currentState, "Run");
}

TEST_F(AnimatorTest, MalformedParameterListIsRefusedWhole) {
    anim->SetInteger("AnimState", 1);
    const FieldDesc* f = TypeOf<Animator>().FindField("parameters");
    // The first entry is well formed and the second calls itself a bool but holds 3. Entries must
    // be checked before any is stored, or Speed would be left behind and the size below would be
    // 2.
    ValueList bad{Value(ValueList{Value("Speed"), Value("float"), Value(1.0f)}),
                  Value(ValueList{Value("Dead"), Value("bool"), Value(3)})};
    EXPECT_FALSE(f->set(anim, Value(bad)));
    EXPECT_EQ(anim->GetInteger("AnimState"), 1);
    EXPECT_EQ(anim->parameters().size(), 1u);
}

}  // namespace
