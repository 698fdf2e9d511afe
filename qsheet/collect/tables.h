// The working tables of one export: the report's objects, lines, bands and row heights as the collection reads
// them, laid out on the sheet's grid by the column, grid and row-height builders, and read by the band writer.
// Rows are plain values; positions and sizes are in the report's own units.
#pragma once

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace qsheet {

// One text, column or computed field (also a column of the column grid, a nested report object, or a spacer).
struct ObjectRow {
    std::string reportname;  // "" for the main report
    std::string name;
    std::string band;
    std::string stype;    // "text", "column", "compute", "report"
    std::string coltype;  // "S", "N", "D", "DT", "T"
    long x = 0, y = 0, width = 0, height = 0;
    long rowindetail = 1;

    std::string visible, visibleexp;
    std::string format, formatexp;
    long fontcolor = 0;
    std::string fontcolorexp;
    long bgcolor = 0;
    std::string bgcolorexp;
    long fontweight = 0;
    std::string fontweightexp;
    long fontsize = 0;
    std::string fontsizeexp;
    long fontitalic = 0;
    std::string fontitalicexp;
    std::string fontname, fontnameexp;
    long alignment = 0;
    std::string alignmentexp;
    bool border = false;        // a box border
    bool displayvalue = false;  // shows a code table's or drop-down's display text

    // New rows start on the first row of their band, so that an object no search moves is still written.
    long startrow = 1, endrow = 1;
    long startcol = 0, endcol = 0;
    long topline = 0, bottomline = 0, leftline = 0, rightline = 0;
    bool cellflag = false;  // shares its frame of lines with another object
    long objspace = 0;
    bool mergeflag = false;  // joined into a cell shared with a neighbour
    bool sparse = false;

    long x2() const { return x + width; }
    long y2() const { return y + height; }
};

struct LineRow {
    std::string reportname, name, band;
    long x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    long pencolor = 0;
    long penwidth = 1;
    char linetype = 0;  // 'h' or 'v'
    long startrow = 1, endrow = 1;
    long startcol = 0, endcol = 0;
};

struct BandRow {
    std::string reportname;
    std::string band;     // without a bracketed level: "header[1]" is "header"
    std::string oldband;  // as the report names it
    long color = 0;       // palette index
    std::string colorexp;
    long startrow = 0, endrow = 0;
};

struct RowHeightRow {
    std::string reportname, band;
    long row = 0;
    double height = 0;  // report units while it is built, then points
};

// A run of a sparse column, in sheet rows and grid columns, both counted from 1 as cells are.
struct MergeRow {
    long startrow = 0, endrow = 0, startcol = 0, endcol = 0;
};

struct Tables {
    std::vector<ObjectRow> objects;
    std::vector<ObjectRow> columns;
    std::vector<ObjectRow> reports;
    std::vector<ObjectRow> report_objects;
    std::vector<LineRow> lines;
    std::vector<BandRow> bands;
    std::vector<RowHeightRow> rowheight;
    std::vector<MergeRow> mergecells;
};

// The order most stages read a band in: report by report, band by band, from the top down.
inline auto band_order(const ObjectRow& o) { return std::tie(o.reportname, o.band, o.y); }
inline auto band_order(const LineRow& l) { return std::tie(l.reportname, l.band, l.y1); }

// The lines of one kind ('h' or 'v'), band by band, horizontal ones from the top down, vertical ones from the left.
inline std::vector<const LineRow*> lines_of_type(const std::vector<LineRow>& lines, char type) {
    std::vector<const LineRow*> out;
    for (const LineRow& l : lines)
        if (l.linetype == type) out.push_back(&l);
    std::stable_sort(out.begin(), out.end(), [type](const LineRow* a, const LineRow* b) {
        if (type == 'h') return band_order(*a) < band_order(*b);
        return std::tie(a->reportname, a->band, a->x1) < std::tie(b->reportname, b->band, b->x1);
    });
    return out;
}

}  // namespace qsheet
