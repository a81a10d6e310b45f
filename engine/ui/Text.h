#pragma once
// A text label. `text` is kept exactly as typed, tags included; the renderer draws Runs().
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumNames<TextAnchor> {
    static inline const std::vector<std::string> names = {
        "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
        "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

template <>
struct EnumNames<FontStyle> {
    static inline const std::vector<std::string> names = {"Normal", "Bold", "Italic",
                                                          "BoldAndItalic"};
};

class Text : public Behaviour {
public:
    ENGINE_TYPE(Text);

    std::string text;
    int fontSize = 14;
    Color color{0.196f, 0.196f, 0.196f, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    bool richText = true;  // off: tags are shown as typed

    // The label's own style, before any tag.
    TextStyle baseStyle() const;
    std::vector<TextRun> Runs() const;
    // What the player reads, without the tags.
    std::string plainText() const;
};

}  // namespace engine
