// What the export makes of the grid engine's answers: a property answer taken apart into its value and its
// expression, numbers read the forgiving way, texts cut and joined, and the fixed screen the export measures
// by, so that a workbook comes out the same on every machine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "qsheet/api.h"

namespace qsheet {

// "!", "?" and "" give an empty value; "value<TAB>expression" (enclosing double quotes optional) gives both.
struct Answer {
    std::string value;
    std::string expression;
};
QSHEET_API Answer of_split_describe(std::string_view answer);

// A whole number from a text; what is not a number gives 0 (a decimal is cut toward zero).
long to_long(std::string_view text);
// Blanks at both ends removed, nothing else.
std::string trim_blanks(std::string_view text);
std::string lower(std::string_view text);
bool ends_with(std::string_view text, std::string_view tail);
bool starts_with(std::string_view text, std::string_view head);

// Cuts at every separator, ignoring case; a blank text gives nothing, a trailing separator no empty last part.
QSHEET_API std::vector<std::string> of_split(std::string_view text, std::string_view separator);
QSHEET_API std::string of_join(const std::vector<std::string>& parts, std::string_view separator);
// Replaces every occurrence, never searching the inserted text again.
QSHEET_API std::string of_replace_all(std::string text, std::string_view from, std::string_view to);

// The screen the export measures by: report units and pixels, both ways. Horizontal and vertical differ.
enum class Axis { x, y };
long units_to_pixels(long units, Axis axis);
long pixels_to_units(long pixels, Axis axis);
// A distance given in the export's own units, in the units ("0" to "3") of the report.
long to_report_units(long units, std::string_view report_units, Axis axis);
// A distance of the report, in the export's own units.
long from_report_units(double value, std::string_view report_units, Axis axis);

}  // namespace qsheet
