#pragma once
// A one-line text entry. SetText (code, content, a scenario's `set`) keeps the text within the
// character limit and the content type and calls `onValueChanged`; SubmitText is what the
// player does (and the scenario runner's `type`): set the text, then end the edit.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

template <>
struct EnumNames<ContentType> {
    static inline const std::vector<std::string> names = {
        "Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric", "Password"};
};

class InputField : public Selectable {
public:
    ENGINE_TYPE(InputField);

    int characterLimit = 0;   // in characters (not bytes); 0 means no limit
    std::string placeholder;  // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    std::vector<Binding> onValueChanged;  // receive the new text
    std::vector<Binding> onEndEdit;       // receive the submitted text

    const std::string& text() const { return text_; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text) { text_ = Fit(text); }
    // What the desktop draws: the placeholder when empty, one '*' a character for passwords.
    std::string displayText() const;

    void AddValueChangedListener(std::function<void(const std::string&)> listener);
    void AddEndEditListener(std::function<void(const std::string&)> listener);

    // Also refuses a read-only field.
    bool IsPressable(std::string* why = nullptr) const override;
    // Types `text` as the player would; false (and nothing changed) when not pressable.
    bool SubmitText(const std::string& text);

    void Awake() override;

private:
    // `text` with the characters the content type does not allow dropped, cut to the limit.
    std::string Fit(const std::string& text) const;

    std::string text_;
    std::vector<std::function<void(const std::string&)>> changedListeners_;
    std::vector<std::function<void(const std::string&)>> endEditListeners_;
};

}  // namespace engine
