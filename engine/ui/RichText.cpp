/*
 * Splits tagged text into runs of one style. ParseRichText works in three steps whose order
 * matters: Tokenize cuts the text into plain pieces and recognised tags, Match marks the tags that
 * have a partner, and a last pass tracks the current style while Append collects the text. Tokens
 * are views into the caller's text, which must stay alive during the parse; the runs returned own
 * their text. StripRichText takes the same path, so it drops just the tags that would have been
 * applied.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace engine {

namespace {

enum class TagKind { Bold, Italic, Size, Color };

struct Token {
    std::string_view raw;         // the text as typed, tag brackets included
    std::optional<TagKind> kind;  // none for plain text
    bool closing = false;
    bool matched = false;  // a tag with a partner; unmatched tags are shown as text
    // Filled in only for an opening color tag, as `size` is only for an opening size tag.
    Color color;
    int size = 0;
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, which a plain char
               // can hold for bytes outside ASCII, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Removes one pair of quotes of the same kind; a lone quote or a mismatched pair stays, and then
// fails as a value.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseHex(std::string_view hex, Color& out) {
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    bool shortForm = hex.size() <= 4;
    // Alpha starts at 1 and is only overwritten by the 4 and 8 digit forms.
    float channels[4] = {1, 1, 1, 1};
    size_t digits = shortForm ? 1 : 2;
    for (size_t i = 0; i * digits < hex.size(); ++i) {
        unsigned v = 0;
        auto part = hex.substr(i * digits, digits);
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v, 16);
        // from_chars reports success for "1g" after reading the 1, so the end pointer must be
        // checked as well.
        if (ec != std::errc() || end != part.data() + part.size()) return false;
        // Multiplying by 17 doubles a short digit: 8 becomes 136, the same as hex 88, and f
        // becomes 255.
        channels[i] = shortForm ? float(v * 17) / 255.0f : float(v) / 255.0f;
    }
    // Written only once each channel has parsed, so a bad colour leaves `out` as it was.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Parses the inside of "<...>" into a tag token; false when it is not a tag we know.
bool ParseTag(std::string_view inside, Token& tok) {
    tok.closing = !inside.empty() && inside.front() == '/';
    if (tok.closing) inside.remove_prefix(1);
    size_t eq = inside.find('=');
    std::string_view name = inside.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? "" : Unquote(inside.substr(eq + 1));
    bool hasValue = eq != std::string_view::npos;
    // A closing tag takes no value, so "</size=3>" remains text.
    if (tok.closing && hasValue) return false;
    if (EqualsNoCase(name, "b") || EqualsNoCase(name, "i")) {
        tok.kind = EqualsNoCase(name, "b") ? TagKind::Bold : TagKind::Italic;
        return !hasValue;
    }
    if (EqualsNoCase(name, "size")) {
        tok.kind = TagKind::Size;
        if (tok.closing) return true;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), tok.size);
        // The whole value must be a positive integer that fits an int: "12px", "0" and an empty
        // value are all refused.
        return ec == std::errc() && end == value.data() + value.size() && tok.size > 0;
    }
    if (EqualsNoCase(name, "color")) {
        tok.kind = TagKind::Color;
        return tok.closing || ParseColor(value, tok.color);
    }
    return false;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t textStart = 0, pos = 0;
    auto flushText = [&](size_t end) {
        if (end > textStart) tokens.push_back(Token{text.substr(textStart, end - textStart)});
    };
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        size_t close = text.find('>', pos + 1);
        // With no '>' after this point no later '<' can be closed either, so the rest is plain
        // text.
        if (close == std::string_view::npos) break;
        Token tag{text.substr(pos, close - pos + 1)};
        std::string_view inside = text.substr(pos + 1, close - pos - 1);
        // A '<' inside means this one opened nothing; the next '<' may still open a tag.
        if (inside.find('<') != std::string_view::npos || !ParseTag(inside, tag)) {
            // Steps past this '<' alone and leaves textStart where it is, so the character stays
            // in the pending text. In "a<b<i>" the first '<' is skipped this way, giving the text
            // "a<b" and then the tag "<i>".
            ++pos;
            continue;
        }
        flushText(pos);
        tokens.push_back(tag);
        pos = textStart = close + 1;
    }
    flushText(text.size());
    return tokens;
}

// Pairs each closing tag with the nearest open tag of its kind; open tags it passes over, and
// closing tags with no partner, stay unmatched.
void Match(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.kind) continue;
        if (!t.closing) {
            open.push_back(i);
            continue;
        }
        auto it = std::find_if(open.rbegin(), open.rend(),
                               [&](size_t j) { return tokens[j].kind == t.kind; });
        if (it == open.rend()) continue;
        tokens[*it].matched = t.matched = true;
        // Removes the partner and whatever was opened after it. In "<b><i>x</b></i>" the "</b>"
        // takes "<i>" off the list too, so "</i>" finds no partner and both italic tags are shown
        // as text.
        open.erase(std::next(it).base(), open.end());
    }
}

// Matching guarantees a closing tag finds its own opening value on top of the stack.
template <typename T>
void Step(std::vector<T>& stack, bool closing, const T& value) {
    if (closing)
        stack.pop_back();
    else
        stack.push_back(value);
}

void Append(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style) {
    if (text.empty()) return;
    // Joining equal neighbours keeps an unmatched tag in the same run as the text around it:
    // "a<b>c" comes out as one run.
    if (!runs.empty() && runs.back().style == style)
        runs.back().text += text;
    else
        runs.push_back(TextRun{std::string(text), style});
}

}  // namespace

bool ParseColor(std::string_view text, Color& out) {
    static const std::pair<const char*, Color> names[] = {
        {"aqua", {0, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"brown", {0.65f, 0.16f, 0.16f, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"darkblue", {0, 0, 0.63f, 1}},
        {"fuchsia", {1, 0, 1, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
        {"lime", {0, 1, 0, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"maroon", {0.5f, 0, 0, 1}},
        {"navy", {0, 0, 0.5f, 1}},
        {"olive", {0.5f, 0.5f, 0, 1}},
        {"orange", {1, 0.65f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},
        {"red", {1, 0, 0, 1}},
        {"silver", {0.75f, 0.75f, 0.75f, 1}},
        {"teal", {0, 0.5f, 0.5f, 1}},
        {"white", {1, 1, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
    };
    // Hex needs the leading '#'. Names ignore case, and `out` is left alone when none matches.
    if (!text.empty() && text.front() == '#') return ParseHex(text.substr(1), out);
    for (auto& [name, color] : names) {
        if (EqualsNoCase(text, name)) {
            out = color;
            return true;
        }
    }
    return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
    std::vector<Token> tokens = Tokenize(text);
    Match(tokens);
    std::vector<TextRun> runs;
    // Both stacks start with the base value, so back() is valid outside any tag. Only matched tags
    // push or pop, which keeps the base from being popped.
    std::vector<Color> colors{base.color};
    std::vector<int> sizes{base.size};
    // Counts rather than flags, so nesting works: in "<b><b>x</b>y</b>" the first closing tag
    // leaves bold at 1 and y is still bold.
    int bold = 0, italic = 0;
    for (const Token& t : tokens) {
        if (!t.kind || !t.matched) {
            // Tags can add bold or italic to the base style but not take them away.
            TextStyle style{colors.back(), sizes.back(), base.bold || bold > 0,
                            base.italic || italic > 0};
            Append(runs, t.raw, style);
            continue;
        }
        switch (*t.kind) {
            case TagKind::Bold:
                bold += t.closing ? -1 : 1;
                break;
            case TagKind::Italic:
                italic += t.closing ? -1 : 1;
                break;
            case TagKind::Size:
                Step(sizes, t.closing, t.size);
                break;
            case TagKind::Color:
                Step(colors, t.closing, t.color);
                break;
        }
    }
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& r : ParseRichText(text)) out += r.text;
    return out;
}

}  // namespace engine
