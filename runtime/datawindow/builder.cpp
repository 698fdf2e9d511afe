// Lays a grid out from its columns: one slot per column (hidden ones keep theirs, so that showing
// them again puts them back in place), headings above, totals below, one unit apart.
#include "runtime/datawindow/builder.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "runtime/datawindow/expression.h"
#include "runtime/values/text.h"

namespace rt::dw {

namespace {

// shift_for in the band plan adds the same single unit for each hidden column, so the two have to
// change together.
constexpr int gap = 1;  // between neighbours, across and down
constexpr int row_height = 20;
constexpr int title_height = 26;
constexpr int left = 1;

int default_width(const Column& c) {
    int by_type = c.type == ColumnType::text       ? 100
                  : c.type == ColumnType::datetime ? 130
                  : c.type == ColumnType::date     ? 84
                  : c.type == ColumnType::integer  ? 56
                                                   : 80;
    // The width by type is a minimum. A heading of length 5 needs 5 x 13 + 10 = 75, which widens
    // an integer column from 56 but leaves a text column at 100.
    return std::max(by_type, static_cast<int>(text::length(c.heading)) * 13 + 10);
}

bool numeric(ColumnType t) { return t == ColumnType::decimal || t == ColumnType::integer; }

Object make(const std::string& name, ObjectType type, std::string band) {
    Object o;
    // Names are lowered here because slot_of, the group keys and the duplicate checks all work
    // with lowered names.
    o.name = text::lower(name);
    o.type = type;
    o.band = std::move(band);
    return o;
}

void place(Object& o, int x, int y, int width, int height) {
    o.set("x", std::to_string(x));
    o.set("y", std::to_string(y));
    o.set("width", std::to_string(width));
    o.set("height", std::to_string(height));
}

void text_style(Object& o, int alignment, bool bold = false, int points = 9) {
    o.set("alignment", std::to_string(alignment));
    o.set("font.face", "宋体");
    o.set("font.height", "-" + std::to_string(points));
    o.set("font.weight", bold ? "700" : "400");
    o.set("font.italic", "0");
    o.set("color", "0");
    o.set("background.color", std::to_string(colour::transparent));
}

// A column or compute of the detail band: where it stands, and what it shows.
struct Slot {
    std::string name, heading, format;
    ObjectType type;
    ColumnType value_type;
    // Settled once for every slot, hidden or not; headings, detail objects and totals of a grid
    // copy them, which keeps each column in line across the bands.
    int x = 0, width = 0;
    bool visible = true;
    int alignment = 0;
    std::string protect;
};

// "1" or "0" is a plain value; anything else is an expression, judged row by row.
void set_protect(Object& o, const std::string& protect) {
    // Empty leaves the property unset. An expression is stored beside a plain value of "0".
    if (protect.empty()) return;
    if (protect == "0" || protect == "1")
        o.set("protect", protect);
    else
        o.set("protect", "0", protect);
}

std::vector<Slot> slots(const GridSpec& spec, const Names& names) {
    std::vector<Slot> out;
    // Widths of 100 and 56 put the first three slots at x 1, 102 and 159. Hidden columns advance x
    // as well.
    int x = left;
    for (const Column& c : spec.columns) {
        int width = c.width > 0 ? c.width : default_width(c);
        // Dates always show as the books write them, unless the host says otherwise.
        std::string format = !c.format.empty()                ? c.format
                             : c.type == ColumnType::date     ? "yyyy-mm-dd"
                             : c.type == ColumnType::datetime ? "yyyy-mm-dd hh:mm:ss"
                                                              : "";
        // An alignment set by the host wins; otherwise numbers get 1 and everything else 0.
        out.push_back({text::lower(c.name), c.heading, format, ObjectType::column, c.type, x, width, c.visible,
                       c.alignment.value_or(numeric(c.type) ? 1 : 0), c.protect});
        x += width + gap;
    }
    for (const ComputeSpec& c : spec.computes) {
        // The expression is parsed again for its type, which decides the alignment. The list of
        // names is already complete at this point, unlike during names_of.
        ColumnType type = Expression::parse(c.expression, names).type();
        int width = c.width > 0 ? c.width : std::max(80, static_cast<int>(text::length(c.heading)) * 13 + 10);
        // The protect text is left empty, so set_protect does nothing for a compute.
        out.push_back({text::lower(c.name), c.heading, c.format, ObjectType::compute, type, x, width, c.visible,
                       numeric(type) ? 1 : 0});
        x += width + gap;
    }
    return out;
}

// Columns come first, then computes, with names and types filled in step so that one index serves
// both. The column count leaves the computes out.
Names names_of(const GridSpec& spec) {
    Names names;
    for (const Column& c : spec.columns) {
        names.names.push_back(text::lower(c.name));
        names.types.push_back(c.type);
    }
    names.columns = static_cast<int>(spec.columns.size());
    // Computes may read earlier computes.
    for (const ComputeSpec& c : spec.computes) {
        // Parsed before its own name is added, so a compute sees the columns and the computes
        // before it, but not itself.
        ColumnType type = Expression::parse(c.expression, names).type();
        names.names.push_back(text::lower(c.name));
        names.types.push_back(type);
    }
    return names;
}

// The reference points into the vector, so it holds only while the slots are left unchanged. A
// name that matches no slot throws.
const Slot& slot_of(const std::vector<Slot>& all, const std::string& name) {
    for (const Slot& s : all)
        if (s.name == text::lower(name)) return s;
    throw std::invalid_argument("没有名为 " + name + " 的列");
}

void check_names(const GridSpec& spec) {
    std::set<std::string> seen;
    auto add = [&](const std::string& name) {
        // Columns and computes share one set of lowered names, so `Qty` and `qty` clash even when
        // one is a column and the other a compute.
        if (!seen.insert(text::lower(name)).second) throw std::invalid_argument("重复的列名 " + name);
    };
    for (const Column& c : spec.columns) add(c.name);
    for (const ComputeSpec& c : spec.computes) add(c.name);
    // Checked after both lists are in the set, so a group may also be formed by a compute.
    for (const GroupSpec& g : spec.groups)
        for (const std::string& by : g.by)
            if (!seen.count(text::lower(by))) throw std::invalid_argument("分组列不存在: " + by);
}

// Needs at least one slot, since the title and the subtitle measure their width from the last one;
// build checks this first.
void lay_detail_grid(Definition& d, const std::vector<Slot>& all, const GridSpec& spec) {
    int heading_y = gap;
    if (!spec.title.empty()) {
        Object title = make("report_title", ObjectType::text, "header");
        const Slot& last = all.back();
        // Runs from the left edge to the end of the last slot: with that slot at x 159 and 80
        // wide, the title is 238 wide. Hidden slots count too.
        place(title, left, gap, last.x + last.width - left, title_height);
        text_style(title, 2, true, 14);
        title.set("text", spec.title);
        d.objects.push_back(std::move(title));
        // Headings start at y 1 without a title and at 28 with one (1 + 26 + 1). A subtitle pushes
        // them down another 21, to 49, which makes the header 70 high.
        heading_y = gap + title_height + gap;
    }
    if (spec.subtitle) {
        Object subtitle = make("report_subtitle", ObjectType::text, "header");
        const Slot& last = all.back();
        place(subtitle, left, heading_y, last.x + last.width - left, row_height);
        text_style(subtitle, 2);
        // The object is made with empty text, so its row is reserved even while there is nothing
        // to show.
        subtitle.set("text", "");
        d.objects.push_back(std::move(subtitle));
        heading_y += row_height + gap;
    }
    for (const Slot& s : all) {
        // The `_t` ending is what ties a heading to its column in the band plan; with another
        // ending, the heading of a hidden column would still be printed.
        Object heading = make(s.name + "_t", ObjectType::text, "header");
        place(heading, s.x, heading_y, s.width, row_height);
        text_style(heading, 2, true);
        heading.set("text", s.heading.empty() ? s.name : s.heading);
        d.objects.push_back(std::move(heading));
    }
    d.band("header")->height = heading_y + row_height + gap;
    for (const Slot& s : all) {
        Object o = make(s.name, s.type, "detail");
        place(o, s.x, gap, s.width, row_height);
        text_style(o, s.alignment);
        if (!s.format.empty()) o.set("format", s.format);
        // A hidden column still gets its object, only marked invisible, so it can be shown later
        // without a new layout.
        o.set("visible", s.visible ? "1" : "0");
        set_protect(o, s.protect);
        if (s.type == ObjectType::compute) {
            // The search cannot miss: each compute slot was made from an entry of this same list,
            // under the same lowered name.
            const auto& c = *std::find_if(spec.computes.begin(), spec.computes.end(),
                                          [&](const ComputeSpec& cs) { return text::lower(cs.name) == s.name; });
            o.set("expression", c.expression);
        }
        d.objects.push_back(std::move(o));
    }
    d.band("detail")->height = gap + row_height + gap;
}

void lay_detail_form(Definition& d, const std::vector<Slot>& all, const GridSpec& spec) {
    int label_width = 40;
    // All labels share the width of the longest heading, with 40 as the minimum; hidden fields are
    // measured as well.
    for (const Slot& s : all) label_width = std::max(label_width, static_cast<int>(text::length(s.heading)) * 13 + 10);
    int y = gap;
    if (!spec.title.empty()) {
        Object title = make("report_title", ObjectType::text, "header");
        place(title, left, gap, label_width + 4 + 200, title_height);
        text_style(title, 2, true, 14);
        title.set("text", spec.title);
        d.objects.push_back(std::move(title));
        // Without a title the header keeps the height 0 it was given in build.
        d.band("header")->height = gap + title_height + gap;
    }
    // Hidden fields go last, so that the form shows no holes.
    std::vector<const Slot*> order;
    // The order holds pointers into the slots, so the slots themselves stay in column order.
    for (const Slot& s : all)
        if (s.visible) order.push_back(&s);
    for (const Slot& s : all)
        if (!s.visible) order.push_back(&s);
    for (const Slot* s : order) {
        Object label = make(s->name + "_t", ObjectType::text, "detail");
        place(label, left, y, label_width, row_height);
        text_style(label, 1);
        label.set("text", s->heading.empty() ? s->name : s->heading);
        d.objects.push_back(std::move(label));
        Object o = make(s->name, s->type, "detail");
        // Fields start 4 units after the labels, at x 80 for a label width of 75, and are at least
        // 120 wide whatever the slot says.
        place(o, left + label_width + 4, y, std::max(s->width, 120), row_height);
        text_style(o, s->alignment);
        if (!s->format.empty()) o.set("format", s->format);
        o.set("visible", s->visible ? "1" : "0");
        o.set("border", "5");
        set_protect(o, s->protect);
        if (s->type == ObjectType::compute)
            for (const ComputeSpec& c : spec.computes)
                if (text::lower(c.name) == s->name) o.set("expression", c.expression);
        d.objects.push_back(std::move(o));
        // Each field takes 24 units, so they stand at y 1, 25, 49 and so on. The band ends where
        // the next field would start, and hidden fields add to its height too.
        y += row_height + gap + 3;
    }
    d.band("detail")->height = y;
}

void lay_totals(Definition& d, const std::vector<Slot>& all, const GridSpec& spec) {
    for (const TotalSpec& t : spec.totals) {
        const Slot& under = slot_of(all, t.under);
        // Group 2 goes to `trailer.2`; 0 means the whole report and goes to the summary.
        std::string band = t.group > 0 ? "trailer." + std::to_string(t.group) : "summary";
        // Trailer bands exist only for the groups of the spec, so a total for group 3 of a
        // two-group grid throws here.
        if (!d.band(band)) throw std::invalid_argument("没有第 " + std::to_string(t.group) + " 组");
        std::string range = t.group > 0 ? " for group " + std::to_string(t.group) : " for all";
        // An unnamed total under `qty` becomes `qty_sum` in the summary and `qty_sum2` in the
        // trailer of group 2.
        std::string name =
            !t.name.empty() ? t.name : under.name + "_sum" + (t.group > 0 ? std::to_string(t.group) : "");
        Object o = make(name, ObjectType::compute, band);
        place(o, under.x, gap, under.width, row_height);
        text_style(o, 1, true);
        // The default for group 2 is `sum(qty for group 2)`. An expression from the spec is taken
        // as written, so it has to name its own range.
        o.set("expression", t.expression.empty() ? "sum(" + under.name + range + ")" : t.expression);
        std::string format = t.format.empty() ? under.format : t.format;
        if (!format.empty()) o.set("format", format);
        o.set("sys.under", under.name);  // a total goes with its column when that is hidden
        d.objects.push_back(std::move(o));
        // A band gets this height only when a total lands in it; a trailer without totals stays at
        // 0 unless an extra object makes it grow.
        d.band(band)->height = gap + row_height + gap;
    }
}

}  // namespace

// The order of the steps matters: names are checked before anything is laid out, the bands exist
// before objects are placed in them, and the spec's own objects come last. Faults in the spec are
// thrown as std::invalid_argument, and no partly built definition is returned.
Definition build(const GridSpec& spec) {
    check_names(spec);
    Definition d;
    d.name = spec.name;
    d.style = spec.style;
    d.title = spec.title;
    d.query = spec.query;
    d.arguments = spec.arguments;
    d.update_table = spec.update_table;
    d.sort = spec.sort;
    d.filter = spec.filter;
    d.print = spec.print;
    d.columns = spec.columns;
    // Lowered in the copy only, to match the object names; the spec keeps its spelling.
    for (Column& c : d.columns) c.name = text::lower(c.name);
    int levels = static_cast<int>(spec.groups.size());
    d.bands.push_back({"header", 0, {"16777215", ""}});
    for (int level = 1; level <= levels; ++level)
        d.bands.push_back({"header." + std::to_string(level), 0, {"16777215", ""}});
    d.bands.push_back({"detail", 0, {"16777215", ""}});
    // Trailers run from the innermost group outwards. Two groups give header, header.1, header.2,
    // detail, trailer.2, trailer.1, summary, footer, and the band plan walks them in this order.
    for (int level = levels; level >= 1; --level)
        d.bands.push_back({"trailer." + std::to_string(level), 0, {"16777215", ""}});
    d.bands.push_back({"summary", 0, {"16777215", ""}});
    d.bands.push_back({"footer", 0, {"16777215", ""}});
    for (int level = 1; level <= levels; ++level) {
        const GroupSpec& g = spec.groups[static_cast<std::size_t>(level - 1)];
        d.groups.push_back({level, g.by, g.newpage, false});
        // Group keys are lowered like the column names they refer to.
        for (std::string& by : d.groups.back().by) by = text::lower(by);
    }

    Names names = names_of(spec);
    std::vector<Slot> all = slots(spec, names);
    // Has to come before the layout, which reads the last slot.
    if (all.empty()) throw std::invalid_argument("数据窗口 " + spec.name + " 没有列");
    // Every style other than freeform is laid out as a grid.
    if (spec.style == Style::freeform)
        lay_detail_form(d, all, spec);
    else
        lay_detail_grid(d, all, spec);
    for (int level = 1; level <= levels; ++level) {
        const GroupSpec& g = spec.groups[static_cast<std::size_t>(level - 1)];
        // A group without a heading keeps its header band, at height 0.
        if (g.heading.empty()) continue;
        Object o =
            make("group" + std::to_string(level) + "_heading", ObjectType::compute, "header." + std::to_string(level));
        place(o, left, gap, all.back().x + all.back().width - left, row_height);
        text_style(o, 0, true);
        // The heading is an expression, not plain text, which is why its object is a compute.
        o.set("expression", g.heading);
        d.objects.push_back(std::move(o));
        d.band("header." + std::to_string(level))->height = gap + row_height + gap;
    }
    lay_totals(d, all, spec);
    // These come after the layout steps because those assign band heights outright and would undo
    // any growth made here.
    for (Object o : spec.objects) {
        o.name = text::lower(o.name);
        if (!d.band(o.band)) throw std::invalid_argument("没有名为 " + o.band + " 的带区");
        o.band = band_name(o.band);
        // Generated names such as `report_title` or `qty_t` are already in the list, so an extra
        // object cannot reuse one; nor can two extra objects share a name.
        if (d.object(o.name)) throw std::invalid_argument("重复的对象名 " + o.name);
        // The band grows to hold what is placed in it, so that every reader of the definition
        // (the print, the export) finds it there.
        if (o.type != ObjectType::line) {
            Band& band = *d.band(o.band);
            // The height only rises: an object at y 30 and 20 high takes a band from 22 to 51,
            // while one that already fits changes nothing. Lines are passed over, as they are
            // placed by end points instead of y and height.
            band.height = std::max(band.height, o.number("y") + o.number("height") + gap);
        }
        d.objects.push_back(std::move(o));
    }
    return d;
}

EditStyle dddw(std::string name, const std::string& display, const std::string& data, bool closed_list) {
    EditStyle e;
    e.kind = EditKind::dddw;
    e.dddw_name = std::move(name);
    // The display and data columns are lowered like all column names, while the name of the data
    // window is kept as given.
    e.dddw_display = text::lower(display);
    e.dddw_data = text::lower(data);
    e.closed_list = closed_list;
    return e;
}

EditStyle dropdown(std::vector<CodeValue> values, bool closed_list) {
    EditStyle e;
    e.kind = EditKind::dropdown_list;
    e.values = std::move(values);
    e.closed_list = closed_list;
    return e;
}

EditStyle code_table(std::vector<CodeValue> values) {
    EditStyle e;
    e.values = std::move(values);
    // The kind stays at its default; this flag is what marks the style as a code table. Unlike
    // dropdown, it leaves the caller no choice about the closed list.
    e.code_table = true;
    e.closed_list = true;
    return e;
}

EditStyle checkbox(Value on, Value off) {
    EditStyle e;
    e.kind = EditKind::checkbox;
    e.on = std::move(on);
    e.off = std::move(off);
    // The list is closed, with the on and off values as its two entries.
    e.closed_list = true;
    return e;
}

}  // namespace rt::dw
