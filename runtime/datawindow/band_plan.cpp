/*
 * Builds the plan in one pass per band: left_out drops what is not to be printed, shift_for closes
 * the gaps that hidden grid columns leave, and a sort puts the rest in reading order. The plan
 * holds pointers to the definition's bands and objects, and only the geometry is its own.
 */
#include "runtime/datawindow/band_plan.h"

#include <algorithm>

#include "runtime/values/text.h"

namespace rt::dw {

namespace {

bool own_to_view(const Object& o) { return o.name == "sys_back" || o.name == "sys_lastcol"; }

// The column a heading (`<column>_t`) or a total (`sys.under`) stands for, when it is hidden.
const Object* hidden_owner(const Definition& d, const Object& o) {
    // An explicit `sys.under` wins over the name; without it, a text called `qty_t` belongs to
    // `qty`. An owner that is missing, visible or outside the detail band gives null, and the
    // object stays.
    std::string owner = o.get("sys.under");
    if (owner.empty() && o.type == ObjectType::text && text::ends_with(o.name, "_t"))
        owner = o.name.substr(0, o.name.size() - 2);
    if (owner.empty()) return nullptr;
    const Object* column = d.object(owner);
    return column && column->band == "detail" && !column->visible() ? column : nullptr;
}

// In a grid the columns stand side by side, so a hidden one takes its slot with it.
int shift_for(const Definition& d, int x) {
    if (d.style != Style::grid) return 0;
    int shift = 0;
    for (const Object& o : d.objects) {
        if (o.band != "detail" || o.visible() || (o.type != ObjectType::column && o.type != ObjectType::compute))
            continue;
        int end = o.number("x") + o.number("width");
        // Only columns that end at or before x count. With a hidden column at x 1 and width 80,
        // its neighbour at 82 moves left by 81, to 1.
        if (end <= x) shift += o.number("width") + 1;
    }
    return shift;
}

}  // namespace

bool shown(const Definition& d, const Object& o) { return o.visible() && !hidden_owner(d, o); }

bool left_out(const Definition& d, const Object& o) { return own_to_view(o) || !shown(d, o); }

std::vector<BandPlan> band_plan(const Definition& d) {
    std::vector<BandPlan> plan;
    for (const Band& band : d.bands) {
        BandPlan bp{&band, 0, {}};
        // `trailer.2` gives group 2. What follows the dot must start with a number, or std::stoi
        // throws.
        if (auto dot = band.name.find('.'); dot != std::string::npos) bp.group = std::stoi(band.name.substr(dot + 1));
        for (const Object& o : d.objects) {
            if (o.band != band.name || left_out(d, o)) continue;
            Placed p{&o};
            if (o.type == ObjectType::line) {
                p.x = o.number("x1");
                p.y = o.number("y1");
                p.width = o.number("x2") - p.x;
                p.height = o.number("y2") - p.y;
            } else {
                p.x = o.number("x");
                p.y = o.number("y");
                p.width = o.number("width");
                p.height = o.number("height");
            }
            // The width was taken before this shift, so both ends of a line move together.
            p.x -= shift_for(d, p.x);
            bp.objects.push_back(p);
        }
        // Objects at the same position keep the order of the definition.
        std::stable_sort(bp.objects.begin(), bp.objects.end(),
                         [](const Placed& a, const Placed& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        plan.push_back(std::move(bp));
    }
    return plan;
}

}  // namespace rt::dw
