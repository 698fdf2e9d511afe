// Texts set on paper: a text wider than its box goes on in further lines inside it, and the band
// grows by as much, so that nothing a print holds is cut at a column's edge; a figure is never
// broken across lines, but set smaller where its box is too narrow for it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/services/print_bands.h"
#include "runtime/services/text_measure.h"

namespace rt::print {

// How wide a text stands on paper in the document's units: as the backend measures it where it
// can; otherwise a wide character (Chinese, full-width signs) as wide as the font is high and any
// other at six tenths of that, a little more than the faces set them, so that a line reckoned to
// fit does fit.
double paper_width(const measure::Font& font, std::string_view text);
// The font a text item is set in: the program's own face, at the item's size and weight.
measure::Font font_of(const Item& item);

// The lines a text takes in a box that wide: each as long as fits, broken between words of
// letters and figures, or anywhere in Chinese; a word wider than the box on its own is broken
// inside. A line break in the text starts a line. A text that fits stays one line.
std::vector<std::string> break_lines(std::string_view text, const measure::Font& font, double width);

// The size a text is set in so that no figure of it (a number, an amount, a date, a document's
// number: the text itself, or a word of it) is broken across lines of a box that wide: its own,
// or the largest smaller one at which each figure fits the box on its own.
int figure_size(const Item& item, double width);

// How much wider than its box a text has to be to stand at its own size: `figures` for every figure
// of it to stand whole on one line, where it would otherwise be set smaller (`figure_size`), `line`
// for each of its paragraphs to stand on one line, where it would otherwise take more. None where
// it fits.
struct Shortfall {
    int figures = 0;
    int line = 0;
};
Shortfall shortfall(const Item& item);

// Sets every text of the band in its box, its figures whole (`figure_size`): one that does not
// fit takes its lines, growing by a pitch for each line beyond the first. What stands below it
// moves down as much, and a frame or a line that reaches past it grows with it; the texts beside
// it stay at its first line.
Band set_texts(Band band);

// A set band taller than the room left on a page, cut so that its first part fills that room:
// between its texts, or between two lines of a text of several; a frame or a line that crosses
// the cut goes on both sides of it. Answers the two parts; the first is empty when nothing fits
// above any cut.
std::pair<Band, Band> cut_band(const Band& band, int room);

}  // namespace rt::print
