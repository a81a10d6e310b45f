/*
 * Checks when a slider reports a change and which value it keeps. Each slider has two kinds of
 * audience: bindings, whose calls land in the shared list of the UI fixture, and a code listener,
 * which fills the list of this fixture. Values arrive through SetValue, the quiet setter, the
 * reflected field, copying or loading, and the tests compare the stored value with what the
 * audiences heard. Tests that change the value during preparation clear the lists before the step
 * they measure.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Slider.h"

using namespace engine;
using uitest::calls;

namespace {

struct SliderTest : uitest::UiFixture {
    Slider* slider = nullptr;
    std::vector<float> heard;
    void SetUp() override {
        // The base set-up comes first because Bind needs the target object it creates.
        UiFixture::SetUp();
        slider = Make<Slider>("Volume");
        slider->onValueChanged = {Bind("Level"), Bind("Count", 7)};
        slider->AddListener([this](float v) { heard.push_back(v); });
    }
};

TEST_F(SliderTest, EveryChangeFiresWhoeverMadeItAndTheSameValueFiresNothing) {
    slider->SetValue(0.25f);  // code
    slider->SetValue(0.25f);  // same value
    const FieldDesc* field = TypeOf<Slider>().FindField("value");
    ASSERT_NE(field, nullptr);
    // Setting the same value again still counts as a successful write; it just notifies nobody.
    EXPECT_TRUE(field->set(slider, Value(0.5f)));  // content, a copy or a scenario's `set`
    EXPECT_TRUE(field->set(slider, Value(0.5f)));
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.5f}));
    // Bindings without an argument receive the value; a fixed argument wins.
    EXPECT_EQ(calls, (std::vector<std::string>{"Level 0.25", "Count 7", "Level 0.5", "Count 7"}));
    EXPECT_EQ(ToString(field->get(slider)), "0.5");
}

TEST_F(SliderTest, SetValueWithoutNotifyChangesQuietly) {
    slider->SetValueWithoutNotify(0.75f);
    EXPECT_EQ(slider->value(), 0.75f);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SliderTest, ValuesAreClampedAndRoundedBeforeTheyAreCompared) {
    struct Case {
        float min, max;
        bool whole;
        float set, expect;
    };
    // Rounding and clamping both apply: 12.7 in whole numbers ends at 10, not 13. With the limits
    // swapped to 5 and -5, 7 still ends at 5.
    const Case cases[] = {
        {0, 1, false, 1.5f, 1}, {0, 1, false, -3, 0},     {0, 10, true, 3.4f, 3},
        {0, 10, true, 3.6f, 4}, {0, 10, true, 12.7f, 10}, {-5, 5, false, -2.5f, -2.5f},
        {5, -5, false, 7, 5},  // a range authored backwards still holds the value inside it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " in [" << c.min << ", " << c.max
                                        << "] whole " << c.whole);
        // Zero lies inside each range of the table, so every case starts from the same value.
        slider->SetValueWithoutNotify(0);
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        // Cleared after the range is changed, so that what is counted comes from SetValue alone.
        heard.clear();
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.expect);
        // A result of 0 equals the starting value, as when -3 is clamped to 0, and so fires
        // nothing.
        EXPECT_EQ(heard.size(), c.expect == 0 ? 0u : 1u);
    }
}

TEST_F(SliderTest, ChangeThatClampsToTheCurrentValueFiresNothing) {
    slider->SetValue(1.0f);
    heard.clear();
    slider->SetValue(4.0f);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SliderTest, NotANumberIsRefusedWithALogLine) {
    slider->SetValue(0.5f);
    // NaN is unequal even to itself, so a plain comparison with the old value would take it for a
    // change.
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(slider->value(), 0.5f);
    EXPECT_TRUE(LogSink::Get().Contains("'Volume': value nan is not a number"));
}

TEST_F(SliderTest, CopyingATemplateSetsItsValueWithoutCallingAnyone) {
    // The range is widened first; on an awake slider with the default maximum of 1, the 6 would be
    // clamped.
    slider->maxValue = 10;
    slider->SetValue(6);
    calls.clear();
    GameObject* copy = Object::Instantiate(slider->gameObject());
    EXPECT_EQ(copy->GetComponent<Slider>()->value(), 6.0f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SliderTest, ValueAuthoredBeforeItsRangeIsKeptAndFittedOnWaking) {
    Slider* authored = nullptr;
    {
        // As the content loader builds: fields in file order, nothing awake yet.
        Engine::BuildScope scope(engine);
        authored = Make<Slider>("Sensitivity");
        authored->onValueChanged = {Bind("Level")};
        // 7 is outside the default range at this moment. Clamping here would store 1, and the
        // maximum set on the next line could not bring the 7 back.
        authored->SetValue(7);
        authored->maxValue = 10;
        authored->wholeNumbers = true;
    }
    // Waking fits the value to the finished range. Neither the write above nor this step may call
    // the binding.
    engine.Activate(authored->gameObject());
    EXPECT_EQ(authored->value(), 7.0f);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
