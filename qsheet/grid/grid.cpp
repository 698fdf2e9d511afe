// The grid builder: every object gets its first and last grid row within its band, and the grid columns that
// its extent covers (the report title all of them). Its searches keep the order in which they visit the
// objects, as results depend on it.
#include <algorithm>

#include "qsheet/export/answers.h"
#include "qsheet/export/exporter.h"

namespace qsheet {

namespace {

bool same_band(const ObjectRow& a, const ObjectRow& b) { return a.reportname == b.reportname && a.band == b.band; }

using Lines = std::vector<const LineRow*>;

bool line_of(const LineRow& l, const ObjectRow& o) { return l.reportname == o.reportname && l.band == o.band; }

// The lines that frame each object: the nearest horizontal ones above and below that overlap it, the nearest
// vertical ones left and right that run along its height. A vertical line also gives the object its columns.
void object_borders(std::vector<ObjectRow>& objects, const Lines& horizontal, const Lines& vertical, long tv, long th) {
    for (ObjectRow& o : objects) {
        auto across = [&](const LineRow* l) { return line_of(*l, o) && l->x1 < o.x2() && l->x2 > o.x; };
        auto along = [&](const LineRow* l) { return line_of(*l, o) && l->y1 <= o.y + tv && l->y2 >= o.y2() - tv; };
        auto top = std::find_if(horizontal.rbegin(), horizontal.rend(),
                                [&](const LineRow* l) { return across(l) && l->y1 <= o.y + tv; });
        if (top != horizontal.rend()) o.topline = (*top)->y1;
        auto bottom = std::find_if(horizontal.begin(), horizontal.end(),
                                   [&](const LineRow* l) { return across(l) && l->y1 >= o.y2() - tv; });
        if (bottom != horizontal.end()) o.bottomline = (*bottom)->y1;
        auto left = std::find_if(vertical.rbegin(), vertical.rend(),
                                 [&](const LineRow* l) { return along(l) && l->x1 < o.x + th; });
        if (left != vertical.rend()) o.leftline = (*left)->x1, o.startcol = (*left)->startcol;
        auto right = std::find_if(vertical.begin(), vertical.end(),
                                  [&](const LineRow* l) { return along(l) && l->x1 > o.x2() - th; });
        if (right != vertical.end()) o.rightline = (*right)->x1, o.endcol = (*right)->startcol - 1;
    }
}

// The cells of a table drawn with lines: a cell starts on the row of the first framed object under its top
// line and reaches down to the lowest framed object above its bottom line.
void framed_rows(std::vector<ObjectRow>& all, const Lines& horizontal, long tv) {
    std::vector<ObjectRow*> framed;
    for (ObjectRow& o : all)
        if (o.leftline > 0 && o.rightline > 0 && (o.topline > 0 || o.bottomline > 0) && !o.cellflag)
            framed.push_back(&o);
    std::stable_sort(framed.begin(), framed.end(), [](const ObjectRow* a, const ObjectRow* b) {
        return std::tuple_cat(band_order(*a), std::tie(a->x)) < std::tuple_cat(band_order(*b), std::tie(b->x));
    });
    if (horizontal.empty() || framed.empty()) return;
    auto line_at = [&](const ObjectRow& o, long y) -> const LineRow* {
        auto hit = std::find_if(horizontal.rbegin(), horizontal.rend(), [&](const LineRow* l) {
            return line_of(*l, o) && l->x1 < o.x2() && l->x2 > o.x && l->y1 == y;
        });
        return hit == horizontal.rend() ? nullptr : *hit;
    };
    const std::size_t n = framed.size();
    for (std::size_t i = 0; i < n; ++i) {
        ObjectRow& o = *framed[i];
        if ((o.topline == 0 && o.band == "header") || (o.bottomline == 0 && o.band == "summary")) continue;
        const LineRow* top = o.topline > 0 ? line_at(o, o.topline) : nullptr;
        if (top) {
            for (std::size_t k = 0; k < i; ++k) {
                const ObjectRow& c = *framed[k];
                if (c.reportname == o.reportname && c.band == o.band && !c.name.empty() && c.y >= top->y1 - tv &&
                    c.x < top->x2 && c.x2() > top->x1) {
                    o.startrow = c.startrow;
                    break;
                }
            }
        } else if (o.band != "summary" && o.band != "footer") {
            o.startrow = 1;
        }
        const LineRow* bottom = o.bottomline > 0 ? line_at(o, o.bottomline) : nullptr;
        for (std::size_t k = n; k-- > i + 1;) {
            const ObjectRow& c = *framed[k];
            if (c.reportname != o.reportname || c.band != o.band || c.name.empty()) continue;
            if (bottom) {
                if (c.y < bottom->y1 && c.x < bottom->x2 && c.x2() > bottom->x1) {
                    if (c.endrow > o.endrow) o.endrow = c.endrow;
                    break;
                }
            } else if (o.band != "summary" && o.band != "footer") {
                if (c.endrow > o.endrow) {
                    o.endrow = c.endrow;
                    break;
                }
            } else {
                break;
            }
        }
        if (o.endrow < o.startrow) o.endrow = o.startrow;
    }
}

// Two identical passes, so that the second sees the rows that the first gave the objects further down.
void object_rows(std::vector<ObjectRow>& objects, long tolerance_v) {
    std::stable_sort(objects.begin(), objects.end(),
                     [](const ObjectRow& a, const ObjectRow& b) { return band_order(a) < band_order(b); });
    const long n = static_cast<long>(objects.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (long i = 0; i < n; ++i) {
            ObjectRow& o = objects[i];
            for (long k = i - 1; k >= 0; --k)
                if (same_band(objects[k], o) && objects[k].y2() < o.y) {
                    o.startrow = objects[k].endrow + 1;
                    o.endrow = o.startrow;
                    break;
                }
            long below = -1;
            for (long k = i + 1; k < n; ++k)
                if (same_band(objects[k], o) && objects[k].y > o.y2() - tolerance_v) {
                    below = k;
                    break;
                }
            if (below >= 0) {
                if (objects[below].startrow > o.startrow) o.endrow = objects[below].startrow - 1;
                continue;
            }
            for (long k = 0; k < n; ++k)
                if (same_band(objects[k], o) && objects[k].endrow > o.endrow) {
                    o.endrow = objects[k].endrow;
                    break;
                }
        }
    }
}

// Columns from an object's own extent: it starts after the last column wholly left of it and ends before the
// first column that starts right of its right edge (an edge on the next column's left edge spans into it).
void object_columns(std::vector<ObjectRow>& objects, const std::vector<ObjectRow>& columns, long first, long last) {
    std::stable_sort(objects.begin(), objects.end(), [](const ObjectRow& a, const ObjectRow& b) { return a.x < b.x; });
    const long count = static_cast<long>(columns.size());
    for (ObjectRow& o : objects) {
        if (o.name == "report_title" && o.reportname.empty()) {
            o.startcol = first;
            o.endcol = last;
            continue;
        }
        bool by_extent = true;
        if (o.leftline > 0 && o.rightline > 0) {
            by_extent = std::any_of(objects.begin(), objects.end(), [&](const ObjectRow& other) {
                return same_band(other, o) && other.name != o.name && other.topline == o.topline &&
                       other.bottomline == o.bottomline && other.leftline == o.leftline &&
                       other.rightline == o.rightline;
            });
            if (by_extent) o.cellflag = true;
        }
        if (by_extent) {
            long start = first;
            for (long k = count - 1; k >= first - 1 && k >= 0; --k)
                if (columns[k].x2() <= o.x) {
                    start = columns[k].endcol + 1;
                    break;
                }
            long end = last;
            for (long k = first - 1; k < count; ++k)
                if (columns[k].x > o.x2()) {
                    end = columns[k].startcol - 1;
                    break;
                }
            o.startcol = start;
            o.endcol = end;
        }
        if (o.endcol < o.startcol) o.endcol = o.startcol;
    }
}

// Every line on the grid: a horizontal one on the row of the object above it, a vertical one from the first
// row below its top to the row of the last object above its bottom; columns from the column items' edges.
void lines_to_grid(std::vector<ObjectRow>& objects, std::vector<LineRow>& lines, const std::vector<ObjectRow>& columns,
                   long first, long tolerance_v, long tolerance_h) {
    std::stable_sort(objects.begin(), objects.end(), [](const ObjectRow& a, const ObjectRow& b) {
        return a.startrow != b.startrow ? a.startrow < b.startrow : a.endrow < b.endrow;
    });
    std::stable_sort(lines.begin(), lines.end(), [](const LineRow& a, const LineRow& b) { return a.y1 < b.y1; });
    auto of_band = [](const ObjectRow& o, const LineRow& l) {
        return o.reportname == l.reportname && o.band == l.band;
    };
    for (LineRow& l : lines) {
        if (l.linetype == 'h') {
            auto hit = std::find_if(objects.rbegin(), objects.rend(),
                                    [&](const ObjectRow& o) { return of_band(o, l) && o.y2() <= l.y1 + tolerance_v; });
            l.startrow = hit != objects.rend() ? hit->startrow : 1;
        } else {
            auto hit = std::find_if(objects.begin(), objects.end(),
                                    [&](const ObjectRow& o) { return of_band(o, l) && o.y >= l.y1 - tolerance_v; });
            if (hit != objects.end()) l.startrow = hit->startrow;
        }
        l.endrow = l.startrow;
        if (l.linetype == 'v') {
            auto hit = std::find_if(objects.rbegin(), objects.rend(),
                                    [&](const ObjectRow& o) { return of_band(o, l) && o.y2() <= l.y2 + tolerance_v; });
            if (hit != objects.rend()) l.endrow = hit->endrow;
        }
    }
    std::stable_sort(lines.begin(), lines.end(), [](const LineRow& a, const LineRow& b) { return a.x1 < b.x1; });
    long last = 0;
    for (const ObjectRow& c : columns) last = std::max(last, c.endcol);
    const long count = static_cast<long>(columns.size());
    for (LineRow& l : lines) {
        l.startcol = first;
        for (long k = count - 1; k >= first - 1 && k >= 0; --k)
            if (columns[k].x <= l.x1 + tolerance_h) {
                l.startcol = columns[k].startcol;
                break;
            }
        l.endcol = l.startcol;
        if (l.linetype != 'h') continue;
        l.endcol = last;
        for (long k = first - 1; k < count; ++k)
            if (columns[k].x >= l.x2 - tolerance_h) {
                l.endcol = columns[k].startcol > l.startcol ? columns[k].startcol - 1 : l.startcol;
                break;
            }
    }
}

// A distance of the report in the export's units, with the floor below which it counts as none.
long room_of(long distance, std::string_view units) {
    long converted = from_report_units(static_cast<double>(distance), units, Axis::x);
    return converted <= 50 ? 0 : converted;
}

// Where objects of one band stand side by side in a grid cell: a left-aligned object gets the room before it in
// its column as indentation; one that enters its neighbour's last column only a little gives that column up or
// takes the next one; otherwise it shares the neighbour's cell, its text joined behind the neighbour's.
void neighbours(std::vector<ObjectRow>& objects, std::vector<ObjectRow> columns, std::string_view units) {
    std::stable_sort(columns.begin(), columns.end(),
                     [](const ObjectRow& a, const ObjectRow& b) { return a.startcol < b.startcol; });
    std::stable_sort(objects.begin(), objects.end(), [](const ObjectRow& a, const ObjectRow& b) {
        if (a.reportname != b.reportname) return a.reportname < b.reportname;
        if (a.band != b.band) return a.band < b.band;
        if (a.x != b.x) return a.x < b.x;
        if (a.startrow != b.startrow) return a.startrow < b.startrow;
        return a.x2() < b.x2();
    });
    const long edge = to_report_units(100, units, Axis::x);
    const long count = static_cast<long>(columns.size());
    auto column_x = [&](long col) { return col >= 1 && col <= count ? columns[col - 1].x : 0; };
    std::vector<char> width_converted(objects.size(), 0);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        ObjectRow& o = objects[i];
        if (o.alignment == 1 && o.startcol >= 1 && o.startcol <= count)
            o.objspace = room_of(o.x - column_x(o.startcol), units);
        if (i == 0) continue;
        std::size_t n = i;
        bool found = false;
        while (n-- > 0) {
            const ObjectRow& c = objects[n];
            if (c.reportname == o.reportname && c.band == o.band && c.startrow <= o.endrow && c.endrow >= o.startrow &&
                c.endcol >= o.startcol) {
                found = true;
                break;
            }
        }
        if (!found) continue;
        ObjectRow& neighbour = objects[n];
        if (o.endcol > neighbour.endcol && column_x(o.startcol + 1) - o.x < edge) {
            ++o.startcol;
            o.objspace = 0;
            continue;
        }
        long left = o.startcol > 0 ? column_x(o.startcol) : 0;
        if (neighbour.x2() - left < edge) {
            if (neighbour.endcol > neighbour.startcol) {
                neighbour.endcol = o.startcol - 1;
                o.objspace = 0;
                continue;
            }
            if (o.endcol > o.startcol) {
                --o.endcol;
                continue;
            }
        }
        o.startcol = neighbour.startcol;
        o.objspace = room_of(o.x - neighbour.x2(), units);
        neighbour.mergeflag = true;
        // Its width counts once, however many objects join it.
        if (!width_converted[n]) neighbour.width = room_of(neighbour.width, units);
        width_converted[n] = 1;
    }
}

}  // namespace

// A crosstab's header levels become one header band, each level below the one before it.
void n_cst_dw2excel::crosstab_levels() {
    long row_offset = 0;
    for (ObjectRow& o : tables.objects)
        if (o.reportname.empty() && o.band == "header[1]" && !o.name.empty()) {
            o.band = "header";
            row_offset = std::max(row_offset, o.endrow);
        }
    ++il_grid_firstrow;
    long height_offset = to_long(describe("datawindow.header[1].height"));
    for (int n = 2;; ++n) {
        std::string level = "header[" + std::to_string(n) + "]";
        std::string height = describe("datawindow." + level + ".height");
        if (height == "!" || height.empty()) break;
        long last = 0;
        for (ObjectRow& o : tables.objects) {
            if (!o.reportname.empty() || o.band != level) continue;
            o.band = "header";
            o.y += height_offset;
            o.startrow += row_offset;
            o.endrow += row_offset;
            last = std::max(last, o.endrow);
        }
        row_offset = last;
        height_offset += to_long(height);
    }
}

void n_cst_dw2excel::of_build_grid() {
    std::stable_sort(tables.columns.begin(), tables.columns.end(),
                     [](const ObjectRow& a, const ObjectRow& b) { return a.x < b.x; });
    il_lastcol = 0;
    for (const ObjectRow& c : tables.columns) il_lastcol = std::max(il_lastcol, c.endcol);
    Lines horizontal = lines_of_type(tables.lines, 'h'), vertical = lines_of_type(tables.lines, 'v');
    if (!horizontal.empty() && ib_columns_by_lines)
        object_borders(tables.objects, horizontal, vertical, tolerance_v, tolerance_h);
    object_rows(tables.objects, tolerance_v);
    object_columns(tables.objects, tables.columns, il_firstcol, il_lastcol);
    framed_rows(tables.objects, horizontal, tolerance_v);
    if (is_processing == "4") crosstab_levels();
    if (!tables.lines.empty())
        lines_to_grid(tables.objects, tables.lines, tables.columns, il_firstcol, tolerance_v, tolerance_h);
    neighbours(tables.objects, tables.columns, is_units);
    // A nested report spans the columns from its first object's to its last object's, in the order above.
    for (ObjectRow& r : tables.reports) {
        auto of_report = [&](const ObjectRow& o) { return o.reportname == r.name; };
        auto first = std::find_if(tables.objects.begin(), tables.objects.end(), of_report);
        auto last = std::find_if(tables.objects.rbegin(), tables.objects.rend(), of_report);
        if (first != tables.objects.end()) r.startcol = first->startcol;
        if (last != tables.objects.rend()) r.endcol = last->endcol;
    }
}

}  // namespace qsheet
