// The export read back by an independent reader: what a grid shows is what the workbook holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>

#include "qsheet/export/exporter.h"
#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/datawindow/library.h"
#include "runtime/values/decimal.h"
#include "tests/qsheet/support.h"

namespace qsheet {
namespace {

using rt::Value;
using namespace rt::dw;

// Every non-empty cell as "row,col:type:value", one per line; type is xlrd's (1 text, 2 number, 3 date).
const char* const dump = R"(
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
for r in range(sheet.nrows):
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        if cell.ctype in (1, 2, 3):
            v = cell.value
            if cell.ctype != 1 and v == int(v): v = int(v)
            print("%d,%d:%d:%s" % (r, c, cell.ctype, v))
print("merged", sorted(sheet.merged_cells))
print("breaks", [b[0] for b in sheet.horizontal_page_breaks])
)";

// Every cell as "row,col value tTOP bBOTTOM lLEFT rRIGHT cBOTTOMCOLOUR" (line styles; 0 none).
const char* const borders = R"(
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
for r in range(sheet.nrows):
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        b = book.xf_list[cell.xf_index].border
        print("%d,%d %s t%d b%d l%d r%d c%d" % (r, c, cell.value, b.top_line_style, b.bottom_line_style,
              b.left_line_style, b.right_line_style, b.bottom_colour_index))
)";

Value dec(const char* text) { return Value(*rt::Decimal::parse(text)); }

class ExportTest : public ::testing::Test {
  protected:
    test::ScratchDir dir;
    test::SeenBoxes boxes;

    std::string export_grid(const DataStore& store, const std::string& name, n_cst_dw2excel& exporter) {
        std::string file = dir.path(name);
        exporter.of_set_open_prompt(false);
        result = exporter.of_export(&store, file);
        return file;
    }
    std::string export_grid(const DataStore& store, const std::string& name = "out.xls") {
        n_cst_dw2excel exporter;
        return export_grid(store, name, exporter);
    }
    int result = 0;
};

GridSpec sales_lines() {
    return {.name = "t_lines",
            .columns = {{.name = "spbh", .heading = "编号"},
                        {.name = "spmc", .heading = "商品名称"},
                        {.name = "rq", .type = ColumnType::date, .heading = "日期", .format = "yyyy-mm-dd"},
                        {.name = "xssl", .type = ColumnType::decimal, .heading = "数量", .format = "0.00"},
                        {.name = "xscb", .type = ColumnType::decimal, .heading = "成本", .visible = false}},
            .totals = {{.under = "xssl"}, {.under = "xscb"}},
            .title = "销售明细"};
}

void add(DataStore& store, Value bh, Value name, Value day, Value qty, Value cost) {
    long r = store.insert_row(0);
    store.set_item(r, "spbh", bh);
    store.set_item(r, "spmc", name);
    store.set_item(r, "rq", day);
    store.set_item(r, "xssl", qty);
    store.set_item(r, "xscb", cost);
}

TEST_F(ExportTest, PlainGridKeepsTextsNumbersDatesAndTotal) {
    DataStore store;
    store.set_definition(build(sales_lines()));
    add(store, Value("00123"), Value("螺丝"), Value(rt::Date(2014, 3, 10)), dec("2.5"), dec("9.99"));
    add(store, Value("A7"), Value(), Value(), dec("4"), dec("1"));
    std::string file = export_grid(store);
    ASSERT_EQ(result, 1);
    std::string cells = test::xlrd(dump, file);
    EXPECT_NE(cells.find(":1:销售明细"), std::string::npos) << cells;
    EXPECT_NE(cells.find(":1:商品名称"), std::string::npos) << cells;
    EXPECT_NE(cells.find(":1:00123"), std::string::npos) << cells;  // a code stays text
    EXPECT_NE(cells.find(":3:41708"), std::string::npos) << cells;  // 2014-03-10 as a date
    EXPECT_NE(cells.find(":2:2.5"), std::string::npos) << cells;
    EXPECT_NE(cells.find(":2:6.5"), std::string::npos) << cells;  // the total
    // The hidden cost column, its heading and its total appear nowhere.
    EXPECT_EQ(cells.find("成本"), std::string::npos) << cells;
    EXPECT_EQ(cells.find("9.99"), std::string::npos) << cells;
    EXPECT_EQ(cells.find(":2:10.99"), std::string::npos) << cells;
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"提示: 报表已成功导出!文件路径为：" + file});
    // The second line's name and date are null: their cells stay blank.
    EXPECT_NE(cells.find("3,0:1:A7\n"), std::string::npos) << cells;
    EXPECT_EQ(cells.find("3,1:"), std::string::npos) << cells;
    EXPECT_EQ(cells.find("3,2:"), std::string::npos) << cells;
}

// A column of figures where most repeat and many do not, more than fit the room kept for their texts at first:
// every row keeps its own figure, whichever figure met its place before it.
TEST_F(ExportTest, EveryFigureOfALongColumnKeepsItsOwnValue) {
    DataStore store;
    store.set_definition(build(sales_lines()));
    const long rows = 3000;
    // Some figures share their digits and differ in the place of their point (1.23, 12.3, 123).
    auto figure = [](long r) {
        if (r % 3 == 0) return std::to_string(r % 7) + ".50";
        if (r % 3 == 1) {
            std::string digits = std::to_string(100 + r % 97);
            std::size_t point = std::size_t(r / 3 % 3) + 1;
            return point == digits.size() ? digits : digits.substr(0, point) + "." + digits.substr(point);
        }
        return std::to_string(r % 1700) + "." + std::to_string(r % 100);
    };
    for (long r = 1; r <= rows; ++r)
        add(store, Value("B" + std::to_string(r)), Value(), Value(), dec(figure(r).c_str()), dec("1"));
    std::string file = export_grid(store);
    ASSERT_EQ(result, 1);
    std::string cells = test::xlrd(dump, file);
    for (long r = 1; r <= rows; ++r) {
        // The sheet's row of grid row r is r + 1 (the title, the headings), counted from 0 by the reader.
        // The reader prints a whole number without its point, and any other as the figure's shortest text.
        std::string number = rt::Decimal::parse(figure(r))->text();
        ASSERT_NE(cells.find("\n" + std::to_string(r + 1) + ",3:2:" + number + "\n"), std::string::npos)
            << "row " << r << " " << figure(r);
    }
}

// Property expressions are evaluated as written, quotes at their ends included.
TEST_F(ExportTest, PropertyExpressionsKeepTheQuotesOfTheirLiterals) {
    Definition d = build(sales_lines());
    d.object("xssl")->set("format", "0.00", "'0.000'");
    d.object("spmc")->set("font.face", "宋体", "'黑' + '体'");
    DataStore store;
    store.set_definition(std::move(d));
    add(store, Value("00123"), Value("螺丝"), Value(rt::Date(2014, 3, 10)), dec("2.5"), dec("9.99"));
    n_cst_dw2excel exporter;
    exporter.idw_source = &store;
    EXPECT_EQ(exporter.of_evaluate("'a' + spmc + 'b'", 1), "a螺丝b");
    EXPECT_EQ(exporter.of_evaluate("\"x\"", 1), "x");
    EXPECT_EQ(exporter.of_evaluate("0\t'a' + spmc", 1), "a螺丝");  // a whole answer: its value is dropped
    const char* looks = R"(
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
xf = book.xf_list[sheet.cell(2, 3).xf_index]
print(book.format_map[xf.format_key].format_str)
print(book.font_list[book.xf_list[sheet.cell(2, 1).xf_index].font_index].name)
)";
    std::string out = test::xlrd(looks, export_grid(store));
    ASSERT_EQ(result, 1) << out;
    EXPECT_EQ(out, "0.000\n黑体\n");
}

TEST_F(ExportTest, CodeTablesShowTheirTextAndTheHeaderStaysInView) {
    DataStore store;
    store.set_definition(build({.name = "t_coded",
                                .columns = {{.name = "flag",
                                             .type = ColumnType::integer,
                                             .heading = "类型",
                                             .edit = code_table({{"客户", Value(1)}, {"供货商", Value(2)}})},
                                            {.name = "khmc", .heading = "名称"}},
                                .title = "往来单位"}));
    long r = store.insert_row(0);
    store.set_item(r, "flag", Value(2));
    store.set_item(r, "khmc", Value("甲"));
    n_cst_dw2excel exporter;
    exporter.of_set_freeze_mode(2);
    const char* frozen = R"(
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
print(sheet.cell(2, 0).ctype, sheet.cell(2, 0).value)
print("frozen", sheet.panes_are_frozen, sheet.horz_split_pos)
)";
    std::string out = test::xlrd(frozen, export_grid(store, "coded.xls", exporter));
    ASSERT_EQ(result, 1) << out;
    EXPECT_NE(out.find("1 供货商"), std::string::npos) << out;    // a text cell, not the number 2
    EXPECT_NE(out.find("frozen 1 2"), std::string::npos) << out;  // title and headings stay in view
}

TEST_F(ExportTest, GroupsWriteTrailersInnermostFirstAndBreakPages) {
    GridSpec spec{.name = "t_grouped",
                  .columns = {{.name = "mdmc", .heading = "仓库"},
                              {.name = "splb", .heading = "类别"},
                              {.name = "sl", .type = ColumnType::decimal, .heading = "数量"}},
                  .totals = {{.under = "sl", .group = 1}, {.under = "sl", .group = 2}, {.under = "sl"}},
                  .groups = {{.by = {"mdmc"}, .newpage = true, .heading = "mdmc"}, {.by = {"mdmc", "splb"}}}};
    DataStore store;
    store.set_definition(build(spec));
    for (auto [w, k, q] :
         {std::tuple{"甲库", "五金", "1"}, {"甲库", "五金", "2"}, {"甲库", "化工", "4"}, {"乙库", "化工", "8"}}) {
        long r = store.insert_row(0);
        store.set_item(r, "mdmc", Value(w));
        store.set_item(r, "splb", Value(k));
        store.set_item(r, "sl", dec(q));
    }
    std::string cells = test::xlrd(dump, export_grid(store));
    ASSERT_EQ(result, 1) << cells;
    // The group of 五金 closes (3) before 甲库 does (7), and 乙库 starts a new page.
    auto at = [&](const std::string& text) { return cells.find(text); };
    EXPECT_LT(at(":2:3\n"), at(":2:7\n")) << cells;
    EXPECT_LT(at(":2:7\n"), at(":1:乙库")) << cells;
    EXPECT_NE(at(":2:15\n"), std::string::npos) << cells;
    EXPECT_EQ(cells.find("breaks []"), std::string::npos) << cells;
}

// A single group level that starts new pages loses its group bands, for this export and the next: its header
// is written once, its trailer once at the end, and in freeze mode 1 the header and the group header stay in view.
TEST_F(ExportTest, OneGroupLevelOnNewPagesIsWrittenOnceAndStaysInView) {
    GridSpec spec{.name = "t_paged",
                  .columns = {{.name = "mdmc", .heading = "仓库"},
                              {.name = "sl", .type = ColumnType::decimal, .heading = "数量"}},
                  .totals = {{.under = "sl", .group = 1}, {.under = "sl"}},
                  .groups = {{.by = {"mdmc"}, .newpage = true, .heading = "mdmc"}},
                  .title = "库存"};
    DataStore store;
    store.set_definition(build(spec));
    for (auto [w, q] : {std::tuple{"甲库", "1"}, {"甲库", "2"}, {"乙库", "8"}}) {
        long r = store.insert_row(0);
        store.set_item(r, "mdmc", Value(w));
        store.set_item(r, "sl", dec(q));
    }
    n_cst_dw2excel exporter;
    exporter.of_set_freeze_mode(1);
    const char* rows = R"(
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
for r in range(sheet.nrows):
    print(r, "|".join(str(sheet.cell(r, c).value) for c in range(sheet.ncols)))
print("breaks", sheet.horizontal_page_breaks, "frozen", sheet.panes_are_frozen, sheet.horz_split_pos)
)";
    for (const char* name : {"first.xls", "second.xls"}) {
        std::string out = test::xlrd(rows, export_grid(store, name, exporter));
        ASSERT_EQ(result, 1) << out;
        EXPECT_EQ(out,
                  "0 库存|\n1 仓库|数量\n2 甲库|\n3 甲库|1.0\n4 甲库|2.0\n5 乙库|8.0\n6 |8.0\n7 |11.0\n"
                  "breaks [] frozen 1 3\n")
            << name;
        EXPECT_FALSE(exporter.ib_group_bands);
    }
}

TEST_F(ExportTest, SparseColumnsShowAValueOnceAndRestartWhenTheColumnLeftChanges) {
    Definition d = build({.name = "t_sparse",
                          .columns = {{.name = "khmc", .heading = "客户"},
                                      {.name = "spmc", .heading = "商品"},
                                      {.name = "sl", .type = ColumnType::decimal, .heading = "数量"}}});
    d.sparse = {"khmc", "spmc"};
    DataStore store;
    store.set_definition(std::move(d));
    for (auto [k, g, q] : {std::tuple{"甲", "螺丝", "1"},
                           {"甲", "螺丝", "2"},
                           {"甲", "垫圈", "3"},
                           {"乙", "垫圈", "4"},
                           {"乙", "垫圈", "5"}}) {
        long r = store.insert_row(0);
        store.set_item(r, "khmc", Value(k));
        store.set_item(r, "spmc", Value(g));
        store.set_item(r, "sl", dec(q));
    }
    std::string cells = test::xlrd(dump, export_grid(store));
    ASSERT_EQ(result, 1) << cells;
    auto count = [&](const std::string& text) {
        int n = 0;
        for (auto at = cells.find(text); at != std::string::npos; at = cells.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(":1:甲\n"), 1) << cells;
    EXPECT_EQ(count(":1:乙\n"), 1) << cells;
    EXPECT_EQ(count(":1:螺丝\n"), 1) << cells;
    EXPECT_EQ(count(":1:垫圈\n"), 2) << cells;  // again under 乙, whose change restarts the run
    for (const char* q : {":2:1\n", ":2:2\n", ":2:3\n", ":2:4\n", ":2:5\n"}) EXPECT_EQ(count(q), 1) << q << cells;
    // A run's cells lose the borders between them, the last run too; runs keep their outer borders.
    std::string lines = test::xlrd(borders, dir.path("out.xls"));
    for (const char* cell : {"1,0 甲 t1 b0", "2,0  t0 b0", "3,0  t0 b1", "4,0 乙 t1 b0", "5,0  t0 b1", "1,1 螺丝 t1 b0",
                             "2,1  t0 b1", "4,1 垫圈 t1 b0", "5,1  t0 b1", "4,2 4.0 t1 b1"})
        EXPECT_NE(lines.find(cell), std::string::npos) << cell << "\n" << lines;
}

// Reports laid out by hand: an object at its place, and a line in the detail band.
Object& place(Definition& d, std::string name, ObjectType type, std::string band, int x, int y, int w, int h) {
    Object o;
    o.name = std::move(name);
    o.type = type;
    o.band = std::move(band);
    for (auto [k, v] : {std::pair{"x", x}, {"y", y}, {"width", w}, {"height", h}}) o.set(k, std::to_string(v));
    d.objects.push_back(std::move(o));
    return d.objects.back();
}

Object& rule(Definition& d, std::string name, int x1, int y1, int x2, int y2) {
    Object& l = place(d, std::move(name), ObjectType::line, "detail", 0, 0, 0, 0);
    for (auto [k, v] : {std::pair{"x1", x1}, {"y1", y1}, {"x2", x2}, {"y2", y2}}) l.set(k, std::to_string(v));
    return l;
}

Definition freeform(std::string name, std::vector<Column> columns, int detail_height) {
    Definition d;
    d.name = std::move(name);
    d.style = Style::freeform;
    d.columns = std::move(columns);
    d.bands = {{"header", 0, {}}, {"detail", detail_height, {}}, {"summary", 0, {}}, {"footer", 30, {}}};
    return d;
}

// A free-form record: a label, its value, a rule under them and a rule between them.
Definition card() {
    Definition d = freeform("t_card", {{.name = "spmc"}, {.name = "sl", .type = ColumnType::decimal}}, 60);
    place(d, "spmc_t", ObjectType::text, "detail", 10, 10, 80, 20).set("text", "名称");
    place(d, "spmc", ObjectType::column, "detail", 100, 10, 120, 20);
    place(d, "sl", ObjectType::column, "detail", 240, 10, 60, 20);
    for (auto [name, x1, y1, x2, y2, width] : {std::tuple{"rule", 10, 40, 300, 40, "1"}, {"bar", 95, 5, 95, 40, "3"}}) {
        Object& l = rule(d, name, x1, y1, x2, y2);
        l.set("pen.width", width);
        l.set("pen.color", "255");
    }
    return d;
}

TEST_F(ExportTest, FreeFormLinesBecomeCellBorders) {
    DataStore store;
    store.set_definition(card());
    long r = store.insert_row(0);
    store.set_item(r, "spmc", Value("螺丝"));
    store.set_item(r, "sl", dec("3"));
    std::string cells = test::xlrd(borders, export_grid(store));
    ASSERT_EQ(result, 1) << cells;
    // The rule is a thin red bottom border along all three columns; the bar, three pixels wide, is a thick
    // border between the label and its value.
    EXPECT_NE(cells.find("名称 t0 b1 l0 r0 c10"), std::string::npos) << cells;
    EXPECT_NE(cells.find("螺丝 t0 b1 l5 r0 c10"), std::string::npos) << cells;
    EXPECT_NE(cells.find("3.0 t0 b1"), std::string::npos) << cells;
}

TEST_F(ExportTest, AFreeFormReportOfOneColumnStaysInThatColumn) {
    Definition d = freeform("t_one", {{.name = "spmc"}}, 40);
    place(d, "spmc", ObjectType::column, "detail", 10, 5, 100, 20);
    rule(d, "rule", 10, 30, 300, 30);
    DataStore store;
    store.set_definition(std::move(d));
    store.set_item(store.insert_row(0), "spmc", Value("螺丝"));
    const char* program = R"(
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
print(sheet.ncols, sheet.cell_value(0, 0), book.xf_list[sheet.cell(0, 0).xf_index].border.bottom_line_style,
      sheet.colinfo_map[0].width > 0)
)";
    // The value, the rule under it and a column wide enough to show them.
    EXPECT_EQ(test::xlrd(program, export_grid(store)), "1 螺丝 1 True\n");
}

TEST_F(ExportTest, AnEmptyTableRowKeepsItsSheetRowUnderItsLine) {
    // A record of one value framed by two rules with an empty table row between them.
    Definition d = freeform("t_gap", {{.name = "spmc"}}, 120);
    place(d, "spmc", ObjectType::column, "detail", 10, 5, 100, 20);
    rule(d, "upper", 10, 40, 300, 40);
    rule(d, "lower", 10, 110, 300, 110);
    DataStore store;
    store.set_definition(std::move(d));
    for (const char* s : {"a", "b"}) store.set_item(store.insert_row(0), "spmc", Value(s));
    // Each row: its texts, then the rows whose cells have a bottom border.
    const char* rows = R"(
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
for r in range(sheet.nrows):
    cells = [sheet.cell(r, c) for c in range(sheet.ncols)]
    ruled = any(book.xf_list[c.xf_index].border.bottom_line_style for c in cells)
    print(r, "".join(str(c.value) for c in cells), "ruled" if ruled else "")
)";
    std::string lines = test::xlrd(rows, export_grid(store));
    ASSERT_EQ(result, 1) << lines;
    // The empty row under each record is its own, ruled by the lower line; the next record starts below it.
    EXPECT_EQ(lines, "0 a ruled\n1  ruled\n2 b ruled\n3  ruled\n");
}

TEST_F(ExportTest, ATextJoinedIntoACellIsFilledUpCountingAChineseCharacterAsTwo) {
    // A value and its unit within one column share a cell; the value is filled up to its width.
    auto joined = [&](const char* value) {
        Definition d = freeform("t_join", {{.name = "spmc"}}, 30);
        place(d, "spmc", ObjectType::column, "detail", 10, 5, 60, 20);
        place(d, "unit", ObjectType::text, "detail", 14, 5, 20, 20).set("text", "件");
        DataStore store;
        store.set_definition(std::move(d));
        store.set_item(store.insert_row(0), "spmc", Value(value));
        return test::xlrd(dump, export_grid(store, std::string(value) + ".xls"));
    };
    std::string latin = joined("abcd"), chinese = joined("品名");
    // Two Chinese characters take the room of four letters: both are followed by as many blanks.
    EXPECT_NE(latin.find(":1:abcd        件\n"), std::string::npos) << latin;
    EXPECT_NE(chinese.find(":1:品名        件\n"), std::string::npos) << chinese;
}

TEST_F(ExportTest, ObjectsLevelInAFreeFormReportOpenTheirColumnFromTheTopDown) {
    // Two values at one left edge, the lower one listed first; the upper one opens the last column, whose
    // width is then its own.
    Definition d = freeform("t_tie", {{.name = "a"}, {.name = "b"}}, 80);
    place(d, "a_t", ObjectType::text, "detail", 10, 5, 60, 20).set("text", "x");
    place(d, "a", ObjectType::column, "detail", 100, 40, 50, 20);
    place(d, "b", ObjectType::column, "detail", 100, 5, 200, 20);
    rule(d, "rule", 10, 70, 100, 70);
    DataStore store;
    store.set_definition(std::move(d));
    store.insert_row(0);
    const char* widths = R"(
sheet = xlrd.open_workbook(sys.argv[1], formatting_info=True).sheet_by_index(0)
print(sheet.colinfo_map[1].width > 2 * sheet.colinfo_map[0].width)
)";
    EXPECT_EQ(test::xlrd(widths, export_grid(store)), "True\n");
}

TEST_F(ExportTest, ATableDrawnWithLinesGivesItsCellsTheColumnsBetweenTheLines) {
    Definition d = freeform(
        "t_table",
        {{.name = "spmc"}, {.name = "sl", .type = ColumnType::decimal}, {.name = "je", .type = ColumnType::decimal}},
        60);
    // Two rows of three cells: titles above, values below, each well inside its frame.
    const char* titles[] = {"品名", "数量", "金额"};
    const char* columns[] = {"spmc", "sl", "je"};
    for (int c = 0; c < 3; ++c) {
        place(d, std::string(columns[c]) + "_t", ObjectType::text, "detail", 20 + 100 * c, 8, 70, 18)
            .set("text", titles[c]);
        place(d, columns[c], ObjectType::column, "detail", 20 + 100 * c, 34, 70, 18);
    }
    for (int y : {4, 30, 56}) rule(d, "h" + std::to_string(y), 10, y, 310, y);
    for (int x : {10, 110, 210, 310}) rule(d, "v" + std::to_string(x), x, 4, x, 56);
    DataStore store;
    store.set_definition(std::move(d));
    long r = store.insert_row(0);
    store.set_item(r, "spmc", Value("螺丝"));
    store.set_item(r, "sl", dec("4"));
    store.set_item(r, "je", dec("50"));
    n_cst_dw2excel exporter;
    exporter.of_set_columns_by_lines(true);
    std::string cells = test::xlrd(dump, export_grid(store, "table.xls", exporter));
    ASSERT_EQ(result, 1) << cells;
    for (const char* cell : {"0,0:1:品名\n", "0,1:1:数量\n", "0,2:1:金额\n", "1,0:1:螺丝\n", "1,1:2:4\n", "1,2:2:50\n"})
        EXPECT_NE(cells.find(cell), std::string::npos) << cell << cells;
}

TEST_F(ExportTest, SeveralRowsPerDetailShareOneBand) {
    Definition d = build({.name = "t_nup",
                          .columns = {{.name = "a", .type = ColumnType::integer},
                                      {.name = "b", .type = ColumnType::integer},
                                      {.name = "c", .type = ColumnType::integer}}});
    d.rows_per_detail = 3;
    d.object("b")->set("row_in_detail", "2");
    d.object("c")->set("row_in_detail", "3");
    DataStore store;
    store.set_definition(std::move(d));
    for (int i = 1; i <= 7; ++i) {
        long r = store.insert_row(0);
        for (const char* column : {"a", "b", "c"}) store.set_item(r, column, Value(i * 10 + (column[0] - 'a')));
    }
    std::string cells = test::xlrd(dump, export_grid(store));
    ASSERT_EQ(result, 1) << cells;
    // Blocks start at rows 1, 4 and 7: each shows a of its first row, b of its second, c of its third.
    for (const char* cell :
         {"1,0:2:10\n", "1,1:2:21\n", "1,2:2:32\n", "2,0:2:40\n", "2,1:2:51\n", "2,2:2:62\n", "3,0:2:70\n"})
        EXPECT_NE(cells.find(cell), std::string::npos) << cell << cells;
    EXPECT_EQ(cells.find("3,1:"), std::string::npos) << cells;  // no eighth row
    EXPECT_EQ(cells.find("4,0:"), std::string::npos) << cells;
}

TEST_F(ExportTest, CrosstabHeaderLevelsStackIntoOneHeader) {
    Definition d = build({.name = "t_cross",
                          .columns = {{.name = "q1", .type = ColumnType::integer, .heading = "一季度"},
                                      {.name = "q2", .type = ColumnType::integer, .heading = "二季度"}}});
    d.style = Style::crosstab;
    d.bands = {{"header[1]", 24, {}}, {"header[2]", 24, {}}, {"detail", 22, {}}, {"summary", 0, {}}, {"footer", 0, {}}};
    for (Object& o : d.objects)
        if (o.band == "header") o.band = "header[2]", o.set("y", "2");
    Object year;
    year.name = "year_t";
    year.band = "header[1]";
    for (auto [k, v] : {std::pair{"x", "1"}, {"y", "2"}, {"width", "160"}, {"height", "20"}, {"text", "二〇一四年"}})
        year.set(k, v);
    d.objects.push_back(year);
    DataStore store;
    store.set_definition(std::move(d));
    long r = store.insert_row(0);
    store.set_item(r, "q1", Value(5));
    store.set_item(r, "q2", Value(7));
    std::string cells = test::xlrd(dump, export_grid(store));
    ASSERT_EQ(result, 1) << cells;
    for (const char* cell : {"0,0:1:二〇一四年\n", "1,0:1:一季度\n", "1,1:1:二季度\n", "2,0:2:5\n", "2,1:2:7\n"})
        EXPECT_NE(cells.find(cell), std::string::npos) << cell << cells;
    EXPECT_NE(cells.find("merged [(0, 1, 0, 2)]"), std::string::npos) << cells;  // the year over both quarters
}

TEST_F(ExportTest, NestedReportsSideBySideEndTheBandBelowTheLonger) {
    library::add(build({.name = "t_left",
                        .columns = {{.name = "spmc", .heading = "商品"},
                                    {.name = "sl", .type = ColumnType::decimal, .heading = "数量"}},
                        .totals = {{.under = "sl"}}}));
    library::add(build({.name = "t_right",
                        .columns = {{.name = "khmc", .heading = "客户"},
                                    {.name = "je", .type = ColumnType::decimal, .heading = "金额"}}}));
    Definition d = freeform("t_master", {{.name = "bh"}}, 200);
    place(d, "bh", ObjectType::column, "detail", 10, 2, 150, 20);
    place(d, "r_left", ObjectType::report, "detail", 10, 30, 220, 100).set("dataobject", "t_left");
    place(d, "r_right", ObjectType::report, "detail", 250, 30, 220, 100).set("dataobject", "t_right");
    place(d, "note", ObjectType::text, "footer", 10, 4, 150, 20).set("text", "制单");
    DataStore store;
    store.set_definition(std::move(d));
    store.set_item(store.insert_row(0), "bh", Value("20140310-0001"));
    DataStore& left = store.get_report("r_left");
    for (auto [name, q] : {std::pair{"螺丝", "2"}, {"垫圈", "3"}}) {
        long r = left.insert_row(0);
        left.set_item(r, "spmc", Value(name));
        left.set_item(r, "sl", dec(q));
    }
    DataStore& right = store.get_report("r_right");
    for (auto [name, je] : {std::pair{"甲", "10"}, {"乙", "20"}, {"丙", "30"}}) {
        long r = right.insert_row(0);
        right.set_item(r, "khmc", Value(name));
        right.set_item(r, "je", dec(je));
    }
    std::string cells = test::xlrd(dump, export_grid(store));
    ASSERT_EQ(result, 1) << cells;
    auto row_of = [&](const std::string& text) {
        auto at = cells.find(":1:" + text + "\n");
        if (at == std::string::npos) at = cells.find(":2:" + text + "\n");
        if (at == std::string::npos) return -1;
        auto start = cells.rfind('\n', at);
        return std::stoi(cells.substr(start == std::string::npos ? 0 : start + 1));
    };
    EXPECT_EQ(row_of("20140310-0001"), 0) << cells;
    EXPECT_EQ(row_of("商品"), row_of("客户")) << cells;  // both headers on one row
    EXPECT_EQ(row_of("螺丝"), row_of("甲")) << cells;
    EXPECT_EQ(row_of("垫圈"), row_of("乙")) << cells;
    EXPECT_EQ(row_of("5"), row_of("丙")) << cells;  // the left report's total beside the right's third row
    // The footer comes below the longer report, not into it.
    EXPECT_GT(row_of("制单"), row_of("丙")) << cells;
}

TEST_F(ExportTest, AnEmptyTableRowOfANestedReportStaysInThatReport) {
    // The nested report frames each of its records with two rules and an empty table row between them.
    Definition framed = freeform("t_framed", {{.name = "spmc"}}, 120);
    place(framed, "spmc", ObjectType::column, "detail", 10, 5, 100, 20);
    rule(framed, "upper", 10, 40, 300, 40);
    rule(framed, "lower", 10, 110, 300, 110);
    library::add(std::move(framed));
    Definition d = freeform("t_holder", {{.name = "bh"}}, 30);
    d.bands[0].height = 200;
    place(d, "r_framed", ObjectType::report, "header", 10, 10, 320, 150).set("dataobject", "t_framed");
    place(d, "bh", ObjectType::column, "detail", 10, 2, 150, 20);
    DataStore store;
    store.set_definition(std::move(d));
    for (const char* bh : {"m1", "m2", "m3"}) store.set_item(store.insert_row(0), "bh", Value(bh));
    DataStore& nested = store.get_report("r_framed");
    nested.set_item(nested.insert_row(0), "spmc", Value("螺丝"));
    std::string cells = test::xlrd(dump, export_grid(store));
    ASSERT_EQ(result, 1) << cells;
    // The nested record takes its row and the empty one; the main report's rows follow one another.
    auto row_of = [&](const std::string& text) {
        auto at = cells.find(":1:" + text + "\n");
        return at == std::string::npos ? -1 : std::stoi(cells.substr(cells.rfind('\n', at) + 1));
    };
    EXPECT_GE(row_of("m1"), row_of("螺丝") + 2) << cells;
    EXPECT_EQ(row_of("m2"), row_of("m1") + 1) << cells;
    EXPECT_EQ(row_of("m3"), row_of("m2") + 1) << cells;
}

TEST_F(ExportTest, ANestedReportInOtherUnitsIsLeftOutWithAMessage) {
    Definition nested = build({.name = "t_inches", .columns = {{.name = "spmc", .heading = "商品"}}});
    nested.units = "2";
    library::add(std::move(nested));
    Definition d = freeform("t_holder", {{.name = "bh"}}, 120);
    place(d, "bh", ObjectType::column, "detail", 10, 2, 150, 20);
    place(d, "r_inches", ObjectType::report, "detail", 10, 30, 220, 60).set("dataobject", "t_inches");
    DataStore store;
    store.set_definition(std::move(d));
    store.set_item(store.insert_row(0), "bh", Value("20140310-0001"));
    std::string cells = test::xlrd(dump, export_grid(store));
    ASSERT_EQ(result, 1) << cells;
    EXPECT_EQ(cells.find("商品"), std::string::npos) << cells;
    ASSERT_FALSE(boxes.boxes().empty());
    EXPECT_EQ(boxes.boxes().front().title, "错误提示");
    EXPECT_EQ(boxes.boxes().front().text,
              "当前报表的子数据窗口或嵌套数据窗口的计量单位不一致!\r\n\r\n对象名称：:r_inches\r\n报表的计量类型：1\r\n"
              "对象的计量类型：2");
}

TEST_F(ExportTest, TextObjectsKeepTheirTextsAsTheyStand) {
    Definition d = freeform("t_texts", {{.name = "sl", .type = ColumnType::decimal}}, 30);
    place(d, "sum_t", ObjectType::text, "detail", 10, 5, 80, 20).set("text", "  合计");
    place(d, "mark_t", ObjectType::text, "detail", 200, 5, 20, 20).set("text", "!");
    place(d, "ask_t", ObjectType::text, "detail", 300, 5, 20, 20).set("text", "\"?\"");
    DataStore store;
    store.set_definition(std::move(d));
    store.insert_row(0);
    std::string cells = test::xlrd(dump, export_grid(store));
    ASSERT_EQ(result, 1) << cells;
    // Leading blanks stay; a mark that looks like a failed answer is still the text; quotes go.
    for (const char* cell : {"0,0:1:  合计\n", "0,1:1:!\n", "0,2:1:?\n"})
        EXPECT_NE(cells.find(cell), std::string::npos) << cell << cells;
}

TEST_F(ExportTest, ATextInTheTitlesRowJoinsTheTitlesCell) {
    Definition d =
        build({.name = "t_dated",
               .columns = {{.name = "a", .width = 80}, {.name = "b", .width = 80}, {.name = "c", .width = 80}},
               .title = "月报"});
    // The date stands in the title's row, over the last column.
    place(d, "print_date", ObjectType::text, "header", 163, 1, 80, 26).set("text", "2014-03-10");
    DataStore store;
    store.set_definition(std::move(d));
    std::string cells = test::xlrd(dump, export_grid(store));
    ASSERT_EQ(result, 1) << cells;
    // Blanks stand in for the distance between the two; one range, not two overlapping ones.
    EXPECT_NE(cells.find("0,0:1:月报      "), std::string::npos) << cells;
    EXPECT_NE(cells.find("   2014-03-10\n"), std::string::npos) << cells;
    EXPECT_NE(cells.find("merged [(0, 1, 0, 3)]"), std::string::npos) << cells;
}

// A two-level header: the lower titles stay below the upper one, which the first of them finds above it.
TEST_F(ExportTest, TheTitlesOfATwoLevelHeaderKeepTheirRows) {
    Definition d = build({.name = "t_levels",
                          .columns = {{.name = "sl", .type = ColumnType::decimal, .width = 100},
                                      {.name = "je", .type = ColumnType::decimal, .width = 100},
                                      {.name = "bz", .width = 100}}});
    d.band("header")->height = 60;
    std::erase_if(d.objects, [](const Object& o) { return o.band == "header"; });
    place(d, "up_t", ObjectType::text, "header", 1, 1, 201, 20).set("text", "销售");
    place(d, "sl_t", ObjectType::text, "header", 1, 30, 100, 20).set("text", "数量");
    place(d, "je_t", ObjectType::text, "header", 102, 30, 100, 20).set("text", "金额");
    place(d, "bz_t", ObjectType::text, "header", 203, 30, 100, 20).set("text", "备注");
    DataStore store;
    store.set_definition(std::move(d));
    store.set_item(store.insert_row(0), "sl", dec("3"));
    n_cst_dw2excel exporter;
    exporter.of_set_header_object(true, "");
    std::string cells = test::xlrd(dump, export_grid(store, "levels.xls", exporter));
    ASSERT_EQ(result, 1) << cells;
    EXPECT_NE(cells.find("0,0:1:销售\n"), std::string::npos) << cells;
    EXPECT_NE(cells.find("1,0:1:数量\n"), std::string::npos) << cells;
    EXPECT_NE(cells.find("1,1:1:金额\n"), std::string::npos) << cells;
    // A title with nothing above it reaches up to the first title row.
    EXPECT_NE(cells.find("0,2:1:备注\n"), std::string::npos) << cells;
    EXPECT_NE(cells.find("(0, 2, 2, 3)"), std::string::npos) << cells;
}

TEST_F(ExportTest, RefusalsWriteNothingAndKeepTheOldFile) {
    std::string old = dir.path("old.xls");
    std::ofstream(old) << "keep me";
    struct Case {
        std::string what;
        std::function<void(DataStore&)> make;
        std::string file;
        std::string message;
    };
    auto wide = [](DataStore& s) {
        GridSpec spec{.name = "t_wide"};
        for (int i = 0; i < 257; ++i) spec.columns.push_back({.name = "c" + std::to_string(i), .width = 20});
        s.set_definition(build(spec));
    };
    auto long_grid = [](DataStore& s) {
        s.set_definition(build({.name = "t_long", .columns = {{.name = "n", .type = ColumnType::integer}}}));
        for (int i = 0; i < 70000; ++i) s.set_item(s.insert_row(0), "n", Value(i));
    };
    auto plain = [](DataStore& s) { s.set_definition(build(sales_lines())); };
    const std::string cannot_write = "提示: 指定的文件路径不能写入数据,请检查!";
    std::vector<Case> cases = {Case{"257 columns", wide, old, "提示: 报表的列数不能大于256列,生成文件失败!"},
                               Case{"70,000 rows", long_grid, old, "提示: 报表的行数不能大于65536行,生成文件失败!"},
                               Case{"no such folder", plain, dir.path("none/out.xls"), cannot_write}};
    // An existing target that is no file, or one that may not be written, fails the write test itself.
    ASSERT_EQ(::mkfifo(dir.path("pipe.xls").c_str(), 0600), 0);
    cases.push_back(Case{"a pipe", plain, dir.path("pipe.xls"), cannot_write});
    std::string read_only = dir.path("read-only.xls");
    std::ofstream(read_only) << "keep me";
    std::filesystem::permissions(read_only, std::filesystem::perms::owner_read);
    if (geteuid() != 0) cases.push_back(Case{"a read-only file", plain, read_only, cannot_write});
    for (const Case& c : cases) {
        DataStore store;
        c.make(store);
        test::SeenBoxes seen;
        n_cst_dw2excel exporter;
        exporter.of_set_open_prompt(false);
        EXPECT_EQ(exporter.of_export(&store, c.file), -1) << c.what;
        EXPECT_EQ(seen.texts().back(), c.message) << c.what;
        EXPECT_EQ(test::read_file(old), "keep me") << c.what;
        EXPECT_EQ(test::read_file(read_only), "keep me") << c.what;
    }
}

}  // namespace
}  // namespace qsheet
