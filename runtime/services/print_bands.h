// What a print is laid out of: texts, lines and frames in their boxes, gathered in bands. The line
// breaker sets the texts of a band and the pager lays the bands on pages; both read these alone.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace rt::print {

enum class Align { left, right, centre };

// One thing drawn on a page: a text in its box, or a line or frame along the box.
struct Item {
    enum class Kind { text, line, frame };
    Kind kind = Kind::text;
    int x = 0, y = 0, width = 0, height = 0;
    std::string text;
    Align align = Align::left;
    bool bold = false;
    int font_size = 9;  // points
    // The text as it is set on paper, where it takes more than one line of its box: the lines
    // follow one another by `line_pitch`, the first where the text alone would stand.
    std::vector<std::string> lines;
};

// In the document's units, the room a text keeps from either side of its box: columns stand edge
// to edge, and a figure set to the right of its box would touch the text that begins the next.
inline constexpr int text_room = 3;

// How far one line of a text stands below the one before it: seven fifths of the font's height.
inline int line_pitch(const Item& item) {
    const int font = std::max(1, item.font_size * 4 / 3);
    return (font * 7 + 4) / 5;
}

// A band as laid out: its height and its items, placed from the band's top.
struct Band {
    int height = 0;
    std::vector<Item> items;
    bool new_page = false;  // starts a page of its own (a group that asks for one)
};

}  // namespace rt::print
