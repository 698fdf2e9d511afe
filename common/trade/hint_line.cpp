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

void HintLine::show_column(const std::vector<ColumnHint>& hints, std::string_view object) {
    // Headings and the grid's other texts bear "_t" or "t_" in their names; only the cells hint.
    if (object.find("_t") != std::string_view::npos || object.find("t_") != std::string_view::npos) return;
    // Every hint whose column the name holds is written in turn: the last of them stays.
    for (const ColumnHint& hint : hints)
        if (object.find(hint.column) != std::string_view::npos) show(hint.text);
}

}  // namespace trade
