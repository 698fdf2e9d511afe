#include "runtime/services/print_lines.h"

#include <algorithm>
#include <cmath>

#include "runtime/windows/backend.h"

namespace rt::print {
namespace {

std::size_t char_length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80         ? 1
                               : lead >> 5 == 0x6  ? 2
                               : lead >> 4 == 0xE  ? 3
                               : lead >> 3 == 0x1E ? 4
                                                   : 1;
    return std::min(length, text.size() - at);
}

char32_t code_point(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[i])); };
    switch (text.size()) {
        case 2:
            return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
        case 3:
            return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
        case 4:
            return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
        default:
            return text.empty() ? 0 : byte(0);
    }
}

// Set as wide as the font is high: the Chinese, Japanese and Korean characters and the full-width
// signs. A line may break before and after each of them.
bool wide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE6F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// The pieces a line is made of: a blank, a wide character, or a word of the other characters.
std::vector<std::string_view> pieces(std::string_view text) {
    std::vector<std::string_view> all;
    std::size_t word = std::string_view::npos;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = char_length(text, at);
        const std::string_view one = text.substr(at, length);
        if (one == " " || wide(code_point(one))) {
            if (word != std::string_view::npos) all.push_back(text.substr(word, at - word));
            word = std::string_view::npos;
            all.push_back(one);
        } else if (word == std::string_view::npos) {
            word = at;
        }
        at += length;
    }
    if (word != std::string_view::npos) all.push_back(text.substr(word));
    return all;
}

// A figure: a number, an amount, a date and its time, a document's number. Digits and the signs
// they are written with, and a blank between a date and its time; it is read whole, never across
// two lines.
bool figure(std::string_view text) {
    bool digit = false;
    int blanks = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == ' ' ? ++blanks > 1 : std::string_view("+-.,:/%").find(c) == std::string_view::npos)
            return false;
    }
    return digit;
}

std::vector<std::string_view> paragraphs(std::string_view text) {
    std::vector<std::string_view> all;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r' && text[at] != '\n') continue;
        all.push_back(text.substr(start, at - start));
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
        start = at + 1;
    }
    all.push_back(text.substr(start));
    return all;
}

std::string without_trailing_blanks(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

class Breaker {
  public:
    Breaker(const measure::Font& font, double width) : font_(font), width_(width) {}

    void paragraph(std::string_view text) {
        if (fits(text)) {
            lines.emplace_back(text);
            return;
        }
        for (std::string_view piece : pieces(text)) {
            if (fits(line_ + std::string(piece))) {
                line_ += piece;
            } else if (piece == " ") {
                if (!line_.empty()) end_line();
            } else {
                if (!line_.empty()) end_line();
                if (fits(piece))
                    line_ = piece;
                else
                    by_characters(piece);
            }
        }
        if (!line_.empty()) end_line();
    }

    std::vector<std::string> lines;

  private:
    bool fits(std::string_view text) const { return paper_width(font_, text) <= width_; }

    // A word wider than the box: as many of its characters as fit, then the next line.
    void by_characters(std::string_view word) {
        for (std::size_t at = 0; at < word.size();) {
            const std::string_view one = word.substr(at, char_length(word, at));
            if (!line_.empty() && !fits(line_ + std::string(one))) end_line();
            line_ += one;
            at += one.size();
        }
    }

    void end_line() {
        lines.push_back(without_trailing_blanks(std::move(line_)));
        line_.clear();
    }

    const measure::Font& font_;
    double width_;
    std::string line_;
};

// Where a text's box stands on the band, and how much it grew.
struct Growth {
    int top = 0, bottom = 0, extra = 0;
    int moved_bottom = -1;  // where its bottom came to, once reckoned
};

// How far what stands at `y` of the band moves down: as far as the bottom of the grown text
// above it moved, the one that moved most.
int moved_by(const std::vector<Growth>& growths, int y) {
    int by = 0;
    for (const Growth& g : growths)
        if (g.moved_bottom >= 0 && g.bottom <= y) by = std::max(by, g.moved_bottom - g.bottom);
    return by;
}

// Where line `index` (from 0) of a text of several lines begins on its band.
int line_top(const Item& item, std::size_t index) {
    const int pitch = line_pitch(item);
    const int first = item.height - static_cast<int>(item.lines.size() - 1) * pitch;
    return item.y + (first - pitch) / 2 + static_cast<int>(index) * pitch;
}

// The part of a text of several lines from line `from` up to line `to`, standing at `top`.
Item lines_of(const Item& item, std::size_t from, std::size_t to, int top) {
    Item part = item;
    part.lines.assign(item.lines.begin() + static_cast<std::ptrdiff_t>(from),
                      item.lines.begin() + static_cast<std::ptrdiff_t>(to));
    part.text.clear();
    for (const std::string& line : part.lines) part.text += line;
    const int pitch = line_pitch(item);
    const int first = item.height - static_cast<int>(item.lines.size() - 1) * pitch;
    part.y = top;
    part.height = first + static_cast<int>(part.lines.size() - 1) * pitch;
    if (part.lines.size() == 1) part.lines.clear();
    return part;
}

// The lowest cut at or above `room` that no text crosses but between two of its lines.
int cut_at(const Band& band, int room) {
    int cut = room;
    for (bool moved = true; moved && cut > 0;) {
        moved = false;
        for (const Item& item : band.items) {
            if (item.kind != Item::Kind::text || item.y >= cut || item.y + item.height <= cut) continue;
            int below = item.y;
            for (std::size_t i = 1; i < item.lines.size(); ++i)
                if (line_top(item, i) <= cut) below = line_top(item, i);
            if (below == cut) continue;
            cut = below;
            moved = true;
        }
    }
    return cut;
}

std::size_t characters(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += char_length(text, at)) ++count;
    return count;
}

// No character is set wider than the font is high: a text short enough fits unmeasured, as most
// cells of a long list do.
bool surely_fits(std::string_view text, const measure::Font& font, double width) {
    return static_cast<double>(characters(text)) * font.points * 96.0 / 72.0 <= width;
}

// Whether every figure of the text stands on one line of a box that wide: the text itself where
// it is one, or each of its words that is one.
bool figures_fit(std::string_view text, const measure::Font& font, double width) {
    if (figure(text)) return paper_width(font, text) <= width;
    for (std::string_view piece : pieces(text))
        if (figure(piece) && paper_width(font, piece) > width) return false;
    return true;
}

}  // namespace

std::pair<Band, Band> cut_band(const Band& band, int room) {
    const int cut = cut_at(band, room);
    if (cut <= 0) return {Band{}, band};
    Band first{.height = cut, .new_page = band.new_page};
    Band rest{.height = band.height - cut};
    for (const Item& item : band.items) {
        const int bottom = item.y + item.height;
        if (bottom <= cut) {
            first.items.push_back(item);
        } else if (item.y >= cut) {
            Item moved = item;
            moved.y -= cut;
            rest.items.push_back(std::move(moved));
        } else if (item.kind == Item::Kind::text) {
            std::size_t split = 1;
            while (split < item.lines.size() && line_top(item, split) < cut) ++split;
            const int first_line = line_top(item, 0) - item.y;
            first.items.push_back(lines_of(item, 0, split, item.y));
            rest.items.push_back(lines_of(item, split, item.lines.size(), std::max(0, -first_line)));
        } else {
            Item above = item, below = item;
            above.height = cut - item.y;
            below.y = 0;
            below.height = bottom - cut;
            first.items.push_back(std::move(above));
            rest.items.push_back(std::move(below));
        }
    }
    return {std::move(first), std::move(rest)};
}

int figure_size(const Item& item, double width) {
    measure::Font font = font_of(item);
    if (surely_fits(item.text, font, width)) return item.font_size;
    while (font.points > 1 && !figures_fit(item.text, font, width)) --font.points;
    return font.points;
}

Shortfall shortfall(const Item& item) {
    if (item.kind != Item::Kind::text || item.text.empty() || item.width <= 0) return {};
    const measure::Font font = font_of(item);
    const double room = item.width > 2 * text_room ? item.width - 2 * text_room : item.width;
    const bool single = item.text.find_first_of("\r\n") == std::string::npos;
    if (single && surely_fits(item.text, font, room)) return {};
    // A box wider than it is now keeps the room at its sides.
    auto short_by = [&](double width) {
        return width <= room ? 0 : std::max(0, static_cast<int>(std::ceil(width + 2 * text_room)) - item.width);
    };
    if (figure(item.text)) {
        const int lacks = short_by(paper_width(font, item.text));
        return {.figures = lacks, .line = lacks};
    }
    double widest_figure = 0, widest_line = 0;
    for (std::string_view piece : pieces(item.text))
        if (figure(piece)) widest_figure = std::max(widest_figure, paper_width(font, piece));
    for (std::string_view paragraph : paragraphs(item.text))
        widest_line = std::max(widest_line, paper_width(font, paragraph));
    return {.figures = short_by(widest_figure), .line = short_by(widest_line)};
}

measure::Font font_of(const Item& item) { return {.points = item.font_size, .weight = item.bold ? 700 : 400}; }

double paper_width(const measure::Font& font, std::string_view text) {
    if (text.empty()) return 0;
    if (const auto measured = backend().text_width(font, text)) return *measured;
    const double height = font.points * 96.0 / 72.0;
    double width = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = char_length(text, at);
        width += wide(code_point(text.substr(at, length))) ? height : height * 0.6;
        at += length;
    }
    return width;
}

std::vector<std::string> break_lines(std::string_view text, const measure::Font& font, double width) {
    const bool single = text.find_first_of("\r\n") == std::string_view::npos;
    if (single && surely_fits(text, font, width)) return {std::string(text)};
    Breaker breaker(font, width);
    for (std::string_view paragraph : paragraphs(text)) breaker.paragraph(paragraph);
    return std::move(breaker.lines);
}

Band set_texts(Band band) {
    std::vector<Growth> growths;
    for (Item& item : band.items) {
        if (item.kind != Item::Kind::text || item.text.empty()) continue;
        const int room = item.width > 2 * text_room ? item.width - 2 * text_room : item.width;
        if (room <= 0) continue;
        item.font_size = figure_size(item, room);
        std::vector<std::string> lines = break_lines(item.text, font_of(item), room);
        if (lines.size() < 2) continue;
        const int extra = static_cast<int>(lines.size() - 1) * line_pitch(item);
        item.lines = std::move(lines);
        growths.push_back({.top = item.y, .bottom = item.y + item.height, .extra = extra});
    }
    if (growths.empty()) return band;
    // From the top down: a text moves by what grew above it, then grows by its own lines.
    std::sort(growths.begin(), growths.end(), [](const Growth& a, const Growth& b) { return a.bottom < b.bottom; });
    for (Growth& g : growths) g.moved_bottom = g.bottom + moved_by(growths, g.top) + g.extra;
    int bottom = band.height + moved_by(growths, band.height);
    for (Item& item : band.items) {
        const int top = item.y + moved_by(growths, item.y);
        if (item.kind != Item::Kind::text)
            item.height = item.y + item.height + moved_by(growths, item.y + item.height) - top;
        else if (!item.lines.empty())
            item.height += static_cast<int>(item.lines.size() - 1) * line_pitch(item);
        item.y = top;
        bottom = std::max(bottom, item.y + item.height);
    }
    band.height = bottom;
    return band;
}

}  // namespace rt::print
