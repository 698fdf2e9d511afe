// Small helpers on UTF-8 text, counted in characters (never in bytes).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rt::text {

std::size_t length(std::string_view utf8);                                                         // characters
std::string mid(std::string_view utf8, std::size_t start, std::size_t count = std::string::npos);  // from 0
std::string left(std::string_view utf8, std::size_t count);
std::string right(std::string_view utf8, std::size_t count);
bool starts_with(std::string_view s, std::string_view prefix);
bool ends_with(std::string_view s, std::string_view suffix);
std::string trim(std::string_view s);  // blanks only, for places where a rule trims explicitly
std::vector<std::string> split(std::string_view s, char separator);
std::string replace_all(std::string_view s, std::string_view from, std::string_view to);
// Case-insensitive equality for ASCII names (controls, columns, properties).
bool iequals(std::string_view a, std::string_view b);
std::string lower(std::string_view ascii);
// Whether the text is valid UTF-8.
bool valid_utf8(std::string_view s);

}  // namespace rt::text
