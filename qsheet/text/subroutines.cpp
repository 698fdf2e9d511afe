#include "qsheet/text/subroutines.h"

#include "runtime/windows/message_box.h"

namespace qsheet {
namespace {

void refuse(char letter, const char* overload) {
    rt::message_box("Error", std::string("Invalid argument type in of_pack('") + letter + "', " + overload + ")",
                    rt::Icon::stop);
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;  // lower-case letters too, as the writers have always read them
}

}  // namespace

Bytes n_qsheet_subroutines::of_pack(char letter, double value) const {
    if (letter != 'd') {
        refuse(letter, "double");
        return {};
    }
    return std::move(Record(0).d(value)).finish().substr(4);
}

Bytes n_qsheet_subroutines::of_pack(char letter, std::uint32_t value) const {
    int width = letter == 'v' ? 2 : letter == 'V' ? 4 : (letter == 'C' || letter == 'c') ? 1 : 0;
    if (width == 0) {
        refuse(letter, "ulong");
        return {};
    }
    Bytes out(std::size_t(width), '\0');
    for (int k = 0; k < width; ++k, value >>= 8) out[std::size_t(k)] = char(value & 0xFF);
    return out;
}

Bytes n_qsheet_subroutines::of_hex_to_blob(std::string_view hex) const {
    Bytes out;
    out.reserve(hex.size() / 2 + 1);
    std::size_t at = 0;
    if (hex.size() % 2 == 1) {
        // an odd text: its last character forms the last byte alone, so pair from the front and finish it apart
        for (; at + 1 < hex.size(); at += 2) out.push_back(char(16 * hex_value(hex[at]) + hex_value(hex[at + 1])));
        out.push_back(char(hex_value(hex[at])));
        return out;
    }
    for (; at < hex.size(); at += 2) out.push_back(char(16 * hex_value(hex[at]) + hex_value(hex[at + 1])));
    return out;
}

std::string n_qsheet_subroutines::of_prepare_text(std::string_view text) const {
    // One pass. A run of carriage returns ending in a line feed is one break, as a search for CR LF from the start
    // after every replacement makes it; a lone carriage return is a break of its own.
    std::size_t first = text.find('\r');
    if (first == std::string_view::npos) return std::string(text);
    std::string out(text.substr(0, first));
    out.reserve(text.size());
    for (std::size_t at = first; at < text.size(); ++at) {
        if (text[at] != '\r') {
            out.push_back(text[at]);
            continue;
        }
        std::size_t run = at;
        while (run < text.size() && text[run] == '\r') ++run;
        if (run < text.size() && text[run] == '\n') {
            out.push_back('\n');
            at = run;
        } else {
            out.append(run - at, '\n');
            at = run - 1;
        }
    }
    return out;
}

}  // namespace qsheet
