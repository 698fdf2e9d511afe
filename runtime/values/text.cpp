// UTF-8 text counted in characters: a character is a lead byte and its continuation bytes.
#include "runtime/values/text.h"

#include <algorithm>

namespace rt::text {

namespace {

// A continuation byte has the bits 10xxxxxx. In "中" (E4 B8 AD), E4 masks to C0 and is a lead byte,
// while B8 and AD mask to 80.
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offset of the character numbered `index` (or the end of the text).
std::size_t offset_of(std::string_view s, std::size_t index) {
    // Each round steps over one lead byte and its continuation bytes, so index 1 in "中a" gives
    // offset 3. An index past the end stops at s.size(), which keeps the callers' substr in range.
    std::size_t pos = 0;
    while (pos < s.size() && index > 0) {
        ++pos;
        while (pos < s.size() && continuation(static_cast<unsigned char>(s[pos]))) ++pos;
        --index;
    }
    return pos;
}

// Bytes of a multi-byte character lie outside A to Z, so Chinese text passes through unchanged.
char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Counting the bytes that are not continuation bytes counts the characters: "中a" has 4 bytes and
// gives 2.
std::size_t length(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return !continuation(static_cast<unsigned char>(c)); }));
}

std::string mid(std::string_view utf8, std::size_t start, std::size_t count) {
    std::size_t from = offset_of(utf8, start);
    std::string_view rest = utf8.substr(from);
    // The count is measured from `from`, not from the start of the text. Without a count the rest
    // is taken whole, with no second walk.
    return std::string(rest.substr(0, count == std::string::npos ? rest.size() : offset_of(rest, count)));
}

std::string left(std::string_view utf8, std::size_t count) {
    return std::string(utf8.substr(0, offset_of(utf8, count)));
}

std::string right(std::string_view utf8, std::size_t count) {
    std::size_t total = length(utf8);
    // The test comes first because total - count is unsigned and would wrap around. With 5
    // characters and count 2, mid starts at character 3.
    return count >= total ? std::string(utf8) : mid(utf8, total - count);
}

bool starts_with(std::string_view s, std::string_view prefix) { return s.starts_with(prefix); }
bool ends_with(std::string_view s, std::string_view suffix) { return s.ends_with(suffix); }

std::string trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// Gives one part more than there are separators, empty ones included: "a,,b" gives "a", "", "b",
// and an empty text gives one empty part.
std::vector<std::string> split(std::string_view s, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t pos; (pos = s.find(separator, start)) != std::string_view::npos; start = pos + 1) {
        parts.emplace_back(s.substr(start, pos - start));
    }
    parts.emplace_back(s.substr(start));
    return parts;
}

std::string replace_all(std::string_view s, std::string_view from, std::string_view to) {
    // An empty `from` would be found at every position without moving `start` on, and the loop
    // would never end.
    if (from.empty()) return std::string(s);
    std::string out;
    std::size_t start = 0;
    // The search goes on behind the match in the source, so inserted text is not searched again:
    // "aaa" with "aa" replaced by "a" gives "aa".
    for (std::size_t pos; (pos = s.find(from, start)) != std::string_view::npos; start = pos + from.size()) {
        out.append(s.substr(start, pos - start)).append(to);
    }
    return out.append(s.substr(start));
}

bool iequals(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal is given no end for `b`.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower_ascii(x) == lower_ascii(y); });
}

std::string lower(std::string_view ascii) {
    std::string out(ascii);
    std::transform(out.begin(), out.end(), out.begin(), lower_ascii);
    return out;
}

bool valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t extra;
        char32_t code;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, code = c & 0x07;
        } else {
            // A continuation byte without a lead, or a byte from F8 up, cannot begin a character.
            return false;
        }
        // The last byte needed is at i + extra, so a character cut off at the end of the text
        // fails here before it is read.
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(s[i + k]);
            if (!continuation(next)) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
        // `least` is indexed by the number of continuation bytes. C0 80 decodes to 0, below the
        // 0x80 that a two-byte form must reach, and is refused.
        if (code < least[extra] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace rt::text
