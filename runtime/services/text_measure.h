// Measuring text as the screen sets it: how many pixels wide a text is in a face, a size and a
// weight. The backend answers (`rt::backend().text_width`): on a screen its font system, with the
// face that the machine has or the one it puts in its place; with no screen the table here, which
// knows no faces, so that a run without a screen counts alike on every machine.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt::measure {

struct Font {
    std::string face;  // empty: the screen's own
    int points = 10;
    int weight = 400;  // 400 normal, 700 bold
    bool operator==(const Font&) const = default;
};

// The table: a blank is three tenths of the font's height wide, at 96 pixels to the inch, whatever
// the face and the weight; a run of blanks is as many times that. Any other text cannot be
// measured without a screen, nor can a font of no size.
std::optional<double> table_width(const Font& font, std::string_view text);

}  // namespace rt::measure
