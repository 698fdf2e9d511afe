// The host's document print read back from a workbook: every caption and value of the slip's head
// and foot has a cell of its own, and the lines' figures keep their numbers.
#include <gtest/gtest.h>

#include <regex>

#include "host/grids/cash_grids.h"
#include "host/grids/catalogue.h"
#include "host/grids/columns.h"
#include "host/grids/query_grids.h"
#include "host/grids/trade_grids.h"
#include "host/prints/document_print.h"
#include "qsheet/export/exporter.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/datawindow/library.h"
#include "runtime/services/grid_print.h"
#include "runtime/values/decimal.h"
#include "tests/qsheet/support.h"

namespace qsheet {
namespace {

using rt::Value;

// The parsed result is dereferenced unchecked, so pass only literals that Decimal::parse accepts,
// such as "2.5".
Value dec(const char* text) { return Value(*rt::Decimal::parse(text)); }

TEST(HostPrintTest, SlipFieldsTakeCellsOfTheirOwn) {
    test::ScratchDir dir;
    // Any message box raised by the export gets its default button from this object, so no box
    // waits for a person.
    test::SeenBoxes boxes;
    // The captions are given bare, here "客户" and "实收金额"; the sheet is expected to show them with a
    // full-width colon added, as "[客户：]" and "[实收金额：]".
    const host::DocumentPrint sale{"t_print_sale",
                                   "销 售 单",
                                   "sales_head",
                                   "sales_lines",
                                   "客户",
                                   "实收金额",
                                   {host::number_column("xssl", "数量", 100), host::number_column("spsj", "单价", 100),
                                    host::number_column("xsje", "金额", 100)},
                                   true};
    rt::dw::DataStore store;
    store.set_definition(host::document_print(sale));
    long r = store.insert_row(0);
    // One row carries both the fields of the slip's head and foot and those of its line. The
    // figures agree with each other: 12 pieces at 2.5 make 30, which is also the amount received.
    for (auto [column, value] : std::initializer_list<std::pair<const char*, Value>>{{"spmc", Value("螺丝")},
                                                                                     {"mdmc", Value("仓库")},
                                                                                     {"xssl", dec("12")},
                                                                                     {"spsj", dec("2.5")},
                                                                                     {"xsje", dec("30")},
                                                                                     {"bh", Value("20140310-0002")},
                                                                                     {"rq", Value("2014-03-10")},
                                                                                     {"khmc", Value("甲")},
                                                                                     {"account_rec", dec("30")},
                                                                                     {"money_char", Value("叁拾元整")},
                                                                                     {"ready_money", dec("30")},
                                                                                     {"ywy", Value("张三")},
                                                                                     {"empname", Value("李四")}})
        store.set_item(r, column, value);
    n_cst_dw2excel exporter;
    exporter.of_set_open_prompt(false);
    const std::string file = dir.path("sale.xls");
    ASSERT_EQ(exporter.of_export(&store, file), 1);
    // In xlrd, cell type 1 is a text and 2 a number, so blank cells are passed over. Numbers come
    // back as Python floats, which is why 12 is looked for as "[12.0]". The brackets show where a
    // cell begins and ends.
    const std::string cells = test::xlrd(R"(
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
for r in range(sheet.nrows):
    for c in range(sheet.ncols):
        if sheet.cell(r, c).ctype in (1, 2): print("[%s]" % sheet.cell_value(r, c))
)",
                                         file);
    // Both brackets and the line's end belong to the search, so a caption only matches when it
    // fills its cell. A cell that joined the two, "[日期：2014-03-10]", would match neither "[日期：]"
    // nor "[2014-03-10]".
    for (const char* cell :
         {"[单据编号：]", "[20140310-0002]", "[日期：]", "[2014-03-10]", "[客户：]", "[甲]", "[合计金额：]", "[大写：]",
          "[叁拾元整]", "[实收金额：]", "[经办人：]", "[张三]", "[制单：]", "[李四]", "[30.0]", "[12.0]", "[2.5]"})
        EXPECT_NE(cells.find(std::string(cell) + "\n"), std::string::npos) << cell << "\n" << cells;
}

// The cells of the first sheet that hold a text or a number, one "[value]" a line.
const char* const cells_program = R"(
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
for r in range(sheet.nrows):
    for c in range(sheet.ncols):
        if sheet.cell(r, c).ctype in (1, 2): print("[%s]" % sheet.cell_value(r, c))
)";

// The registers, the lists and the goods catalogue are wider than a portrait page: a row of each,
// exported and printed to paper by an independent program, fills one page and no more, lies across
// it where the list's own print does, and has the list's title over its columns.
TEST(HostPrintTest, WideListsExportOntoOnePageAsTheirPrintsLie) {
    test::ScratchDir dir;
    test::SeenBoxes boxes;
    // The grids are added before the loop, which then makes its stores by name alone.
    host::add_query_grids();
    host::add_document_grids();
    host::grids::add_catalogue_grids();
    for (const char* name :
         {"dw_ware_sales_reback_dj", "dw_ware_sales_reback_lines", "dw_stock_sales_query_splb",
          "dw_report_in_out_query", "dw_ware_stock_remove_h", "dw_ware_stock_income_dj", "dw_ware_stock_modifyvalue_dj",
          "dw_ware_stock_modifyvalue_lines", "dw_ware_stock_struct_dj", "dw_commod"}) {
        rt::dw::DataStore store(name);
        const long r = store.insert_row(0);
        // Text and decimal columns get a value; a column of another type stays as the inserted row
        // left it. The samples have some width, three Chinese characters or eight characters of
        // number, so that the columns are not tried empty.
        for (const auto& column : store.definition().columns) {
            if (column.type == rt::dw::ColumnType::text) store.set_item(r, column.name, Value(std::string("甲乙丙")));
            if (column.type == rt::dw::ColumnType::decimal) store.set_item(r, column.name, dec("12345.67"));
        }
        n_cst_dw2excel exporter;
        exporter.of_set_open_prompt(false);
        const std::string file = dir.path(std::string(name) + ".xls");
        // A failed ASSERT leaves the whole test, so the names after this one are not tried; a
        // failed EXPECT below lets the loop go on.
        ASSERT_EQ(exporter.of_export(&store, file), 1) << name;
        const std::string pdf = test::libreoffice(file, "pdf");
        ASSERT_FALSE(pdf.empty()) << name;
        const std::string bytes = test::read_file(pdf);
        // The last character of the pattern keeps out "/Type /Pages", the node that groups the
        // pages, and so leaves one match for each page object. The search runs over the raw bytes
        // and sees only what the PDF holds uncompressed.
        const std::regex page("/Type\\s*/Page[^s]");
        EXPECT_EQ(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()), 1)
            << name;
        // The match keeps iterators into bytes, which therefore has to stay unchanged until both
        // sizes are read.
        std::smatch box;
        // Captures the width and height of the first page box that starts at 0 0. A box of "[0 0
        // 842 595]" gives 842 and 595, so the page lies across.
        const std::regex media(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+))");
        ASSERT_TRUE(std::regex_search(bytes, box, media)) << name;
        const bool across = std::stod(box[1]) > std::stod(box[2]);
        // The comparison works both ways: a list whose print is wider than A4 must give a page
        // lying across, and a narrower one must give an upright page.
        EXPECT_EQ(across, rt::print::paginate(rt::print::plan(store)).width > rt::print::a4_width) << name;
        const std::string& title = store.definition().title;
        if (!title.empty()) {
            const std::string cells = test::xlrd(cells_program, file);
            // Position 0 means that the title is the first filled cell in row order, with nothing
            // printed before it. Grids without a title skip this check.
            EXPECT_EQ(cells.find("[" + title + "]"), 0U) << name << "\n" << cells;
        }
    }
}

// A report without rows shows its totals as its print does, 0; the cash voucher's sheet keeps the
// line where the people sign, as its print does.
TEST(HostPrintTest, EmptyTotalsAndTheVouchersSignaturesExportAsTheyPrint) {
    test::ScratchDir dir;
    test::SeenBoxes boxes;
    host::add_query_grids();
    host::add_cash_grids();
    rt::dw::DataStore empty("dw_ware_stock_remove_h");
    ASSERT_EQ(empty.row_count(), 0);
    // The store has no row, so two successive lines of 0.00 in the print's text can only come from
    // totals. This sets what the sheet has to match.
    EXPECT_NE(rt::print::paginate(rt::print::plan(empty)).text().find("0.00\n0.00\n"), std::string::npos);
    n_cst_dw2excel exporter;
    exporter.of_set_open_prompt(false);
    const std::string file = dir.path("empty.xls");
    ASSERT_EQ(exporter.of_export(&empty, file), 1);
    // Reads the last row only and skips its captions, since type 2 is a number. The formatting has
    // to be loaded for the cell's number format to be found; a format beginning with 0.00 makes
    // the stored 0.0 show as 0.00.
    const std::string totals = test::xlrd(R"(
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
row = sheet.nrows - 1
for c in range(sheet.ncols):
    cell = sheet.cell(row, c)
    if cell.ctype == 2:
        print(cell.value, book.format_map[book.xf_list[cell.xf_index].format_key].format_str.startswith("0.00"))
)",
                                          file);
    // An exact comparison: the last row must hold two numbers and no third one, and anything
    // Python reports as an error would make it fail too.
    EXPECT_EQ(totals, "0.0 True\n0.0 True\n");

    rt::dw::DataStore voucher("dw_print_finance");
    const long r = voucher.insert_row(0);
    voucher.set_item(r, "bh", Value("20140310-0001"));
    voucher.set_item(r, "khmc", Value("甲"));
    voucher.set_item(r, "ready_money", dec("30"));
    const std::string slip = dir.path("voucher.xls");
    // The same exporter writes a second file here, so nothing left from the empty report may
    // disturb the voucher.
    ASSERT_EQ(exporter.of_export(&voucher, slip), 1);
    const std::string cells = test::xlrd(cells_program, slip);
    // Each search has only one bracket. The first caption must open a cell and the cashier's must
    // close one, while the blank space for the signatures, or a split into several cells, is left
    // free.
    EXPECT_NE(cells.find("[经手人签字："), std::string::npos) << cells;
    EXPECT_NE(cells.find("出纳：]"), std::string::npos) << cells;
}

}  // namespace
}  // namespace qsheet
