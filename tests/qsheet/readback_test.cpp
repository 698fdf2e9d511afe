// Files the writer makes, read back by two readers that we did not write.
#include <gtest/gtest.h>

#include <fstream>

#include "qsheet/workbook/colors.h"
#include "qsheet/workbook/workbook.h"
#include "tests/qsheet/support.h"

namespace qsheet {
namespace {

using test::ScratchDir;
using test::xlrd;

// A workbook open on a fresh file, with one sheet.
struct OpenBook {
    // Members are initialised in the order they are declared, so dir has to stand before file,
    // whose path is built from it. On the way out the order is reversed: the workbook is destroyed
    // first and the folder is removed last.
    explicit OpenBook(const std::string& name) : file(dir.path(name)) {
        // A constructor cannot use ASSERT, which returns from the function, so a failed opening is
        // recorded and the test goes on.
        EXPECT_EQ(book.of_open(file), 1);
        sheet = book.of_add_worksheet();
    }
    ScratchDir dir;
    std::string file;
    n_qsheet_workbook book;
    n_qsheet_worksheet* sheet = nullptr;
};

// Rows and columns count from 1 here, while xlrd counts from 0: put(sheet, 2, 3, ...) is read back
// as cell (1, 2). The value is text whatever the type, and the type decides how it is stored. The
// cell is returned so that a format can be set in the same statement.
n_qsheet_cell* put(n_qsheet_worksheet& sheet, long row, long col, const std::string& value, const char* type) {
    n_qsheet_cell* cell = sheet.of_get_cell(row, col);
    cell->of_set_value(value);
    cell->is_type = type;
    return cell;
}

// A small sales list with what a report export sets: headings in bold with a fill and borders, texts, numbers,
// dates, a merged total, widths, heights, frozen and repeated header rows.
void write_sales_list(const std::string& file) {
    n_qsheet_workbook book;
    ASSERT_EQ(book.of_open(file), 1);
    n_qsheet_worksheet& sheet = *book.of_add_worksheet("销售单");
    n_dwr_colors colors;
    colors.inv_workbook = &book;
    const char* headings[] = {"商品名称", "编号", "数量", "日期"};
    for (long c = 1; c <= 4; ++c) {
        n_qsheet_cell* cell = put(sheet, 1, c, headings[c - 1], "S");
        cell->of_edit_format([&](n_qsheet_format& f) {
            f.of_set_bold(true);
            f.is_font_name = "宋体";
            f.ii_font_size = 12;
            // The lowest byte of the colour is red: 0x99CCFF reads back as (255, 204, 153). In the
            // same way the 255 used for the total is pure red.
            f.of_set_bg_color(colors.of_get_color_index(0x99CCFF));  // a custom colour, blue 0x99
            f.of_set_border(1);
            f.of_set_align("center");
        });
    }
    put(sheet, 2, 1, "螺丝 𠀀", "S");
    // The type "S" keeps the leading zeros; as a number this would come back as 7.
    put(sheet, 2, 2, "007", "S");
    put(sheet, 2, 3, "12.5", "N")->of_edit_format([](n_qsheet_format& f) { f.of_set_num_format("0.00"); });
    put(sheet, 2, 4, "2014-03-10", "D")->of_edit_format([](n_qsheet_format& f) { f.of_set_num_format("yyyy-mm-dd"); });
    put(sheet, 3, 1, "第一行\r\n第二行", "S")->of_edit_format([](n_qsheet_format& f) { f.of_set_text_wrap(true); });
    // The type's case and surrounding blanks must not matter: " n " is still read back as a
    // number.
    put(sheet, 3, 3, "-0.125", " n ");
    // No number format is set here, so the moment comes back as a plain number: day 41708 and
    // 18/24 of a day, 41708.75.
    put(sheet, 3, 4, "2014-03-10 18:00:00", "DT");
    n_qsheet_cell* total = put(sheet, 4, 1, "合计", "S");
    // The last row and column of the merged block, counted from 1, are set on its first cell and
    // match the range merged below. xlrd reports the block as (3, 5, 0, 2), counted from 0 with
    // the ends left out.
    total->il_merge_lastrow = 5;
    total->il_merge_lastcol = 2;
    total->of_edit_format([&](n_qsheet_format& f) {
        f.of_set_border(2);
        f.of_set_color(colors.of_get_color_index(255));
    });
    sheet.of_merge_range(4, 1, 5, 2);
    // Columns and rows count from 0 in the calls from here on, unlike in of_merge_range. xlrd
    // gives widths in 1/256 of a character: 20 comes back as 5304 and 12 as 3256, each 184 above
    // the bare product. Heights are in twentieths of a point, so 30 becomes 600.
    sheet.of_set_column_width(0, 20.0);
    sheet.of_set_column_width(3, 12.0);
    sheet.of_set_row_height(0, 30.0);
    sheet.of_freeze_panes(1, 0, 1, 0);
    sheet.of_repeat_rows(0, 0);
    ASSERT_EQ(book.of_close(), 1);
}

TEST(Readback, SalesListReadsBackInXlrd) {
    ScratchDir dir;
    std::string file = dir.path("销售单.xls");
    write_sales_list(file);
    std::string out = xlrd(R"(
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
s = b.sheet_by_index(0)
print(b.sheet_names()[0], s.nrows, s.ncols)
for r in range(s.nrows):
    print('|'.join('%d:%r' % (c.ctype, c.value) for c in s.row(r)))
x = b.xf_list[s.cell_xf_index(0, 0)]
f = b.font_list[x.font_index]
print('font', f.name, f.height, f.weight, 'fill', b.colour_map[x.background.pattern_colour_index],
      'border', x.border.top_line_style, x.border.bottom_line_style, 'align', x.alignment.hor_align)
t = b.xf_list[s.cell_xf_index(3, 0)]
print('total', b.colour_map[b.font_list[t.font_index].colour_index], t.border.right_line_style)
print('format', b.format_map[b.xf_list[s.cell_xf_index(1, 2)].format_key].format_str,
      b.format_map[b.xf_list[s.cell_xf_index(1, 3)].format_key].format_str)
print('date', xlrd.xldate_as_tuple(s.cell_value(1, 3), b.datemode), xlrd.xldate_as_tuple(s.cell_value(2, 3), 0))
print('merged', s.merged_cells)
print('widths', s.colinfo_map[0].width, s.colinfo_map[3].width, 'height', s.rowinfo_map[0].height)
print('frozen', s.panes_are_frozen, s.horz_split_pos)
n = b.name_obj_list[0]
print('titles', n.name, n.result.value[0].coords if n.result else None)
)",
                           file);
    // Before each colon stands xlrd's cell type: 0 empty, 1 text, 2 number, 3 date, 6 blank but
    // formatted. The merged block shows 6 in the cells its total covers. The font height 240 is 12
    // points in twentieths, and alignment 2 is centred.
    EXPECT_EQ(out,
              "销售单 5 4\n"
              "1:'商品名称'|1:'编号'|1:'数量'|1:'日期'\n"
              "1:'螺丝 𠀀'|1:'007'|2:12.5|3:41708.0\n"
              "1:'第一行\\n第二行'|0:''|2:-0.125|2:41708.75\n"
              "1:'合计'|6:''|0:''|0:''\n"
              "6:''|6:''|0:''|0:''\n"
              "font 宋体 240 700 fill (255, 204, 153) border 1 1 align 2\n"
              "total (255, 0, 0) 2\n"
              "format 0.00 yyyy-mm-dd\n"
              "date (2014, 3, 10, 0, 0, 0) (2014, 3, 10, 18, 0, 0)\n"
              "merged [(3, 5, 0, 2)]\n"
              "widths 5304 3256 height 600\n"
              "frozen 1 1\n"
              "titles Print_Titles (0, 1, 0, 1, 0, 256)\n");
}

TEST(Readback, SalesListReadsBackInLibreOffice) {
    ScratchDir dir;
    std::string file = dir.path("list.xls");
    write_sales_list(file);
    // Field separator, text delimiter, UTF-8, first line, and the cells as shown (formatted).
    std::string csv = test::libreoffice(file, "csv", "Text - txt - csv (StarCalc):44,34,76,1");
    ASSERT_FALSE(csv.empty());
    // These are the cells as shown, so 12.5 appears as 12.50 through its format, and the moment
    // without a format stays 41708.75.
    EXPECT_EQ(test::read_file(csv),
              "\"商品名称\",\"编号\",\"数量\",\"日期\"\n"
              "\"螺丝 𠀀\",\"007\",12.50,2014-03-10\n"
              "\"第一行\n第二行\",,-0.125,41708.75\n"
              "\"合计\",,,\n");
}

// No sheet is added before closing, yet a file must hold one, so the writer has to supply Sheet1
// itself.
TEST(Readback, EmptyWorkbookHasOneEmptySheet) {
    ScratchDir dir;
    std::string file = dir.path("empty.xls");
    n_qsheet_workbook book;
    ASSERT_EQ(book.of_open(file), 1);
    ASSERT_EQ(book.of_close(), 1);
    EXPECT_EQ(xlrd("b = xlrd.open_workbook(sys.argv[1])\nprint(b.sheet_names(), b.sheet_by_index(0).nrows)\n", file),
              "['Sheet1'] 0\n");
}

TEST(Readback, LongTextsSpanContinueRecords) {
    OpenBook open("long.xls");
    n_qsheet_worksheet& sheet = *open.sheet;
    std::string zhong;
    // In UTF-16 these characters take 20000 bytes, while a record's body holds at most 8224. The
    // short text after them shows that the reader finds its place again.
    for (int k = 0; k < 10000; ++k) zhong += "中";
    put(sheet, 1, 1, zhong, "S");
    put(sheet, 2, 1, "after", "S");
    std::string pairs;  // characters outside the basic plane, so that a cut could fall inside a pair
    for (int k = 0; k < 5000; ++k) pairs += "𠀀";
    put(sheet, 3, 1, "a" + pairs, "S");
    // Longer than a cell may hold: 32767 characters are expected back.
    std::string huge(40000, 'x');
    put(sheet, 4, 1, huge, "S");
    ASSERT_EQ(open.book.of_close(), 1);
    EXPECT_EQ(xlrd(R"(
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
print(s.cell_value(0, 0) == '中' * 10000, s.cell_value(1, 0), s.cell_value(2, 0) == 'a' + '\U00020000' * 5000,
      len(s.cell_value(3, 0)))
)",
                   open.file),
              "True after True 32767\n");
}

TEST(Readback, TwentyThousandDistinctTexts) {
    OpenBook open("many.xls");
    n_qsheet_worksheet& sheet = *open.sheet;
    // No text repeats, so each needs an entry of its own in the shared string table.
    for (long r = 1; r <= 20000; ++r) put(sheet, r, 1, "商品" + std::to_string(r), "S");
    ASSERT_EQ(open.book.of_close(), 1);
    EXPECT_EQ(xlrd(R"(
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
print(s.nrows, all(s.cell_value(r, 0) == '商品%d' % (r + 1) for r in range(s.nrows)))
)",
                   open.file),
              "20000 True\n");
}

TEST(Readback, FullSheetOfRows) {
    OpenBook open("full.xls");
    n_qsheet_worksheet& sheet = *open.sheet;
    // The format's limits are 65536 rows and 256 columns. Cells count rows from 1 and heights from
    // 0, hence r - 1; the corners read below show that neither end is lost.
    for (long r = 1; r <= 65536; ++r) {
        put(sheet, r, 1, std::to_string(r), "N");
        put(sheet, r, 256, "末", "S");
        sheet.of_set_row_height(r - 1, 15.0);
    }
    ASSERT_EQ(open.book.of_close(), 1);
    EXPECT_EQ(xlrd(R"(
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
print(s.nrows, s.ncols, s.cell_value(0, 0), s.cell_value(65535, 0), s.cell_value(65535, 255))
)",
                   open.file),
              "65536 256 1.0 65536.0 末\n");
}

}  // namespace
}  // namespace qsheet
