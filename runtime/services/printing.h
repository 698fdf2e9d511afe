// A print as a page model: the bands of a grid laid on A4 pages, the heading on every page, page
// numbers at the foot. The backend sends the pages to a printer or a PDF, or, with no screen, to a
// recorder that tests read.
#pragma once

#include <string>
#include <vector>

#include "runtime/services/print_bands.h"

namespace rt::print {

// Geometry in the definition's units: pixels at 96 to the inch.
inline constexpr int a4_width = 794;
inline constexpr int a4_height = 1123;

// What a print is made of, in print order: the heading that stands on every page, one band per
// detail row, the summary after the last row and the footer at the foot of every page.
struct Plan {
    std::string title;
    std::string number;  // the document's number, empty for a list
    Band heading;
    std::vector<Band> details;
    Band summary;
    Band footer;
    int margin_left = 24, margin_right = 24, margin_top = 24, margin_bottom = 24;
    bool landscape = false;
};

struct Page {
    int number = 1;
    std::vector<Item> items;  // placed on the page
};

struct Document {
    std::string title;
    std::string number;  // the document's number, empty for a list
    int width = a4_width, height = a4_height;
    std::vector<Page> pages;

    // Every text of every page in reading order, one per line: what tests look for.
    std::string text() const;
};

// Lays the plan on pages: the heading at the top of each page, as many detail bands as fit below
// it, the summary after the last (on a page of its own when it does not fit), the footer and
// "第 N 页 共 M 页" at the foot. The columns take the sheet's free width where their texts need it
// (`widen_columns`); then every band is set (`set_texts`): a text too wide for its box takes more
// lines, and its band grows to hold them, so a page ends between bands; only a band
// taller than a whole page goes on over the next, cut between its lines (`cut_band`).
// Bands wider than the paper make a larger page of the paper's shape, which the printer shrinks.
Document paginate(const Plan& plan);
// The right edge of the widest item of any band, as the plan lays them from x = 0.
int right_edge(const Plan& plan);

// The name a print goes by when it is kept as a file, without its extension: the title, its
// spacing for the page taken out, then the document's number ("销售单 20140310-0002"), or for a
// list with no number the day it was printed ("库存分类统计 2014-03-10"). Characters that a file
// name cannot hold become "_".
std::string file_name(const Document& document);

// What became of a print: where it went, or why it failed.
struct Outcome {
    bool ok = false;
    std::string where;     // the printer's name or the PDF's path
    bool to_file = false;  // there was no printer: it went to the PDF at `where`
    std::string error;
};

// Sends the document to the backend (printer, PDF or recorder) and reports a failure in a message
// box, and a print to a PDF with its path. Answers the outcome.
Outcome print(const Document& document);

}  // namespace rt::print
