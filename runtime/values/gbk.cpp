// GBK through the C library's iconv. One converter each way per thread, kept open: the sort of a
// long list compares texts many thousand times.
#include "runtime/values/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace rt::gbk {

namespace {

// Bytes of the UTF-8 character at the start of `s` (1 for a stray byte).
std::size_t utf8_width(std::string_view s) {
    unsigned char c = static_cast<unsigned char>(s[0]);
    std::size_t n = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    std::size_t k = 1;
    while (k < n && k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80) ++k;
    return k;
}

class Converter {
  public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        // The C library's failure is this one pointer made from -1.
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
            throw std::runtime_error(std::string("无法转换编码 ") + from + " -> " + to);
        }
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts all of `in`; at a sequence it cannot convert, writes `replacement` and skips
    // `skip(rest)` bytes.
    template <class Skip>
    std::string convert(std::string_view in, std::string_view replacement, Skip skip) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        out.reserve(in.size() + 8);
        char* source = const_cast<char*>(in.data());
        std::size_t source_left = in.size();
        char buffer[256];
        while (source_left > 0) {
            char* target = buffer;
            std::size_t target_left = sizeof buffer;
            std::size_t done = iconv(handle_, &source, &source_left, &target, &target_left);
            out.append(buffer, static_cast<std::size_t>(target - buffer));
            if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
                // EILSEQ (a character GBK lacks, or a bad sequence) or EINVAL (a cut-off one).
                std::size_t n = std::min(skip(std::string_view(source, source_left)), source_left);
                out.append(replacement);
                source += n;
                source_left -= n;
                iconv(handle_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

    // Converts all of `in`, leaving out each character the target lacks; the converter must
    // have been opened to ignore them.
    std::string convert_leaving_out(std::string_view in) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        std::string out(in.size(), '\0');  // no code is longer than its UTF-8
        char* source = const_cast<char*>(in.data());
        std::size_t source_left = in.size();
        char* target = out.data();
        std::size_t target_left = out.size();
        while (source_left > 0) {
            const char* before = source;
            if (iconv(handle_, &source, &source_left, &target, &target_left) != static_cast<std::size_t>(-1)) break;
            // Left out characters are told at the end of a stretch converted; a character the
            // converter stops at without going on is left out here.
            if (errno == E2BIG) break;
            if (source == before) {
                const std::size_t n = std::min(utf8_width(std::string_view(source, source_left)), source_left);
                source += n;
                source_left -= n;
            }
        }
        out.resize(out.size() - target_left);
        return out;
    }

  private:
    iconv_t handle_;
};

bool ascii(std::string_view s) {
    for (char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

Converter& to_gbk() {
    thread_local Converter converter("GBK", "UTF-8");
    return converter;
}

Converter& from_gbk() {
    thread_local Converter converter("UTF-8", "GBK");
    return converter;
}

// The GBK code of every character of the basic plane, made once through iconv: sorting and
// counting then look one character up instead of converting whole texts. A one-byte code is at
// most 0xFF (the euro sign is 0x80), a two-byte code has its lead byte from 0x81, and a character
// GBK lacks is "?".
class CodeTable {
  public:
    static const CodeTable& instance() {
        static const CodeTable table;
        return table;
    }
    std::uint16_t code(char32_t c) const { return c < codes_.size() ? codes_[c] : question; }

  private:
    static constexpr std::uint16_t question = '?';
    // The characters are converted at once, each followed by a newline, and the converter leaves
    // out those GBK lacks: the bytes between two newlines are one character's code, or none. No
    // byte of a two-byte code is a newline. One conversion of each character apart took as long
    // as the first sort of a few thousand names.
    CodeTable() : codes_(0x10000, question) {
        std::string text;
        text.reserve(std::size_t{0x10000} * 4);
        std::vector<char32_t> characters;
        for (char32_t c = 0; c < 0x10000; ++c) {
            if (c < 0x80) {
                codes_[c] = static_cast<std::uint16_t>(c);
            } else if (c < 0xD800 || c > 0xDFFF) {
                add_utf8(text, c);
                text += '\n';
                characters.push_back(c);
            }
        }
        const std::string bytes = Converter("GBK//IGNORE", "UTF-8").convert_leaving_out(text);
        std::size_t next = 0;
        for (std::size_t at = 0; at < bytes.size() && next < characters.size(); ++next) {
            const std::size_t end = bytes.find('\n', at);
            const std::string_view code(bytes.data() + at, (end == std::string::npos ? bytes.size() : end) - at);
            if (code.size() == 2) {
                codes_[characters[next]] = static_cast<std::uint16_t>(static_cast<unsigned char>(code[0]) << 8 |
                                                                      static_cast<unsigned char>(code[1]));
            } else if (code.size() == 1) {
                codes_[characters[next]] = static_cast<unsigned char>(code[0]);
            }
            if (end == std::string::npos) break;
            at = end + 1;
        }
    }
    // The UTF-8 of a character from U+0080 of the basic plane, added to `out`.
    static void add_utf8(std::string& out, char32_t c) {
        if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    std::vector<std::uint16_t> codes_;
};

// The character at `pos` of UTF-8 text, advancing `pos`; a stray byte reads as one character
// that GBK lacks.
char32_t next_character(std::string_view s, std::size_t& pos) {
    constexpr char32_t broken = 0x110000;
    unsigned char lead = static_cast<unsigned char>(s[pos]);
    // Most characters of a name are ASCII or a whole three-byte sequence (a Chinese character).
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    if ((lead & 0xF0) == 0xE0 && pos + 2 < s.size()) {
        const auto second = static_cast<unsigned char>(s[pos + 1]), third = static_cast<unsigned char>(s[pos + 2]);
        if ((second & 0xC0) == 0x80 && (third & 0xC0) == 0x80) {
            pos += 3;
            return char32_t(lead & 0x0F) << 12 | char32_t(second & 0x3F) << 6 | (third & 0x3F);
        }
    }
    std::size_t expected = lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::size_t width = utf8_width(s.substr(pos));
    pos += width;
    if (width != expected) return broken;
    char32_t c = lead & (0x7F >> width);
    for (std::size_t k = 1; k < width; ++k) c = (c << 6) | (static_cast<unsigned char>(s[pos - width + k]) & 0x3F);
    return c;
}

// Where bytes are compared one character at a time: a one-byte code sorts before every two-byte
// code, because its only byte is below every lead byte of two.
std::uint32_t sort_key(std::uint16_t code) { return code > 0xFF ? code : std::uint32_t{code} << 8; }
std::size_t width_of(std::uint16_t code) { return code > 0xFF ? 2 : 1; }

}  // namespace

std::string encode(std::string_view utf8) {
    if (ascii(utf8)) return std::string(utf8);
    return to_gbk().convert(utf8, "?", utf8_width);
}

std::string decode(std::string_view gbk) {
    if (ascii(gbk)) return std::string(gbk);
    return from_gbk().convert(gbk, "\xEF\xBF\xBD", [](std::string_view) { return std::size_t{1}; });
}

std::size_t byte_length(std::string_view utf8) {
    if (ascii(utf8)) return utf8.size();
    const CodeTable& table = CodeTable::instance();
    std::size_t bytes = 0;
    for (std::size_t pos = 0; pos < utf8.size();) bytes += width_of(table.code(next_character(utf8, pos)));
    return bytes;
}

std::string cut(std::string_view utf8, std::size_t bytes) {
    const CodeTable& table = CodeTable::instance();
    std::size_t used = 0, pos = 0;
    while (pos < utf8.size()) {
        std::size_t next = pos;
        std::size_t cost = width_of(table.code(next_character(utf8, next)));
        if (used + cost > bytes) break;
        used += cost;
        pos = next;
    }
    return std::string(utf8.substr(0, pos));
}

int compare(std::string_view a, std::string_view b) {
    // A common beginning is the same in GBK; step back to the start of its last character.
    std::size_t common = 0;
    while (common < a.size() && common < b.size() && a[common] == b[common]) ++common;
    if (common == a.size() && common == b.size()) return 0;
    auto inside = [&](std::string_view s) {
        return common < s.size() && (static_cast<unsigned char>(s[common]) & 0xC0) == 0x80;
    };
    while (common > 0 && (inside(a) || inside(b))) --common;
    const CodeTable& table = CodeTable::instance();
    std::size_t i = common, j = common;
    while (i < a.size() && j < b.size()) {
        std::uint32_t x = sort_key(table.code(next_character(a, i)));
        std::uint32_t y = sort_key(table.code(next_character(b, j)));
        if (x != y) return x < y ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    // Two texts that GBK writes alike (characters it lacks become "?") are told apart by their
    // UTF-8, so only equal texts compare equal and a GROUP BY never merges two names.
    int order = a.substr(common).compare(b.substr(common));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace rt::gbk
