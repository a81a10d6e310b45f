/*
 * Keeps a text field's content within its type and character limit and reports edits. Text set
 * before the control is live is stored as given and fitted by Awake without an event. Afterwards
 * SetText fits first and fires onValueChanged only if the fitted text differs from the current
 * one. SubmitText goes through SetText and then fires onEndEdit, even when the text did not
 * change.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// In UTF-8 the bytes after a character's first have the form 10xxxxxx, so counting the other bytes
// counts characters.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether a character starting with byte `c` may follow `soFar` in a field of this type;
// characters outside ASCII are only allowed where any character is.
bool Allowed(ContentType type, const std::string& soFar, char c) {
    switch (type) {
        case ContentType::IntegerNumber:
            // `soFar` holds only what was kept, so in "a-5" the dropped letter does not stop the
            // minus from counting as first, and the result is "-5".
            return IsDigit(c) || (c == '-' && soFar.empty());
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == '-' && soFar.empty()) ||
                   (c == '.' && soFar.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        default:
            return true;
    }
}
}  // namespace

void InputField::Describe(TypeInfo<InputField>& t) {
    t.base<Selectable>()
        .field("characterLimit", &InputField::characterLimit)
        .field("placeholder", &InputField::placeholder)
        .field("contentType", &InputField::contentType)
        .field("readOnly", &InputField::readOnly);
    t.property("text", &InputField::text, &InputField::SetText);
    t.field("onValueChanged", &InputField::onValueChanged)
        .field("onEndEdit", &InputField::onEndEdit)
        .op("SubmitText", &InputField::SubmitText);
}

std::string InputField::Fit(const std::string& text) const {
    std::string out;
    int characters = 0;
    bool keep = false;  // whether the character the current byte belongs to is kept
    for (char c : text) {
        if (!IsContinuationByte(c)) {
            // Tested only at a character's first byte, so the last character kept still gets its
            // remaining bytes.
            if (characterLimit > 0 && characters == characterLimit) break;
            keep = Allowed(contentType, out, c);
            if (keep) ++characters;
        }
        // Continuation bytes follow the decision made for their first byte, so a multi-byte
        // character is kept or dropped whole.
        if (keep) out += c;
    }
    return out;
}

void InputField::SetText(const std::string& text) {
    if (!live()) {
        // Content sets fields in file order; the limit and type may come later (see Awake).
        text_ = text;
        return;
    }
    std::string fitted = Fit(text);
    if (fitted == text_) return;
    // Stored before firing, so a listener that calls text() sees the new value.
    text_ = std::move(fitted);
    Fire(onValueChanged, changedListeners_, Value(text_), text_);
}

void InputField::Awake() {
    text_ = Fit(text_);
}

std::string InputField::displayText() const {
    if (text_.empty()) return placeholder;
    if (contentType != ContentType::Password) return text_;
    std::string stars;
    for (char c : text_)
        if (!IsContinuationByte(c)) stars += '*';
    return stars;
}

void InputField::AddValueChangedListener(std::function<void(const std::string&)> listener) {
    changedListeners_.push_back(std::move(listener));
}

void InputField::AddEndEditListener(std::function<void(const std::string&)> listener) {
    endEditListeners_.push_back(std::move(listener));
}

bool InputField::IsPressable(std::string* why) const {
    if (!Selectable::IsPressable(why)) return false;
    if (readOnly && why) *why = "'" + gameObject()->name + "' is read-only";
    return !readOnly;
}

bool InputField::SubmitText(const std::string& text) {
    if (!IsPressable()) return false;
    SetText(text);
    // Sends the fitted text, not the argument: with a limit of 3, submitting "abcd" in a standard
    // field reports "abc".
    Fire(onEndEdit, endEditListeners_, Value(text_), text_);
    return true;
}

}  // namespace engine
