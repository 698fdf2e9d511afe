// GBK through the C library's iconv. One converter each way per thread, kept open: the sort of a
// long list compares texts many thousand times.
#include "runtime/values/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace rt::gbk {

namespace {

class Converter {
  public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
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

  private:
    iconv_t handle_;
};

// Bytes of the UTF-8 character at the start of `s` (1 for a stray byte).
std::size_t utf8_width(std::string_view s) {
    unsigned char c = static_cast<unsigned char>(s[0]);
    std::size_t n = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    std::size_t k = 1;
    while (k < n && k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80) ++k;
    return k;
}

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

}  // namespace

std::string encode(std::string_view utf8) {
    if (ascii(utf8)) return std::string(utf8);
    return to_gbk().convert(utf8, "?", utf8_width);
}

std::string decode(std::string_view gbk) {
    if (ascii(gbk)) return std::string(gbk);
    return from_gbk().convert(gbk, "\xEF\xBF\xBD", [](std::string_view) { return std::size_t{1}; });
}

std::size_t byte_length(std::string_view utf8) { return ascii(utf8) ? utf8.size() : encode(utf8).size(); }

std::string cut(std::string_view utf8, std::size_t bytes) {
    std::size_t used = 0, pos = 0;
    while (pos < utf8.size()) {
        std::size_t width = utf8_width(utf8.substr(pos));
        std::size_t cost = width == 1 ? 1 : encode(utf8.substr(pos, width)).size();
        if (used + cost > bytes) break;
        used += cost;
        pos += width;
    }
    return std::string(utf8.substr(0, pos));
}

int compare(std::string_view a, std::string_view b) {
    // Two texts that GBK writes alike (characters it lacks become "?") are told apart by their
    // UTF-8, so only equal texts compare equal and a GROUP BY never merges two names.
    int order = 0;
    if (ascii(a) && ascii(b)) {
        order = a.compare(b);
    } else {
        order = encode(a).compare(encode(b));
        if (order == 0) order = a.compare(b);
    }
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace rt::gbk
