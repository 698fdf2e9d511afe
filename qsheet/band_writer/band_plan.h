// What the band writer needs of one band of the main report, worked out once per export rather than at every
// band instance: its objects in writing order with their fixed texts, its row heights and its colours.
#pragma once

#include <string>
#include <vector>

#include "qsheet/collect/tables.h"
#include "qsheet/text/interned.h"

namespace qsheet {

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
