/*
 * Parses JSON text into a tree of Nodes that know their line, and converts single nodes into typed
 * Values. ParseFile reads a file and passes its text to ParseText, which runs the nlohmann SAX
 * parser over a CountingIterator. As the parser advances, the iterator updates a LineCounter that
 * TreeBuilder reads to stamp each node it adds. ReadPlain serves the later step: given a node and
 * the wanted Kind, it yields a Value or the reason why the node doesn't fit.
 */
#include "engine/core/ContentParse.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine::content {

namespace {

// Deeper nesting than any authored file needs; the loader walks trees recursively, so this
// bounds its stack on hostile input.
constexpr size_t kMaxDepth = 200;

// For a 5 that ends the first line, the parser has already read the newline when it reports the
// number: newlines is 1 and lastWasNewline is true, so Line() still gives 1.
struct LineCounter {
    int newlines = 0;
    bool lastWasNewline = false;
    // The parser has read one character past a number when it reports it; a newline there
    // belongs to the next line, not to the number.
    int Line() const { return 1 + newlines - (lastWasNewline ? 1 : 0); }
};

// Feeds the parser one character at a time and counts the newlines it has read.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* p, LineCounter* counter) : p_(p), counter_(counter) {}
    reference operator*() const { return *p_; }
    CountingIterator& operator++() {
        // Looks at the character before stepping past it, so the counter covers exactly what has
        // been read.
        counter_->lastWasNewline = *p_ == '\n';
        counter_->newlines += counter_->lastWasNewline;
        ++p_;
        return *this;
    }
    // Steps through the prefix form so that the character is counted once.
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return p_ == other.p_; }

private:
    const char* p_;
    // Shared by all copies of the iterator, so walking the text a second time would count its
    // newlines twice.
    LineCounter* counter_;
};

// The parser calls one method per token, and a false result stops the parse. stack_ holds the
// containers still open, innermost last, and key_ keeps the latest key until Add moves it into its
// node.
class TreeBuilder {
public:
    using json = nlohmann::json;
    TreeBuilder(Node& root, const LineCounter& lines) : root_(root), lines_(lines) {}

    bool null() { return Add(Node::Type::Null); }
    bool boolean(bool b) { return Add(Node::Type::Bool)->boolean = b, true; }
    // Integers are stored both as an integer and as a double, so a Float field accepts 3 as well
    // as 3.0.
    bool number_integer(json::number_integer_t i) { return SetInt(i, double(i)); }
    bool number_unsigned(json::number_unsigned_t u) {
        // Above INT64_MAX the integer is clamped, which is still far outside the int range, so
        // ReadPlain rejects it for an Int field. The double keeps the approximate size for Float
        // fields.
        return SetInt(u > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(u), double(u));
    }
    bool number_float(json::number_float_t f, const std::string&) {
        return Add(Node::Type::Float)->number = f, true;
    }
    bool string(std::string& s) {
        Add(Node::Type::String)->text = std::move(s);
        return true;
    }
    bool binary(json::binary_t&) { return false; }  // JSON text never carries binary values
    bool start_object(std::size_t) { return Open(Node::Type::Object); }
    bool key(std::string& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return stack_.pop_back(), true; }
    bool start_array(std::size_t) { return Open(Node::Type::Array); }
    bool end_array() { return stack_.pop_back(), true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) {
        errorPosition_ = position;
        error_ = e.what();
        return false;
    }

    const std::string& error() const { return error_; }
    size_t errorPosition() const { return errorPosition_; }
    int depthLine() const { return depthLine_; }

private:
    Node* Add(Node::Type type) {
        // With no container open, the node is the document's root.
        Node* n = &root_;
        if (!stack_.empty()) {
            // Only the open containers are on the stack, and each is the last item of its
            // parent, so growing a container never moves one of them.
            n = &stack_.back()->items.emplace_back();
            n->key = std::move(key_);
            // Items of an array get no key: in {"a": [1]} the array takes "a", and the 1 must find
            // key_ empty.
            key_.clear();
        }
        n->type = type;
        n->line = lines_.Line();
        return n;
    }
    bool SetInt(int64_t i, double d) {
        Node* n = Add(Node::Type::Int);
        n->integer = i;
        n->number = d;
        return true;
    }
    bool Open(Node::Type type) {
        // The size counts the containers already open, so the 200th level is accepted and the
        // 201st refused.
        if (stack_.size() >= kMaxDepth) {
            error_ = fmt::format("nested deeper than {} levels", kMaxDepth);
            // Stopping the parse by returning false doesn't lead to a parse_error call, so the
            // line is recorded here. ParseText tells this case by a line above 0.
            depthLine_ = lines_.Line();
            return false;
        }
        stack_.push_back(Add(type));
        return true;
    }

    Node& root_;
    const LineCounter& lines_;
    std::vector<Node*> stack_;
    std::string key_;
    std::string error_;
    size_t errorPosition_ = 0;
    int depthLine_ = 0;  // set when the nesting limit stopped the parse
};

int LineAt(std::string_view text, size_t position) {
    // The parser's position counts the offending character itself.
    size_t end = std::min(position > 0 ? position - 1 : 0, text.size());
    return 1 + int(std::count(text.begin(), text.begin() + long(end), '\n'));
}

// The parser's message starts with its exception's id and often the position, which the
// FILE:LINE prefix already says.
std::string ParseMessage(std::string what) {
    // Erases up to and including the first `end`, but only when the message begins with `start`; a
    // message of another form is kept whole.
    auto dropThrough = [&](std::string_view start, std::string_view end) {
        size_t at = what.find(end);
        if (what.starts_with(start) && at != std::string::npos) what.erase(0, at + end.size());
    };
    dropThrough("[json.exception.", "] ");
    dropThrough("parse error", ": ");
    return "invalid JSON: " + what;
}

}  // namespace

// Returns the first match when a key is repeated. Null for a node that isn't an object lets
// callers search without testing the type.
const Node* Node::Find(std::string_view name) const {
    if (type != Type::Object) return nullptr;
    for (const Node& n : items)
        if (n.key == name) return &n;
    return nullptr;
}

std::string Node::Describe() const {
    switch (type) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return boolean ? "true" : "false";
        case Type::Int:
            return std::to_string(integer);
        case Type::Float:
            return fmt::format("{}", number);
        case Type::String:
            // Up to 40 bytes are quoted whole; a longer text is cut to 37 plus "...", which makes
            // 40 again.
            return text.size() <= 40 ? "\"" + text + "\"" : "\"" + text.substr(0, 37) + "...\"";
        case Type::Array:
            return fmt::format("an array of {}", items.size());
        case Type::Object:
            return "an object";
    }
    return "?";
}

void Errors::Add(const std::filesystem::path& file, int line, std::string_view message) {
    ++count_;
    // A line of 0 stands for the file as a whole, as when it can't be opened.
    if (line > 0)
        Log("{}:{}: {}", file.string(), line, message);
    else
        Log("{}: {}", file.string(), message);
}

std::unique_ptr<Document> ParseText(std::string_view text, const std::filesystem::path& file,
                                    Errors& errors) {
    auto doc = std::make_unique<Document>();
    doc->file = file;
    LineCounter lines;
    TreeBuilder builder(doc->root, lines);
    CountingIterator first(text.data(), &lines), last(text.data() + text.size(), &lines);
    // In strict mode, anything but whitespace or comments after the root value is an error.
    bool ok = nlohmann::json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json,
                                        /*strict=*/true, /*ignore_comments=*/true);
    if (ok) return doc;
    if (builder.depthLine() > 0)
        errors.Add(file, builder.depthLine(), "invalid JSON: " + builder.error());
    else
        errors.Add(file, LineAt(text, builder.errorPosition()), ParseMessage(builder.error()));
    return nullptr;
}

std::unique_ptr<Document> ParseFile(const std::filesystem::path& file, Errors& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.Add(file, 0, "cannot open the file");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseText(text.str(), file, errors);
}

namespace {

// The count must match exactly. On failure `out` may be partly written, so callers use it only
// when this returns true.
bool ReadFloats(const Node& n, float* out, size_t count) {
    if (!n.Is(Node::Type::Array) || n.items.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!n.items[i].IsNumber()) return false;
        out[i] = float(n.items[i].number);
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ReadHexColor(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float channel[4] = {1, 1, 1, 1};
    // Runs three times for "#RRGGBB", leaving alpha at 1, and four times for "#RRGGBBAA".
    // "#FF8000" gives 1, 128/255 (about 0.502), 0 and 1.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        channel[i] = float(hi * 16 + lo) / 255.0f;
    }
    out = Color{channel[0], channel[1], channel[2], channel[3]};
    return true;
}

const char* Expected(Kind kind) {
    switch (kind) {
        case Kind::Bool:
            return "true or false";
        case Kind::Int:
            return "a whole number";
        case Kind::Float:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Vec2:
            return "[x, y]";
        case Kind::Vec3:
            return "[x, y, z]";
        case Kind::Quat:
            return "Euler degrees [x, y, z]";
        case Kind::Color:
            return "[r, g, b, a] or \"#RRGGBB\" or \"#RRGGBBAA\"";
        default:
            return "nothing";
    }
}

// `out` is written only on success. Int has no case because ReadPlain handles it, so a node that
// isn't an integer reaches the default and fails.
bool ReadKind(const Node& n, Kind kind, Value& out) {
    float f[4];
    switch (kind) {
        case Kind::Bool:
            if (n.Is(Node::Type::Bool)) out = n.boolean;
            return n.Is(Node::Type::Bool);
        case Kind::Float:
            if (n.IsNumber()) out = float(n.number);
            return n.IsNumber();
        case Kind::String:
            if (n.Is(Node::Type::String)) out = n.text;
            return n.Is(Node::Type::String);
        case Kind::Vec2:
            if (ReadFloats(n, f, 2)) return out = Vector2(f[0], f[1]), true;
            return false;
        case Kind::Vec3:
            if (ReadFloats(n, f, 3)) return out = Vector3(f[0], f[1], f[2]), true;
            return false;
        case Kind::Quat:
            if (ReadFloats(n, f, 3)) return out = Euler(Vector3(f[0], f[1], f[2])), true;
            return false;
        case Kind::Color: {
            Color c;
            // A string that isn't a valid hex color goes on to ReadFloats, which refuses it
            // because it is no array. The array form needs all four numbers, alpha included.
            if (n.Is(Node::Type::String) && ReadHexColor(n.text, c)) return out = c, true;
            if (ReadFloats(n, f, 4)) return out = Color{f[0], f[1], f[2], f[3]}, true;
            return false;
        }
        default:
            return false;
    }
}

}  // namespace

bool ReadPlain(const Node& node, Kind kind, Value& out, std::string& why) {
    // Integers are checked before narrowing: 3000000000 fits the node's 64 bits but is reported as
    // out of range. A fraction such as 2.5 is a Float node, so it skips this and ends in "expected
    // a whole number".
    if (kind == Kind::Int && node.Is(Node::Type::Int)) {
        if (node.integer >= INT_MIN && node.integer <= INT_MAX)
            return out = int(node.integer), true;
        why = fmt::format("{} is out of the int range", node.Describe());
        return false;
    }
    if (ReadKind(node, kind, out)) return true;
    why = fmt::format("expected {}, got {}", Expected(kind), node.Describe());
    return false;
}

}  // namespace engine::content
