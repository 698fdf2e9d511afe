/*
 * Interns cell formats: up to the XF limit, each new look gets one XF record, while equal fonts
 * and equal number-format texts are shared. Registration tries the recent formats first, then the
 * hash map, and builds records only when both miss. The results wait in vectors until the workbook
 * writes them. A place in a vector fixes the index in the file, so entries may only be appended,
 * never reordered or removed.
 */
#include "qsheet/workbook/formats.h"

#include <algorithm>
#include <cctype>

namespace qsheet {

const std::vector<SystemFormat>& d_dw2qsheet_systemFormat() {
    static const std::vector<SystemFormat> formats = {
        {"0", 2},          {"0.00", 3},      {"#,##0", 4},     {"#,##0.00", 5},  {"0%", 10},
        {"0.00%", 11},     {"0.00E+00", 12}, {"# ?/?", 13},    {"# ?\?/??", 14}, {"mm:ss", 46},
        {"[h]:mm:ss", 47}, {"mm:ss.0", 48},  {"##0.0E+0", 49}, {"@", 50}};
    return formats;
}

n_qsheet_formats::n_qsheet_formats()
    : ids_system_formats(d_dw2qsheet_systemFormat()), ii_system_count(int(ids_system_formats.size())) {}

long n_qsheet_formats::of_register(n_qsheet_format& format) {
    format.normalise_num_format();
    // An unused slot holds a default format with position 0, so the position test keeps a real
    // default format from matching it.
    for (const Recent& seen : recent_)
        if (seen.position > 0 && format.same_format(seen.format)) return seen.position;
    if (auto found = positions_.find(format); found != positions_.end()) {
        note(format, found->second);
        return found->second;
    }
    if (long(is_xf_keys.size()) >= max_xf_positions) return 1;
    n_qsheet_format original = format;
    long p = long(is_xf_keys.size()) + 1;
    is_xf_keys.push_back(format.of_get_format_key());
    // Five default fonts come first in the file and BIFF skips font index 4, so the first
    // registered font, number 1, gets index 6.
    format.ii_font_index = std::uint16_t(register_font(format) + 5);
    register_num_format(format);
    // The XF record carries the font and number-format indexes, so it is built after both are
    // registered.
    iblb_xfs.push_back(format.of_get_xf("cell"));
    // Registering rewrote the number-format index and the colours; the format as it now stands is the same XF.
    remember(original, p);
    remember(format, p);
    note(format, p);
    return p;
}

void n_qsheet_formats::note(const n_qsheet_format& format, long position) {
    // The slots are reused in turn: the ninth note overwrites the first.
    recent_[next_recent_++ % recent_.size()] = {format, position};
}

void n_qsheet_formats::remember(const n_qsheet_format& format, long position) {
    // If the rewritten format equals one already known, the earlier position stands.
    if (positions_.try_emplace(format, position).second) {
        n_qsheet_format copy = format;
        xf_key_positions_.try_emplace(copy.of_get_format_key(), position);
    }
}

int n_qsheet_formats::register_font(const n_qsheet_format& format) {
    if (auto found = fonts_.find(format); found != fonts_.end()) return found->second;
    int f = int(is_font_keys.size()) + 1;
    is_font_keys.push_back(format.of_get_font_key());
    iblb_fonts.push_back(format.of_get_font());
    fonts_.emplace(format, f);
    font_key_positions_.emplace(is_font_keys.back(), f);
    return f;
}

void n_qsheet_formats::register_num_format(n_qsheet_format& format) {
    std::string lower = format.is_num_format.str();
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    // An index already set wins over the text.
    if (format.is_num_format.empty() || lower == "general" || format.ii_num_format_index != 0) return;
    auto system = std::find_if(ids_system_formats.begin(), ids_system_formats.begin() + ii_system_count,
                               [&](const SystemFormat& row) { return row.Key == format.is_num_format; });
    if (system != ids_system_formats.begin() + ii_system_count) {
        // The table's numbers are one too high: "0.00" stands there as 3 and becomes index 2.
        format.ii_num_format_index = std::uint16_t(system->index - 1);
        return;
    }
    int n = of_find_num_format(format.is_num_format.str());
    if (n <= 0) {
        // Texts Excel cannot hold, and texts past the last user index, stay General.
        bool too_long = format.is_num_format.size() > 255;
        // With 218 texts stored the next one gets 382, the last index; with 219 stored it is
        // refused and the format's index stays 0.
        if (too_long || int(is_num_formats.size()) + 164 > last_num_format_index) return;
        is_num_formats.push_back(format.is_num_format.str());
        n = int(is_num_formats.size());
        num_format_positions_.emplace(format.is_num_format.str(), n);
    }
    format.ii_num_format_index = std::uint16_t(n + 163);
}

int n_qsheet_formats::of_find_font(const std::string& font_key) const {
    auto found = font_key_positions_.find(font_key);
    return found == font_key_positions_.end() ? -1 : found->second;
}

long n_qsheet_formats::of_find_xf(const std::string& format_key) const {
    auto found = xf_key_positions_.find(format_key);
    return found == xf_key_positions_.end() ? -1 : found->second;
}

long n_qsheet_formats::of_find_xf(const n_qsheet_format& format) const {
    n_qsheet_format probe = format;
    // The argument is const and the stored formats are normalised, so a copy is normalised for the
    // search.
    probe.normalise_num_format();
    auto found = positions_.find(probe);
    return found == positions_.end() ? -1 : found->second;
}

int n_qsheet_formats::of_find_num_format(const std::string& text) const {
    auto found = num_format_positions_.find(text);
    return found == num_format_positions_.end() ? -1 : found->second;
}

}  // namespace qsheet
