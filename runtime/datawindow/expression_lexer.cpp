/*
 * Cuts expression text into a flat list of tokens in one left-to-right pass, choosing the kind of
 * token from the first character and, for digits, from what follows them. Literals are converted
 * here, so the parser receives numbers, dates and unescaped text ready for use. A list that comes
 * back ends with an end token; bad input raises ExpressionError and yields no list. The helpers
 * keep no state between calls.
 */
#include "runtime/datawindow/expression_lexer.h"

#include <cctype>
#include <charconv>

#include "runtime/datawindow/expression.h"
#include "runtime/values/text.h"

namespace rt::dw::lex {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }
// Bytes with the high bit set count as letters, so names in multi-byte text such as UTF-8 Chinese
// stay whole. The cast matters: isalpha is undefined for a negative char.
bool name_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); }
bool name_char(char c) { return name_start(c) || digit(c) || c == '$'; }

// Characters without a special meaning stand for themselves, which is how ~' yields a quote and ~~
// a tilde.
char unescape(char c) {
    switch (c) {
        case 'n':
            return '\n';
        case 't':
            return '\t';
        case 'r':
            return '\r';
        case 'f':
            return '\f';
        case 'v':
            return '\v';
        case 'b':
            return '\b';
        default:
            return c;
    }
}

// A date "yyyy-mm-dd", optionally with " hh:mm[:ss]", written bare in an expression.
std::size_t date_literal(std::string_view s, std::size_t i, Value& value) {
    std::size_t j = i;
    auto digits = [&](std::size_t min, std::size_t max) {
        std::size_t start = j;
        while (j < s.size() && digit(s[j]) && j - start < max) ++j;
        return j - start >= min;
    };
    if (!digits(4, 4) || j >= s.size() || s[j] != '-') return 0;
    ++j;
    if (!digits(1, 2) || j >= s.size() || s[j] != '-') return 0;
    ++j;
    // A third digit, a letter or a dot after the day rules the date out: 2024-01-155 gives 0 here
    // and is then read as 2024 minus 01 minus 155.
    if (!digits(1, 2) || (j < s.size() && (name_char(s[j]) || s[j] == '.'))) return 0;
    auto date = Date::parse(s.substr(i, j - i));
    if (!date) return 0;
    value = Value(*date);
    std::size_t k = j;
    if (k + 1 < s.size() && s[k] == ' ' && digit(s[k + 1])) {
        std::size_t t = k + 1, start = t;
        while (t < s.size() && (digit(s[t]) || s[t] == ':')) ++t;
        // A colon is required, so in "2024-01-15 3" the 3 is left for the next token. With
        // "2024-01-15 08:30" the result covers 16 characters.
        if (auto time = Time::parse(s.substr(start, t - start));
            time && s.substr(start, t - start).find(':') != std::string_view::npos) {
            value = Value(DateTime(*date, *time));
            return t - i;
        }
    }
    return j - i;
}

}  // namespace

std::vector<Token> tokens(std::string_view s) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        Token t;
        t.at = i;
        if (c == '\'' || c == '"') {
            std::size_t j = i + 1;
            std::string text;
            while (j < s.size() && s[j] != c) {
                if (s[j] == '~' && j + 1 < s.size()) {
                    text += unescape(s[j + 1]);
                    j += 2;
                } else {
                    text += s[j++];
                }
            }
            if (j >= s.size()) throw ExpressionError("未结束的文字: " + std::string(s.substr(i)));
            t.kind = Kind::text;
            t.text = std::move(text);
            t.value = Value(t.text);
            i = j + 1;
        } else if (std::size_t n = digit(c) ? date_literal(s, i, t.value) : 0) {
            t.kind = Kind::date;
            i += n;
        } else if (digit(c) || (c == '.' && i + 1 < s.size() && digit(s[i + 1]))) {
            std::size_t j = i;
            while (j < s.size() && (digit(s[j]) || s[j] == '.')) ++j;
            auto d = Decimal::parse(s.substr(i, j - i));
            if (!d) throw ExpressionError("不是数字: " + std::string(s.substr(i, j - i)));
            t.kind = Kind::number;
            t.value = Value(*d);
            i = j;
        } else if (c == '#' && i + 1 < s.size() && digit(s[i + 1])) {
            std::size_t j = i + 1;
            while (j < s.size() && digit(s[j])) ++j;
            // A column number past any grid's columns is refused by name later; one too long to
            // count is refused here, rather than escaping as an out-of-range error.
            long long number = 0;
            auto digits = s.substr(i + 1, j - i - 1);
            if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc())
                throw ExpressionError("没有第 " + std::string(digits) + " 列");
            t.kind = Kind::column_number;
            t.value = Value(number);
            i = j;
        } else if (name_start(c)) {
            std::size_t j = i;
            while (j < s.size() && name_char(s[j])) ++j;
            t.kind = Kind::name;
            t.text = text::lower(s.substr(i, j - i));
            i = j;
        } else {
            static const char* const pairs[] = {"<>", "<=", ">=", "!="};
            t.kind = Kind::symbol;
            // Two-character symbols go first, or <= would split into < and =.
            for (const char* p : pairs)
                if (s.substr(i, 2) == p) t.text = p;
            if (t.text.empty()) {
                if (std::string_view("=<>+-*/(),^").find(c) == std::string_view::npos)
                    throw ExpressionError("表达式中有不认识的字符: " + std::string(s.substr(i)));
                t.text = std::string(1, c);
            }
            i += t.text.size();
        }
        out.push_back(std::move(t));
    }
    // Parser::peek clamps to this last token, so the list must never be empty, even for blank
    // source.
    Token end;
    end.at = s.size();
    out.push_back(end);
    return out;
}

}  // namespace rt::dw::lex
