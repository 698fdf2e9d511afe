/*
 * Turns the rows of a data grid into a Plan of laid-out bands, which paginate then divides into
 * pages and print puts out. plan walks the rows once, adding group headers, detail and group
 * trailers in reading order, while heading, footer and summary are kept apart. Every band goes
 * through lay, which settles texts and visibility for one row. prints_across lays out just a
 * sample to answer which way the page will lie.
 */
#include "runtime/services/grid_print.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "runtime/datawindow/band_plan.h"
#include "runtime/datawindow/format.h"

namespace rt::print {
namespace {
// Any other value, or none, is aligned to the left.
Align alignment(const dw::Object& object) {
    std::string a = object.get("alignment", "0");
    return a == "1" ? Align::right : a == "2" ? Align::centre : Align::left;
}

// The text an object shows on a row (0 for the bands that have none).
std::string shown(const dw::DataStore& grid, const dw::Object& object, long row) {
    switch (object.type) {
        case dw::ObjectType::column:
            // Row 0 stands for a grid without rows, where a column has no value to show.
            return row > 0 ? grid.display_text(row, object.name) : std::string();
        case dw::ObjectType::compute:
            // Expression and format are themselves asked for this row, since a property may differ
            // from row to row.
            return dw::format_value(grid.evaluate(grid.object_property(object.name, "expression", row), row),
                                    grid.object_property(object.name, "format", row));
        case dw::ObjectType::text:
            return grid.object_property(object.name, "text", row);
        default:
            return {};
    }
}

// Lays out one band for one row. Position and size come from the band plan; text and visibility
// are worked out afresh for the row.
Band lay(const dw::DataStore& grid, const dw::BandPlan& plan, long row) {
    Band band{.height = plan.band->height};
    for (const dw::Placed& placed : plan.objects) {
        const dw::Object& object = *placed.object;
        if (dw::left_out(grid.definition(), object) || grid.object_property(object.name, "visible", row) == "0")
            continue;
        Item item{.x = placed.x, .y = placed.y, .width = placed.width, .height = placed.height};
        if (object.type == dw::ObjectType::line)
            item.kind = Item::Kind::line;
        else if (object.type == dw::ObjectType::rectangle)
            item.kind = Item::Kind::frame;
        else if (object.type == dw::ObjectType::report)
            continue;
        else {
            item.text = shown(grid, object, row);
            item.align = alignment(object);
            // A weight of 700 or more is bold; an object that names none counts as 400.
            item.bold = object.number("font.weight", 400) >= 700;
            // The height may be given as a negative number: -10 and 10 both give 10. With 0 or
            // none, the item keeps its default size.
            if (int height = std::abs(object.number("font.height", 0)); height > 0) item.font_size = height;
        }
        band.items.push_back(std::move(item));
    }
    return band;
}

// A grid wider than a portrait page prints across, rather than losing its right-hand columns.
bool across(const Plan& plan) {
    // The right edge is compared with the portrait width between the margins, so the bands must
    // already be in the plan when this is asked.
    return plan.landscape || right_edge(plan) > a4_width - plan.margin_left - plan.margin_right;
}

// Fills in only the title and the page settings; the caller adds the bands.
Plan page_of(const dw::Definition& definition) {
    return Plan{.title = definition.title,
                .margin_left = definition.print.margin_left,
                .margin_right = definition.print.margin_right,
                .margin_top = definition.print.margin_top,
                .margin_bottom = definition.print.margin_bottom,
                .landscape = definition.print.orientation == 1};
}

// The answer points into the given vector and is valid only as long as that stays unchanged; null
// means that there is no such band.
const dw::BandPlan* find(const std::vector<dw::BandPlan>& plans, std::string_view name) {
    for (const auto& p : plans)
        if (p.band->name == name) return &p;
    return nullptr;
}

bool starts_group(const dw::DataStore& grid, int level, long row) {
    const auto& starts = grid.group_starts(level);
    return std::find(starts.begin(), starts.end(), row) != starts.end();
}
}  // namespace

Plan plan(const dw::DataStore& grid) {
    const dw::Definition& definition = grid.definition();
    Plan result = page_of(definition);
    const auto plans = dw::band_plan(definition);
    const long rows = grid.row_count();
    // The title as the page shows it (a window may have changed it), and the document's number.
    if (const dw::Object* title = definition.object("report_title"); title && !title->get("text").empty())
        result.title = title->get("text");
    // The number is read from the first row and stands for the whole document.
    if (!definition.print.number_column.empty() && rows > 0)
        result.number = grid.get_item(1, definition.print.number_column).display();
    // The lambda hides the function of the same name, so the call inside must name its namespace.
    auto find = [&](std::string_view name) { return print::find(plans, name); };
    if (const auto* header = find("header")) result.heading = lay(grid, *header, rows > 0 ? 1 : 0);
    if (const auto* footer = find("footer")) result.footer = lay(grid, *footer, rows > 0 ? 1 : 0);
    const auto* detail = find("detail");
    int levels = static_cast<int>(definition.groups.size());
    for (long row = 1; row <= rows; ++row) {
        // Remembers that a group starting on this row wants a new page, until the first band laid
        // for the row takes it.
        bool page_before = false;
        for (int level = 1; level <= levels; ++level) {
            if (!starts_group(grid, level, row)) continue;
            page_before = page_before || definition.groups[static_cast<size_t>(level - 1)].newpage;
            if (const auto* head = find("header." + std::to_string(level))) {
                result.details.push_back(lay(grid, *head, row));
                // The exchange hands the page break over once. If level 1 asks for a new page and
                // level 2 starts on the same row, header.1 gets the break, and header.2 follows on
                // the same page unless its own group asks too.
                result.details.back().new_page = std::exchange(page_before, false);
            }
        }
        if (detail) {
            result.details.push_back(lay(grid, *detail, row));
            // Carries the break when the group that asked for it has no header band.
            result.details.back().new_page = page_before;
        }
        // Trailers close from the innermost group outwards, the reverse of the headers. A group
        // ends where the next row starts one of its level, or at the last row: with starts at 1
        // and 4 in 6 rows, its trailers follow rows 3 and 6.
        for (int level = levels; level >= 1; --level)
            if (const auto* trailer = find("trailer." + std::to_string(level));
                trailer && (row == rows || starts_group(grid, level, row + 1)))
                result.details.push_back(lay(grid, *trailer, row));
    }
    if (const auto* summary = find("summary")) result.summary = lay(grid, *summary, rows > 0 ? 1 : 0);
    // Decided last, because the width is known only when all the bands are laid. A definition that
    // asks for landscape keeps it whatever the width.
    result.landscape = across(result);
    return result;
}

bool prints_across(const dw::DataStore& grid) {
    // The bands are as wide on every row, so the heading, one row and the foot tell it.
    Plan sample = page_of(grid.definition());
    const auto plans = dw::band_plan(grid.definition());
    const long row = grid.row_count() > 0 ? 1 : 0;
    // The sample is only measured, never printed, so all its bands may go into details whatever
    // their place on a page.
    for (const char* name : {"header", "summary", "footer"})
        if (const auto* band = find(plans, name)) sample.details.push_back(lay(grid, *band, row));
    // Without rows there is no detail to measure, and the other bands decide.
    if (const auto* detail = find(plans, "detail"); detail && row > 0)
        sample.details.push_back(lay(grid, *detail, row));
    return across(sample);
}

bool print_grid(const dw::DataStore& grid) { return print(paginate(plan(grid))).ok; }

}  // namespace rt::print
