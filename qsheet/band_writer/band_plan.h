// What the band writer needs of one band of the main report, worked out once per export rather than at every
// band instance: its objects in writing order with their fixed texts, its row heights and its colours.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "qsheet/collect/tables.h"
#include "qsheet/text/interned.h"
#include "qsheet/worksheet/cell.h"
#include "runtime/values/decimal.h"

namespace qsheet {

// The texts of the figures a column shows, each made once: a shop's prices and quantities repeat down a column.
// A figure is known by its exact digits and exponent, which give one text. The room grows with the figures
// that find theirs taken, up to a few thousand.
class FigureTexts {
  public:
    const std::string& text(const rt::Decimal& figure) {
        static_assert(std::is_trivially_copyable_v<rt::Decimal> && sizeof(rt::Decimal) == 2 * sizeof(std::uint64_t));
        std::uint64_t bits[2];
        std::memcpy(bits, &figure, sizeof bits);
        const std::uint64_t hash = (bits[0] ^ (bits[1] * 0x9E3779B97F4A7C15ULL)) * 0x9E3779B97F4A7C15ULL;
        Seen* seen = &seen_[std::size_t(hash >> shift_)];
        if (seen->used && seen->bits[0] == bits[0] && seen->bits[1] == bits[1]) return seen->text;
        if (seen->used && ++taken_ > seen_.size() && shift_ > 52) {
            shift_ -= 2;
            seen_.assign(seen_.size() * 4, Seen());
            taken_ = 0;
            seen = &seen_[std::size_t(hash >> shift_)];
        }
        seen->text = figure.text();
        seen->bits[0] = bits[0], seen->bits[1] = bits[1];
        seen->used = true;
        return seen->text;
    }

  private:
    struct Seen {
        std::uint64_t bits[2] = {};
        bool used = false;
        std::string text;
    };
    std::vector<Seen> seen_ = std::vector<Seen>(256);  // by the top bits of the figure's hash
    unsigned shift_ = 56;                              // 64 less the bits that pick a place
    std::size_t taken_ = 0;                            // figures that found their place taken
};

struct PlannedObject {
    const ObjectRow* row;
    std::string text;         // a text object's text, without double quotes
    InternedText format;      // its number format, interned once
    int column = 0;           // a column object's column, from 1; 0 for the others, read by name
    InternedText font;        // its font's name, interned once
    bool data = false;        // a column or a computed field, whose value comes from the rows
    bool heading = false;     // a heading of the header band (its name ends in _t): it marks the grid's first row
    bool detail = false;      // an object of the detail band
    bool grid_first = false;  // the object named as the bordered block's first
    bool grid_last = false;   // the object named as the bordered block's last
    std::shared_ptr<FigureTexts> figures;  // a column of figures' texts, made as they are met
    // An object of one cell whose look follows from the object alone, no rule and no neighbour in it: written
    // into an empty cell, it changes every format it meets in one way, worked out once for each.
    std::shared_ptr<FormatChange> styled;
    TypeCode code;  // the type code of its value: its column's type, or text
};

// A line of the band, and which side of its first grid row it draws.
struct PlannedLine {
    const LineRow* row;
    bool below_an_object = false;  // a horizontal line with an object of the band above it
};

struct BandPlan {
    std::vector<PlannedObject> objects;  // by x, then first column, then first row
    std::vector<const RowHeightRow*> heights;
    std::vector<const BandRow*> colours;
    std::vector<PlannedLine> lines;  // by y
    long rows = 0;                   // the greatest end row of its objects
    long spacer_rows = 0;            // the greatest end row of the spacers of its empty table rows
};

}  // namespace qsheet
