// The column grid: in a grid or crosstab every detail object is a column of its own; in a free-form report
// columns open at the left edges of objects and lines, and edges within the tolerance share a column.
#include <algorithm>

#include "qsheet/export/answers.h"
#include "qsheet/export/exporter.h"
#include "runtime/windows/message_box.h"

namespace qsheet {

namespace {

// One edge of the column walk: an object or a line, with its left edge and its own width.
struct Edge {
    std::string name;
    long x, width;
    long* startcol;
    long* endcol;
};

void walk(std::vector<ObjectRow>& columns, const std::vector<Edge>& edges, long& col, long tolerance) {
    if (columns.empty() && !edges.empty()) {
        ObjectRow first;
        first.name = edges.front().name;
        first.x = edges.front().x;
        // Until a second column opens, the first is as wide as what opened it, so that what stands in it fits.
        first.width = edges.front().width;
        first.startcol = first.endcol = ++col;
        columns.push_back(std::move(first));
    }
    for (const Edge& e : edges) {
        ObjectRow& last = columns.back();
        if (e.x - last.x > tolerance) {
            last.width = e.x - last.x;
            ObjectRow next;
            next.name = e.name;
            next.x = e.x;
            next.width = e.width;
            next.startcol = next.endcol = ++col;
            columns.push_back(std::move(next));
        }
        *e.startcol = *e.endcol = col;
    }
}

std::vector<Edge> object_edges(std::vector<ObjectRow>& objects, auto keep) {
    std::vector<ObjectRow*> chosen;
    for (ObjectRow& o : objects)
        if (keep(o)) chosen.push_back(&o);
    std::stable_sort(chosen.begin(), chosen.end(), [](const ObjectRow* a, const ObjectRow* b) { return a->x < b->x; });
    std::vector<Edge> edges;
    edges.reserve(chosen.size());
    for (ObjectRow* o : chosen) edges.push_back({o->name, o->x, o->width, &o->startcol, &o->endcol});
    return edges;
}

}  // namespace

bool n_cst_dw2excel::of_build_columns() {
    long gap = to_report_units(50, is_units, Axis::x);
    il_firstcol = il_firstcol <= 1 ? 1 : 2;
    long col = il_firstcol - 1;
    auto& columns = tables.columns;
    if (is_processing == "1" || is_processing == "4") {
        for (const ObjectRow& o : tables.objects)
            if (o.band == "detail" && o.stype != "line") columns.push_back(o);
        std::stable_sort(columns.begin(), columns.end(),
                         [](const ObjectRow& a, const ObjectRow& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        for (ObjectRow& c : columns) {
            c.startcol = c.endcol = ++col;
            c.startrow = c.endrow = 1;
        }
    } else {
        bool by_lines = ib_columns_by_lines;
        ib_columns_by_lines = false;
        std::vector<LineRow*> vertical;
        for (LineRow& l : tables.lines)
            if (l.linetype == (by_lines ? 'v' : 'h')) vertical.push_back(&l);
        if (by_lines) {
            std::stable_sort(vertical.begin(), vertical.end(), [](auto* a, auto* b) { return a->x1 < b->x1; });
            if (!vertical.empty()) {
                long from = vertical.front()->x1 + gap, to = vertical.back()->x2 - gap;
                const std::string& band = vertical.front()->band;
                ib_columns_by_lines = std::any_of(vertical.begin(), vertical.end(), [&](const LineRow* l) {
                    return l->x1 > from && l->x2 < to && l->band == band;
                });
            }
        } else {
            std::stable_sort(vertical.begin(), vertical.end(),
                             [](const LineRow* a, const LineRow* b) { return band_order(*a) < band_order(*b); });
        }
        long table_left = ib_columns_by_lines ? vertical.front()->x1 : 0;
        walk(columns,
             object_edges(tables.objects,
                          [&](const ObjectRow& o) {
                              bool ordinary = o.name != "report_title" && o.band != "footer" && o.stype != "report";
                              return ordinary && (!ib_columns_by_lines || o.x < table_left);
                          }),
             col, tolerance_h);
        std::vector<Edge> line_edges;
        line_edges.reserve(vertical.size());
        for (LineRow* l : vertical) line_edges.push_back({l->name, l->x1, l->x2 - l->x1, &l->startcol, &l->endcol});
        walk(columns, line_edges, col, tolerance_h);
        if (ib_columns_by_lines) {
            long table_right = vertical.back()->x2;
            walk(columns, object_edges(tables.objects, [&](const ObjectRow& o) { return o.x > table_right; }), col,
                 tolerance_h);
        }
    }
    if (col > 256) {
        rt::message_box("提示", "报表的列数不能大于256列,生成文件失败!");
        return false;
    }
    if (il_firstcol > 1 && !columns.empty()) {
        long least = to_report_units(20, is_units, Axis::x);
        ObjectRow margin;
        margin.width = std::max(columns.front().x, least);
        margin.startcol = margin.endcol = 1;
        margin.x = -margin.width;
        columns.insert(columns.begin(), std::move(margin));
    }
    return true;
}

}  // namespace qsheet
