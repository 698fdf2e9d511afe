/*
 * Answers a blank run's width by arithmetic, without consulting any font.
 */
#include "runtime/services/text_measure.h"

#include <algorithm>
#include <cmath>

namespace rt::measure {

std::optional<double> table_width(const Font& font, std::string_view text) {
    // Empty text passes too and measures 0; three blanks at 10 points measure 12.
    if (font.points <= 0 || !std::ranges::all_of(text, [](char c) { return c == ' '; })) return std::nullopt;
    const double blank = font.points * 96.0 / 72.0 * 0.3;
    return blank * static_cast<double>(text.size());
}

}  // namespace rt::measure
