#include "qsheet/text/unicode.h"

namespace qsheet {
namespace {

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one character at `at`; answers its length in bytes, or 0 when the bytes there are not a valid character.
std::size_t decode(std::string_view s, std::size_t at, char32_t& code) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[at + k]); };
    unsigned char lead = b(0);
    std::size_t left = s.size() - at;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || left < length) return 0;
    code = lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
        if (!continuation(b(k))) return 0;
        code = (code << 6) | (b(k) & 0x3F);
    }
    bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) return 0;
    return length;
}

void append_utf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(char(code));
    } else if (code < 0x800) {
        out.push_back(char(0xC0 | (code >> 6)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(char(0xE0 | (code >> 12)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (code >> 18)));
        out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    }
}

}  // namespace

namespace {

// Writes the UTF-16 of `s` from `put` on, where there is room for s.size() units (no character takes more
// UTF-16 units than it has bytes); answers the end of what was written.
char16_t* write_utf16(char16_t* put, std::string_view s) {
    for (std::size_t at = 0; at < s.size();) {
        auto lead = static_cast<unsigned char>(s[at]);
        if (lead < 0x80) {  // the common case, taken without decoding
            *put++ = char16_t(lead);
            ++at;
            continue;
        }
        char32_t code = 0;
        std::size_t length = decode(s, at, code);
        if (length == 0) {
            *put++ = replacement_character;
            ++at;
            while (at < s.size() && continuation(static_cast<unsigned char>(s[at]))) ++at;
            continue;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            *put++ = char16_t(0xD800 + (code >> 10));
            *put++ = char16_t(0xDC00 + (code & 0x3FF));
        } else {
            *put++ = char16_t(code);
        }
        at += length;
    }
    return put;
}

}  // namespace

void append_utf16(std::u16string& out, std::string_view s) {
    // A short text is written aside first, so that the string takes only the units it needs (a few stay
    // inside it, without an allocation of their own); a longer one gets its room at once and is cut after.
    constexpr std::size_t aside = 128;
    if (s.size() <= aside) {
        char16_t units[aside];
        out.append(units, std::size_t(write_utf16(units, s) - units));
        return;
    }
    std::size_t start = out.size();
    out.resize(start + s.size());
    char16_t* end = write_utf16(out.data() + start, s);
    out.resize(std::size_t(end - out.data()));
}

std::string to_utf8(std::u16string_view s, std::string_view replacement) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t at = 0; at < s.size(); ++at) {
        char32_t unit = s[at];
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < s.size() && s[at + 1] >= 0xDC00 && s[at + 1] <= 0xDFFF) {
            append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (s[at + 1] - 0xDC00));
            ++at;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            out.append(replacement);  // half a pair stands for no character
        } else {
            append_utf8(out, unit);
        }
    }
    return out;
}

std::u16string n_cst_unicode::of_to_unicode(std::string_view text) const { return of_to_unicode(text, 0); }

std::u16string n_cst_unicode::of_to_unicode(std::string_view text, std::uint16_t) const {
    std::u16string out;
    append_utf16(out, text);
    return out;
}

std::string n_cst_unicode::of_from_unicode(std::u16string_view text) const { return of_from_unicode(text, 0); }

std::string n_cst_unicode::of_from_unicode(std::u16string_view text, std::uint16_t code_page) const {
    return of_from_unicode_ex(text, code_page, '?');
}

std::string n_cst_unicode::of_from_unicode_ex(std::u16string_view text, std::uint16_t, char replacement) const {
    return to_utf8(text, std::string_view(&replacement, 1));
}

}  // namespace qsheet
