// The collection: the report's bands, objects and lines read through the grid engine's answers into the working
// tables, then laid out (lines, columns, grid, row heights) and finished: the column-title block, the sparse
// columns, the report title and the grid flag.
#include <algorithm>
#include <cstdlib>
#include <set>

#include "qsheet/export/answers.h"
#include "qsheet/export/exporter.h"
#include "qsheet/export/formats.h"
#include "qsheet/workbook/colors.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/datawindow/library.h"
#include "runtime/windows/message_box.h"

namespace qsheet {

namespace {

// What one pass over a report's object list shares: the main report, or a nested one read from its own
// definition and placed where its report object stands.
struct ObjectPass {
    n_cst_dw2excel& x;
    const rt::dw::DataStore& source;  // answers the report's properties
    std::string report;               // "" for the main report
    std::string processing;
    std::vector<std::string> names;
    std::set<std::string> hidden;  // headings and totals that went with a hidden grid column
    long current_row = 0;          // geometry expressions are evaluated at the main grid's current row
    long dx = 0, dy = 0;           // where a nested report stands in the main report
    long width = -1;               // a nested report's width: objects beyond it are left out

    std::string ask(const std::string& object, const char* property) const {
        return source.describe(object + "." + property);
    }
    std::string ask_report(const std::string& property) const { return source.describe("datawindow." + property); }
    // A number property: its expression's value at the current row, when it has one.
    long number(const std::string& object, const char* property) const {
        Answer a = of_split_describe(ask(object, property));
        if (!a.expression.empty()) a.value = x.of_evaluate_ds(source, a.expression, current_row);
        return to_long(a.value);
    }
    long palette(long colour) const { return x.inv_colors->of_get_color_index(x.inv_colors->of_get_rgb(colour)); }
    // A background: black, transparent and no colour at all give no fill.
    long background(long colour) const {
        long rgb = x.inv_colors->of_get_rgb(colour);
        return rgb == 0 ? color_transparent_index : x.inv_colors->of_get_color_index(rgb);
    }
    static constexpr long color_transparent_index = 65;
};

std::string coltype_of(const std::string& answer) {
    if (answer == "?" || answer == "!" || answer.empty()) return "S";
    if (answer.substr(0, 4) == "char") return "S";
    if (answer == "datetime") return "DT";
    if (answer == "date") return "D";
    if (answer == "time") return "T";
    return "N";
}

void read_bands(n_cst_dw2excel& x, ObjectPass& pass) {
    for (const std::string& b : of_split(pass.ask_report("bands"), "\t")) {
        BandRow row;
        row.reportname = pass.report;
        row.band = row.oldband = b;
        if (auto bracket = b.find('['); bracket != std::string::npos) row.band = b.substr(0, bracket);
        Answer colour = of_split_describe(pass.ask_report(b + ".color"));
        row.colorexp = colour.expression;
        if (row.colorexp.empty()) row.color = pass.background(to_long(colour.value));
        x.tables.bands.push_back(std::move(row));
    }
}

void read_line(ObjectPass& pass, const std::string& o, const std::string& band) {
    n_cst_dw2excel& x = pass.x;
    if (pass.ask(o, "tag") == x.is_skip_tag) return;
    if (pass.ask(o, "visible") == "0") return;
    LineRow line;
    line.reportname = pass.report;
    line.name = o;
    line.band = band;
    line.x1 = pass.number(o, "x1") + pass.dx;
    line.x2 = pass.number(o, "x2") + pass.dx;
    line.y1 = pass.number(o, "y1") + pass.dy;
    line.y2 = pass.number(o, "y2") + pass.dy;
    line.pencolor = pass.palette(pass.number(o, "pen.color"));
    std::string style = pass.ask(o, "pen.style");
    line.penwidth = style == "1"   ? 3
                    : style == "2" ? 4
                                   : of_convert_penwidth(to_long(pass.ask(o, "pen.width")), x.is_units);
    x.tables.lines.push_back(std::move(line));
}

// A hidden detail column of a grid takes the headings and totals that lie within its span with it, out of the
// export only: the caller's grid is left as it is.
void drop_over_hidden_column(ObjectPass& pass, const std::string& column) {
    n_cst_dw2excel& x = pass.x;
    long left = to_long(pass.ask(column, "x")), right = left + to_long(pass.ask(column, "width"));
    for (const std::string& other : pass.names) {
        if (pass.ask(other, "band") == "detail") continue;
        long ox = to_long(pass.ask(other, "x")), ow = to_long(pass.ask(other, "width"));
        if (ox < left || ox + ow > right) continue;
        pass.hidden.insert(other);
        std::erase_if(x.tables.objects,
                      [&](const ObjectRow& r) { return r.reportname == pass.report && r.name == other; });
    }
}

void read_appearance(ObjectPass& pass, const std::string& o, ObjectRow& row) {
    n_cst_dw2excel& x = pass.x;
    Answer visible = of_split_describe(trim_blanks(pass.ask(o, "visible")));
    row.visible = visible.value;
    row.visibleexp = visible.expression;
    ConvertedFormat format = of_convert_format(pass.ask(o, "format"), row.coltype, x.is_currency_format);
    row.format = format.format;
    row.formatexp = format.expression;
    Answer colour = of_split_describe(pass.ask(o, "color"));
    row.fontcolorexp = colour.expression;
    if (colour.expression.empty()) row.fontcolor = pass.palette(to_long(colour.value));
    Answer background = of_split_describe(pass.ask(o, "background.color"));
    row.bgcolorexp = background.expression;
    if (background.expression.empty()) row.bgcolor = pass.background(to_long(background.value));
    Answer weight = of_split_describe(pass.ask(o, "font.weight"));
    row.fontweight = to_long(weight.value);
    row.fontweightexp = weight.expression;
    Answer height = of_split_describe(pass.ask(o, "font.height"));
    row.fontsize = std::labs(to_long(height.value));
    row.fontsizeexp = height.expression;
    if (row.fontsize == 0) row.fontsize = 9;
    Answer italic = of_split_describe(pass.ask(o, "font.italic"));
    row.fontitalic = to_long(italic.value);
    row.fontitalicexp = italic.expression;
    Answer face = of_split_describe(pass.ask(o, "font.face"));
    row.fontname = face.value;
    row.fontnameexp = face.expression;
    Answer alignment = of_split_describe(pass.ask(o, "alignment"));
    row.alignmentexp = alignment.expression;
    row.alignment = alignment.value == "1" ? 3 : alignment.value == "2" ? 2 : 1;
    if (pass.ask(o, "border") == "2") row.border = true;
    std::string edit = pass.ask(o, "edit.style");
    row.displayvalue = edit == "dddw" || edit == "ddlb" || pass.ask(o, "edit.codetable") == "yes";
    row.rowindetail = 1;
}

void read_object(ObjectPass& pass, const std::string& o, const std::string& kind, const std::string& reported,
                 const std::string& band) {
    n_cst_dw2excel& x = pass.x;
    if (kind == "line") return read_line(pass, o, band);
    if (pass.width >= 0 && pass.number(o, "x") > pass.width) return;
    if (kind != "text" && kind != "column" && kind != "compute") return;
    if (kind == "compute") {
        std::string expression = pass.ask(o, "expression");
        if (expression == "?" || expression == "!") return;
    }
    if ((o == "sys_back" && reported == "foreground") || (o == "sys_lastcol" && reported == "detail")) return;
    if (pass.hidden.count(o)) return;
    if (trim_blanks(pass.ask(o, "visible")) == "0") {
        if (pass.processing == "1" && band == "detail") drop_over_hidden_column(pass, o);
        return;
    }
    ObjectRow row;
    row.reportname = pass.report;
    row.name = o;
    row.band = band;
    row.stype = kind;
    row.coltype = coltype_of(pass.ask(o, "coltype"));
    row.x = pass.number(o, "x") + pass.dx;
    row.y = pass.number(o, "y") + pass.dy;
    row.width = pass.number(o, "width");
    row.height = pass.number(o, "height");
    read_appearance(pass, o, row);
    x.tables.objects.push_back(std::move(row));
}

void read_objects(ObjectPass& pass) {
    n_cst_dw2excel& x = pass.x;
    std::set<std::string> seen;
    for (const std::string& o : pass.names) {
        if (!seen.insert(o).second) continue;
        std::string reported = pass.ask(o, "band");
        if (reported == "?" || reported == "!") continue;
        std::string kind = pass.ask(o, "type");
        std::string band = reported;
        if (reported == "foreground") band = pass.processing == "4" ? "header[1]" : "header";
        long height = to_long(pass.ask_report(band + ".height"));
        if (height <= 10) continue;
        long top = to_long(pass.ask(o, kind == "line" ? "y1" : "y"));
        if (top > height) continue;
        if (kind == "report") {
            // A report inside a nested report is left out.
            if (pass.report.empty()) x.of_collect_report(o, band);
            continue;
        }
        read_object(pass, o, kind, reported, band);
    }
}

// In a detail of several rows, each column names the row it stands in.
void read_rows_per_detail(n_cst_dw2excel& x, const ObjectPass& pass) {
    const auto& definition = pass.source.definition();
    if (definition.rows_per_detail <= 1) return;
    for (ObjectRow& row : x.tables.objects)
        if (row.reportname == pass.report && row.stype == "column")
            row.rowindetail = std::max(1, definition.row_in_detail(row.name));
}

}  // namespace

bool n_cst_dw2excel::of_collect() {
    if (!idw_source) return false;
    tables = Tables{};
    is_processing = describe("datawindow.processing");
    is_skip_tag = trim_blanks(is_skip_tag);
    is_currency_format = of_get_currency_format();
    is_units = describe("datawindow.units");
    tolerance_v = to_report_units(il_tolerance_v < 0 ? 30 : il_tolerance_v, is_units, Axis::x);
    tolerance_h = to_report_units(il_tolerance_h < 0 ? 30 : il_tolerance_h, is_units, Axis::y);

    ObjectPass pass{*this, *idw_source, "", is_processing, of_split(describe("datawindow.objects"), "\t")};
    pass.current_row = idw_source->current_row();
    read_bands(*this, pass);
    read_objects(pass);
    read_rows_per_detail(*this, pass);

    of_prepare_lines();
    if (!of_build_columns()) return false;
    of_build_grid();
    of_build_row_heights();
    of_fix_header_rows();
    of_mark_sparse();
    of_place_title();
    place_reports();
    if (is_processing == "1" || is_processing == "4") ib_grid_by_objects = true;
    return true;
}

// A nested report: its bands, lines and objects beside the main report's, under its object's name, placed
// where the object stands. Its units must be the main report's.
void n_cst_dw2excel::of_collect_report(const std::string& name, const std::string& band) {
    auto definition = rt::dw::library::find(trim_blanks(describe(name + ".dataobject")));
    if (!definition) return;
    auto layout = std::make_unique<rt::dw::DataStore>();
    layout->set_definition(*definition);
    std::string units = layout->describe("datawindow.units");
    if (units != is_units) {
        rt::message_box("错误提示", "当前报表的子数据窗口或嵌套数据窗口的计量单位不一致!\r\n\r\n对象名称：:" + name +
                                        "\r\n报表的计量类型：" + is_units + "\r\n对象的计量类型：" + units);
        return;
    }
    std::string processing = layout->describe("datawindow.processing");
    if (processing != "0" && processing != "1" && processing != "4") return;
    ObjectPass pass{*this, *layout, name, processing, of_split(layout->describe("datawindow.objects"), "\t")};
    pass.current_row = idw_source->current_row();
    pass.dx = to_long(describe(name + ".x"));
    pass.dy = to_long(describe(name + ".y"));
    pass.width = to_long(describe(name + ".width"));
    read_bands(*this, pass);
    read_objects(pass);
    read_rows_per_detail(*this, pass);
    // Its sparse columns keep their runs on their own objects.
    std::string sparse = layout->describe("datawindow.sparse");
    for (const std::string& column : of_split(sparse, "\t"))
        for (ObjectRow& o : tables.objects)
            if (o.reportname == name && o.name == lower(trim_blanks(column))) o.sparse = true;
    if (!trim_blanks(sparse).empty()) ib_sparse = true;
    ObjectRow report;
    report.name = name;
    report.band = band;
    report.stype = "report";
    report.x = pass.dx;
    report.width = pass.width;
    report.y = pass.dy;
    report.height = to_long(describe(name + ".height"));
    report.rowindetail = std::max(1, definition->rows_per_detail);
    tables.reports.push_back(std::move(report));
    report_layouts_[name] = std::move(layout);
}

}  // namespace qsheet
