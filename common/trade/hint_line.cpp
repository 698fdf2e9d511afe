#include "common/trade/hint_line.h"

#include <string>

#include "runtime/windows/controls.h"

namespace trade {

namespace {
constexpr rt::Colour red = rt::rgb(255, 0, 0);
constexpr rt::Colour blue = rt::rgb(0, 0, 255);
}  // namespace

void HintLine::show(std::string_view hint) { line_.set_text(std::string(hint)); }

void HintLine::blink() { line_.set_text_colour(line_.text_colour() == red ? blue : red); }

void HintLine::show_column(const std::vector<ColumnHint>& hints, std::string_view column) {
    for (const ColumnHint& hint : hints)
        if (hint.column == column) show(hint.text);
}

}  // namespace trade
