/*
 * Cuts a line into tokens in one left-to-right pass with a single cursor, i_. Lex builds a Lexer
 * and calls All, which asks Next for tokens until it gets an End token. Next skips blanks, notes
 * where the token begins and picks the reader from the first character; each reader leaves i_ just
 * past what it took, so the next call carries on from there. Begin and end positions are kept so
 * that later messages can quote the line as written.
 */
#include "app/ScenarioLexer.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>

#include "app/Scenario.h"

namespace app::scenario {

namespace {

bool IdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IdentChar(char c) {
    return IdentStart(c) || std::isdigit(static_cast<unsigned char>(c));
}
bool Digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

class Lexer {
public:
    explicit Lexer(std::string_view line) : s_(line) {}

    std::vector<Token> All() {
        std::vector<Token> out;
        while (true) {
            Token t = Next();
            out.push_back(t);
            if (t.kind == Tok::End) return out;
        }
    }

private:
    Token Next() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
        Token t;
        t.begin = i_;
        if (i_ == s_.size() || s_[i_] == '#') {
            t.end = t.begin;
            return t;
        }
        char c = s_[i_];
        if (c == '"') return String(t);
        // A minus belongs to a number only when a digit follows at once: -5 is one Int token,
        // while - 5 ends at the error below.
        if (Digit(c) || (c == '-' && i_ + 1 < s_.size() && Digit(s_[i_ + 1]))) return Number(t);
        if (IdentStart(c)) {
            while (i_ < s_.size() && IdentChar(s_[i_])) ++i_;
            return Done(t, Tok::Ident);
        }
        // The two-character operators come first, since the first match wins: with < ahead of <=,
        // the line a <= b would give < and then fail at the lone =.
        for (std::string_view op : {"==", "!=", "<=", ">=", "~=", "<", ">"}) {
            if (s_.substr(i_, op.size()) == op) {
                i_ += op.size();
                return Done(t, Tok::Op);
            }
        }
        if (std::string_view(".()[],").find(c) != std::string_view::npos) {
            ++i_;
            return Done(t, Tok::Punct);
        }
        throw Error(fmt::format("unexpected character '{}'", c));
    }

    // Fills the caller's token as well as returning it; Number relies on that, calling this for
    // the text and then adding the value to the same token.
    Token Done(Token& t, Tok kind) {
        t.kind = kind;
        t.end = i_;
        t.text = std::string(s_.substr(t.begin, t.end - t.begin));
        return t;
    }

    Token String(Token& t) {
        std::string out;
        ++i_;
        while (true) {
            if (i_ >= s_.size()) throw Error("a string is not closed with \"");
            char c = s_[i_++];
            if (c == '"') break;
            if (c == '\\') {
                if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\\'))
                    throw Error("only \\\" and \\\\ may follow a backslash in a string");
                c = s_[i_++];
            }
            out += c;
        }
        t.kind = Tok::String;
        t.end = i_;
        t.value = out;
        t.text = std::move(out);
        return t;
    }

    Token Number(Token& t) {
        if (s_[i_] == '-') ++i_;
        while (i_ < s_.size() && Digit(s_[i_])) ++i_;
        // The dot counts only with a digit after it: 1.5 is a Float, but 3.x gives Int 3, then the
        // dot, then x.
        bool decimal = i_ + 1 < s_.size() && s_[i_] == '.' && Digit(s_[i_ + 1]);
        if (decimal) {
            ++i_;
            while (i_ < s_.size() && Digit(s_[i_])) ++i_;
        }
        // Without this, 12ab would silently split into 12 and ab.
        if (i_ < s_.size() && IdentChar(s_[i_])) throw Error("a number runs into a name");
        std::string_view digits = s_.substr(t.begin, i_ - t.begin);
        Done(t, decimal ? Tok::Float : Tok::Int);
        if (decimal) {
            t.value = Parsed<float>(digits, "a decimal");
        } else {
            t.value = Parsed<int>(digits, "an integer");
        }
        return t;
    }

    // Too large a number, or a decimal too small to be told from 0, is refused rather than
    // rounded: a scenario that means a value should get that value.
    template <typename T>
    static T Parsed(std::string_view digits, const char* what) {
        T n{};
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (ec != std::errc() || end != digits.data() + digits.size())
            throw Error(fmt::format("{} does not fit in {}", digits, what));
        return n;
    }

    std::string_view s_;
    size_t i_ = 0;
};

}  // namespace

std::vector<Token> Lex(std::string_view line) {
    return Lexer(line).All();
}

}  // namespace app::scenario
