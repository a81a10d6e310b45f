#pragma once
// Content files as a tree of JSON values that remember their line, so every complaint about
// authored data can point a designer at FILE:LINE. Also the conversions from a value to the
// plain reflected kinds (numbers, vectors, colours...), which need no other object to exist.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine::content {

struct Node {
    enum class Type : uint8_t { Null, Bool, Int, Float, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    int line = 0;  // 1-based line of the value's first character
    int64_t integer = 0;
    double number = 0;        // set for Int too, so either reads as a float
    std::string text;         // a String's value
    std::string key;          // the member name, for a value inside an Object
    std::vector<Node> items;  // elements of an Array or members of an Object, in file order

    bool Is(Type t) const { return type == t; }
    bool IsNumber() const { return type == Type::Int || type == Type::Float; }
    // The first member named `name`; null when absent or when this is not an Object.
    const Node* Find(std::string_view name) const;
    // How the value reads in a message: "string", "array of 2", ...
    std::string Describe() const;
};

struct Document {
    std::filesystem::path file;
    Node root;
};

// Logs one `FILE:LINE: message` line per problem and counts them.
class Errors {
public:
    void Add(const std::filesystem::path& file, int line, std::string_view message);
    int count() const { return count_; }

private:
    int count_ = 0;
};

// Reads a JSON file (comments allowed). Null after logging when it can't be read or parsed.
std::unique_ptr<Document> ParseFile(const std::filesystem::path& file, Errors& errors);
std::unique_ptr<Document> ParseText(std::string_view text, const std::filesystem::path& file,
                                    Errors& errors);

// Reads a value of a kind that needs no other object: Bool, Int, Float, String, Vec2, Vec3,
// Color, Quat (written as Euler degrees). False with the reason in `why` otherwise.
bool ReadPlain(const Node& node, Kind kind, Value& out, std::string& why);

}  // namespace engine::content
