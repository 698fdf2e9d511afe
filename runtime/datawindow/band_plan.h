// The bands of a definition in print order, each with its objects in reading order (top to bottom,
// then left to right) and their plain geometry: what the printer, the view and the export walk.
// Hidden columns are left out, with their headings and totals.
#pragma once

#include <string>
#include <vector>

#include "runtime/datawindow/definition.h"

namespace rt::dw {

struct Placed {
    const Object* object;
    int x = 0, y = 0, width = 0, height = 0;  // a line: x1, y1 and x2-x1, y2-y1
};

struct BandPlan {
    const Band* band;
    int group = 0;  // the level of a group's header or trailer, 0 for the others
    std::vector<Placed> objects;
};

// The plan reads the definition, so it lives as long as the definition is unchanged.
std::vector<BandPlan> band_plan(const Definition& definition);
// Whether an object is left out of print and export: hidden, or the heading or total of a hidden
// column, or one of the view's own (`sys_back`, `sys_lastcol`).
bool left_out(const Definition& definition, const Object& object);

}  // namespace rt::dw
