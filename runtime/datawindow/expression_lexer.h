// The tokens of the grids' expression language; used by the parser only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/value.h"

namespace rt::dw::lex {

enum class Kind { end, number, text, date, name, column_number, symbol };

struct Token {
    Kind kind = Kind::end;
    std::string text;  // a name in lower case, a symbol as written, a text literal unescaped
    Value value;       // numbers and dates
    std::size_t at = 0;
};

// Throws ExpressionError for an unterminated text or a character that starts no token.
std::vector<Token> tokens(std::string_view source);

}  // namespace rt::dw::lex
