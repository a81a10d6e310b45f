#pragma once
// Splits one scenario line into tokens: names, integers, decimals, double-quoted strings (with
// \" and \\ inside), punctuation and comparison operators. A '#' outside a string ends the line.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

namespace app::scenario {

enum class Tok { Ident, Int, Float, String, Punct, Op, End };

struct Token {
    Tok kind = Tok::End;
    std::string text;           // a name, punctuation or operator; a string's contents
    engine::Value value;        // a number's or a string's value
    size_t begin = 0, end = 0;  // where it stands in the line
};

// Always ends with one End token; throws Error at a character that starts no token.
std::vector<Token> Lex(std::string_view line);

}  // namespace app::scenario
