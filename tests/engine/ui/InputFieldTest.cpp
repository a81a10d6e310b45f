/*
 * Enters text into a field by submitting, by setting it and by reflection, and checks what is kept
 * and which events fire. Changes and the end of an edit report into the shared calls list, so its
 * order shows that the change comes first. Limits and content types are checked as text is set and
 * again when the field wakes.
 */
#include "UiFixture.h"
#include "engine/ui/InputField.h"

using namespace engine;
using uitest::calls;

namespace {

struct InputFieldTest : uitest::UiFixture {
    InputField* field = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        field = Make<InputField>("InputName");
        // Without an argument of its own the binding passes on the new text, giving "Say Ann"; the
        // one below always says "done".
        field->onValueChanged = {Bind("Say")};
        field->onEndEdit = {Bind("Say", "done")};
        field->AddEndEditListener([](const std::string& s) { calls.push_back("end " + s); });
    }
};

TEST_F(InputFieldTest, SubmitSetsTheTextThenEndsTheEdit) {
    EXPECT_TRUE(field->SubmitText("Ann"));
    EXPECT_EQ(field->text(), "Ann");
    EXPECT_EQ(calls, (std::vector<std::string>{"Say Ann", "Say done", "end Ann"}));
}

TEST_F(InputFieldTest, SubmitOfTheSameTextStillEndsTheEdit) {
    // Puts the text in place silently, so submitting it again is no change and only the end of the
    // edit is reported.
    field->SetTextWithoutNotify("Ann");
    EXPECT_TRUE(field->SubmitText("Ann"));
    EXPECT_EQ(calls, (std::vector<std::string>{"Say done", "end Ann"}));
}

TEST_F(InputFieldTest, SubmitIsRefusedWhenHiddenOrReadOnly) {
    std::string why;
    field->readOnly = true;
    EXPECT_FALSE(field->IsPressable(&why));
    EXPECT_EQ(why, "'InputName' is read-only");
    EXPECT_FALSE(field->SubmitText("Bob"));
    field->readOnly = false;
    field->gameObject()->SetActive(false);
    EXPECT_FALSE(field->SubmitText("Bob"));
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(calls.empty());
}

TEST_F(InputFieldTest, TextIsKeptWithinTheLimitAndTheContentType) {
    struct Case {
        ContentType type;
        int limit;
        const char* typed;
        const char* kept;
    };
    // In "-12a3-4" the letter and the second minus are dropped, as a minus counts only in front.
    // In "3.1.4x" only the first point stays.
    const Case cases[] = {
        {ContentType::Standard, 0, "Anna Maria", "Anna Maria"},
        {ContentType::Standard, 4, "Anna Maria", "Anna"},
        {ContentType::Standard, 3, "Zoë K", "Zoë"},  // the limit counts characters, not bytes
        {ContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
        {ContentType::DecimalNumber, 0, "3.1.4x", "3.14"},
        {ContentType::Alphanumeric, 0, "a b_c9é", "abc9"},
        {ContentType::Password, 2, "secret", "se"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->contentType = c.type;
        field->characterLimit = c.limit;
        field->SetText(c.typed);
        EXPECT_EQ(field->text(), c.kept);
        // Empties the field without an event, so the next case starts from nothing.
        field->SetTextWithoutNotify("");
    }
}

TEST_F(InputFieldTest, DisplayShowsPlaceholderWhenEmptyAndHidesPasswords) {
    field->placeholder = "Enter name...";
    EXPECT_EQ(field->displayText(), "Enter name...");
    field->contentType = ContentType::Password;
    field->SetText("pässe");
    // Five characters in six bytes, so five stars: the mask counts characters.
    EXPECT_EQ(field->displayText(), "*****");
}

TEST_F(InputFieldTest, ReflectedTextGoesThroughTheSameRules) {
    field->characterLimit = 2;
    const FieldDesc* f = TypeOf<InputField>().FindField("text");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->set(field, Value("Bob")));
    EXPECT_EQ(field->text(), "Bo");
    EXPECT_EQ(calls, (std::vector<std::string>{"Say Bo"}));
}

TEST_F(InputFieldTest, TextAuthoredBeforeItsLimitIsCutOnWaking) {
    InputField* authored = nullptr;
    {
        // Inside the scope the field is not yet awake, and its limit is set after its text, so
        // "12345" is still whole until Activate cuts it to "123".
        Engine::BuildScope scope(engine);
        authored = Make<InputField>("Code");
        authored->SetText("12345");
        authored->characterLimit = 3;
    }
    engine.Activate(authored->gameObject());
    EXPECT_EQ(authored->text(), "123");
}

}  // namespace
