// The worksheet's records: their order, cells and merged areas, columns, rows, breaks, page setup, options,
// protection, panes and pictures.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

#include "qsheet/workbook/workbook.h"
#include "qsheet/worksheet/cell_value.h"
#include "tests/qsheet/support.h"

namespace qsheet {
namespace {

using test::hex;
using test::RecordView;
using test::SeenBoxes;

// A sheet of a workbook without a file; `records()` closes it and answers its substream.
struct Sheet {
    // The book must stay declared before the reference, as members are initialised in this order
    // and the sheet is made by the book.
    n_qsheet_workbook book;
    n_qsheet_worksheet& sheet = *book.of_add_worksheet();
    // Several tests call this more than once on one sheet, through all(), and expect the same
    // records again, so closing a closed sheet must add nothing. The head data goes before the
    // body data, and both together must match il_datasize.
    std::vector<RecordView> records() {
        sheet.of_close_sheet();
        std::string bytes = sheet.inv_head_data.contents() + sheet.inv_body_data.contents();
        EXPECT_EQ(bytes.size(), sheet.il_datasize);
        return test::split_records(bytes);
    }
    std::vector<std::string> all(unsigned id) {
        std::vector<std::string> out;
        for (const auto& r : records())
            if (r.id == id) out.push_back(hex(r.body));
        return out;
    }
    // The type is set after the value and defaults to "S", text. The cell is returned by reference
    // so that a test can go on to set its format or its merged extent.
    n_qsheet_cell& cell(long row, long col, const std::string& value, const char* type = "S") {
        n_qsheet_cell& c = *sheet.of_get_cell(row, col);
        c.of_set_value(value);
        c.is_type = type;
        return c;
    }
};

std::vector<unsigned> ids(const std::vector<RecordView>& records) {
    std::vector<unsigned> out;
    for (const auto& r : records) out.push_back(r.id);
    return out;
}

// The cell records, each as "row,col:kind" with its body after the position.
std::vector<std::string> cells(const std::vector<RecordView>& records) {
    std::vector<std::string> out;
    for (const auto& r : records) {
        if (r.id != 0x0201 && r.id != 0x00FD && r.id != 0x0203) continue;
        unsigned row = std::uint8_t(r.body[0]) | std::uint8_t(r.body[1]) << 8;
        unsigned col = std::uint8_t(r.body[2]) | std::uint8_t(r.body[3]) << 8;
        const char* kind = r.id == 0x0201 ? "blank" : r.id == 0x00FD ? "text" : "number";
        // Records count rows and columns from 0 while of_get_cell counts from 1. One is added so
        // that the expected texts read like the calls.
        out.push_back(std::to_string(row + 1) + "," + std::to_string(col + 1) + ":" + kind);
    }
    return out;
}

double number_of(const RecordView& r) {
    double d;
    // The double follows two bytes each of row, column and XF index. Copying its bytes avoids an
    // unaligned read and relies on a little-endian machine, as the file stores the low byte first.
    std::memcpy(&d, r.body.data() + 6, 8);
    return d;
}

TEST(Worksheet, RecordOrderOfAPlainSheet) {
    Sheet s;
    // This call alone brings the ROW record 0x0208, which stands right after the dimensions
    // 0x0200. Column, break, protection, zoom, merge and pane records are absent because nothing
    // asked for them.
    s.sheet.of_set_row_height(0, 15.0);
    s.cell(1, 1, "x");
    EXPECT_EQ(ids(s.records()),
              (std::vector<unsigned>{0x0809, 0x002A, 0x002B, 0x0082, 0x0081, 0x00A1, 0x0200, 0x0208, 0x0029, 0x0028,
                                     0x0027, 0x0026, 0x0084, 0x0083, 0x0015, 0x0014, 0x023E, 0x00FD, 0x001D, 0x000A}));
}

TEST(Worksheet, RecordOrderWithEverything) {
    Sheet s;
    s.sheet.of_set_column_width(1, 10.0);
    s.sheet.of_add_page_break(5);
    s.sheet.of_add_vertical_page_break(2);
    s.sheet.of_set_protection("");
    s.sheet.of_set_zoom(75);
    // A range merged by this call adds just the record 0x00E5. The covered second cell gets no
    // blank record, unlike an area set through a cell's il_merge_lastrow and il_merge_lastcol.
    s.sheet.of_merge_range(1, 1, 1, 2);
    s.sheet.of_freeze_panes(1, 0);
    s.cell(1, 1, "x");
    EXPECT_EQ(ids(s.records()),
              (std::vector<unsigned>{0x0809, 0x0055, 0x007D, 0x002A, 0x002B, 0x0082, 0x0081, 0x001B, 0x001A, 0x00A1,
                                     0x0012, 0x0013, 0x0200, 0x0029, 0x0028, 0x0027, 0x0026, 0x0084, 0x0083, 0x0015,
                                     0x0014, 0x023E, 0x00A0, 0x00FD, 0x00E5, 0x0041, 0x001D, 0x000A}));
}

TEST(Worksheet, FrameRecords) {
    Sheet s;
    auto records = s.records();
    EXPECT_EQ(hex(records.front().body), "00 06 10 00 AF 18 CD 07 41 40 00 00 06 01 00 00");
    // The dimensions do not follow the content: the rows read 0 to 0 even for an empty sheet, and
    // the column limit is 0x0100, or 256.
    EXPECT_EQ(s.all(0x0200), std::vector<std::string>{"00 00 00 00 00 00 00 00 00 00 00 01 00 00"});
    EXPECT_EQ(records.back().id, 0x000Au);
    EXPECT_EQ(records.back().body, "");
}

TEST(Cells, RecordsByteForByte) {
    Sheet s;
    s.cell(1, 1, "1.5", "N");
    n_qsheet_cell& text = s.cell(2, 3, "甲");
    text.of_edit_format([](n_qsheet_format& f) { f.of_set_italic(true); });
    // This cell is made last but written second, since records go out by row and then by column.
    // An empty value gives a blank record of six bytes, without any text index.
    s.cell(1, 2, "", "S");
    std::vector<std::string> bytes;
    for (const auto& r : s.records())
        if (r.id == 0x0203 || r.id == 0x00FD || r.id == 0x0201) bytes.push_back(hex(r.body));
    // 0F 00 is XF 15, the first index a workbook hands out, and the italic cell gets the next one,
    // 16. The number 1.5 is the double 0x3FF8000000000000, low byte first.
    EXPECT_EQ(bytes, (std::vector<std::string>{"00 00 00 00 0F 00 00 00 00 00 00 00 F8 3F", "00 00 01 00 0F 00",
                                               "01 00 02 00 10 00 00 00 00 00"}));
}

TEST(Cells, ValuesByTypeCode) {
    // A value that does not fit its type code is not lost but written as text. Dates are day
    // serials that count a 29 February 1900, so 1900-03-01 is 61 and earlier dates stay text.
    // 18:00 adds 0.75 of a day.
    struct Case {
        const char* type;
        const char* value;
        double number;  // NaN: written as text
    } cases[] = {
        {"N", "1.5", 1.5},
        {"  dt ", "2009-01-01 18:00:00", 39814.75},
        {"D", "2009-01-01", 39814},
        {"D", "2009/01/01", 39814},
        {"D", "1900-03-01", 61},
        {"T", "06:00:00", 0.25},
        {"    t    ", "06:00:00", 0.25},  // longer than any code, but for its blanks
        {"T", "18:30:15", 18.5 / 24 + 15.0 / 86400},
        {"N", "-0.125", -0.125},
        {"N", "1e3", 1000},
        {"N", "12abc", NAN},
        {"N", "inf", NAN},
        {"N", "nan", NAN},
        {"N", "1 234,50", NAN},
        {"D", "1900-02-28", NAN},
        {"D", "2014-02-30", NAN},
        {"D", "10/03/2014", NAN},
        {"T", "25:00", NAN},
        {"Q", "abc", NAN},
        {"", "abc", NAN},
    };
    Sheet s;
    long row = 1;
    // Each case has a row of its own, so the records come out in the order of the table and can be
    // matched by position.
    for (const auto& c : cases) s.cell(row++, 1, c.value, c.type);
    n_qsheet_cell& normalised = *s.sheet.of_get_cell(2, 1);
    Bytes body;
    // Building the record body also tidies the type in place: the second case's "  dt " becomes
    // "DT".
    normalised.of_get_record_body(body);
    EXPECT_EQ(normalised.is_type, "DT");
    auto records = s.records();
    std::vector<RecordView> written;
    for (const auto& r : records)
        if (r.id == 0x0203 || r.id == 0x00FD) written.push_back(r);
    ASSERT_EQ(written.size(), std::size(cases));
    for (std::size_t k = 0; k < written.size(); ++k) {
        SCOPED_TRACE(cases[k].value);
        if (std::isnan(cases[k].number)) {
            EXPECT_EQ(written[k].id, 0x00FDu);
        } else {
            ASSERT_EQ(written[k].id, 0x0203u);
            EXPECT_DOUBLE_EQ(number_of(written[k]), cases[k].number);
        }
    }
}

// Texts repeated down a column and across columns, with a number, a blank and a broken line between them, each
// get the index of their first use, and the table counts every use once.
TEST(Cells, TextsRepeatedDownAColumnKeepTheirFirstIndexAndCountEveryUse) {
    Sheet s;
    const char* column[] = {"个", "个", "件", "个", "", "个", "1.5", "a\r\nb", "a\r\nb", "件"};
    // Row 7 is the one number and row 5 is empty, so neither enters the text table. That leaves
    // eight uses in this column and, with the two cells beside it, the total of ten.
    for (long row = 1; row <= long(std::size(column)); ++row) s.cell(row, 1, column[row - 1], row == 7 ? "N" : "S");
    s.cell(1, 2, "件");
    s.cell(2, 2, "个");
    std::vector<unsigned long> indexes;
    // The text index follows the XF index at offset 6. Its low two bytes are enough for the few
    // texts here.
    for (const auto& r : s.records())
        if (r.id == 0x00FD) indexes.push_back(std::uint8_t(r.body[6]) | std::uint8_t(r.body[7]) << 8);
    // Row by row: 个 (0), 件 beside it (1), 个, 个, 件, 个, 个, a b (2), a b, 件.
    EXPECT_EQ(indexes, (std::vector<unsigned long>{0, 1, 0, 0, 1, 0, 0, 2, 2, 1}));
    EXPECT_EQ(s.book.inv_sst.total(), 10u);
    EXPECT_EQ(s.book.inv_sst.unique(), 3u);
}

// A cell's value added to, or set from another cell's value, while the sheet's texts grow beneath them.
TEST(Cells, ValuesSetFromOtherCellsAndAddedTo) {
    Sheet s;
    n_qsheet_cell& first = s.cell(1, 1, "合计");
    first.of_add_value("：");
    first.of_add_value("");
    n_qsheet_cell& copy = s.cell(1, 2, "");
    EXPECT_FALSE(copy.of_has_value());
    for (long row = 2; row <= 3000; ++row) {
        n_qsheet_cell& cell = *s.sheet.of_get_cell(row, 1);
        // The source is the text of the cell above, held by the same sheet that is about to store
        // the copy. The value must survive the sheet's texts being moved as they grow.
        cell.of_set_value(s.sheet.of_get_cell(row - 1, 1)->of_get_value());
        // Three bytes are one Chinese character in UTF-8, so the cut never splits one. The text
        // grows from 9 bytes by 3 a row until row 19 reaches 63, passes the limit of 60 and starts
        // again.
        cell.of_add_value(cell.of_get_value().substr(0, 3));
        if (cell.of_get_value().size() > 60) cell.of_set_value(first.of_get_value());
    }
    copy.of_set_value(first.of_get_value());
    // Here the text being added is the cell's own, so the append must not read it after changing
    // it. The result is the text twice.
    copy.of_add_value(copy.of_get_value());
    EXPECT_EQ(first.of_get_value(), "合计：");
    EXPECT_EQ(copy.of_get_value(), "合计：合计：");
    EXPECT_EQ(s.sheet.of_get_cell(2, 1)->of_get_value(), "合计：合");
    EXPECT_EQ(s.sheet.of_get_cell(3, 1)->of_get_value(), "合计：合合");
}

// The XF records follow the cells row by row, whatever order their formats were set in: formats set from the
// last row up, changed back and forth, shared down a column and alternating across rows.
TEST(Cells, FormatsAreRegisteredInTheOrderOfTheCells) {
    Sheet s;
    auto xf = [](const RecordView& r) { return unsigned(std::uint8_t(r.body[4]) | std::uint8_t(r.body[5]) << 8); };
    auto bold = [](n_qsheet_format& f) { f.of_set_bold(true); };
    auto boxed = [](n_qsheet_format& f) { f.of_set_border(1); };
    // The rows are filled from the bottom up, so an index given out when a format is set would
    // number row 6 first. The expected list starts with row 1.
    for (long row = 6; row >= 1; --row) {
        s.cell(row, 1, "a").of_edit_format(row % 2 ? bold : boxed);
        s.cell(row, 2, "b").of_edit_format(bold);
    }
    s.cell(7, 1, "back to plain").of_edit_format(boxed);
    // Taking the border away leaves a plain format, and it must not keep the index 16 of the boxed
    // one. It gets 17 here, as 15 is just the first format met and not a fixed default.
    s.sheet.of_get_cell(7, 1)->of_edit_format([](n_qsheet_format& f) { f.of_set_border(0); });
    s.cell(7, 2, "italic").of_edit_format([](n_qsheet_format& f) { f.of_set_italic(true); });
    std::vector<unsigned> xfs;
    for (const auto& r : s.records())
        if (r.id == 0x00FD) xfs.push_back(xf(r));
    // Row 1: bold, bold (the first XF, 15); row 2: boxed (16), bold; ... row 7: plain (17), then italic (18).
    EXPECT_EQ(xfs, (std::vector<unsigned>{15, 15, 16, 15, 15, 15, 16, 15, 15, 15, 16, 15, 17, 18}));
    EXPECT_EQ(s.book.inv_formats.iblb_xfs.size(), 4u);
}

// A number cell holds the double nearest to its text, bit for bit the one the general reading of a number finds,
// whatever road its text takes.
TEST(Cells, ANumberReadsAsTheNearestDoubleWhateverItsText) {
    auto general = [](std::string_view text) {
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    };
    // Comparing the bytes tells -0 from 0, which == would treat as equal, and shows a difference
    // in the very last bit.
    auto same_bits = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // The list mixes short decimals with 16-digit figures and exponents. 9007199254740993 is 2 to
    // the power 53 plus 1, which no double holds, so it has to round just as the general reading
    // does.
    for (const char* text : {"0", "-0", "-0.0", ".5", "5.", "-.5", "0.1", "0.3", "12.25", "899.3", "-0.000000000000001",
                             "999999999999999", "123456789.012345", "1234567890123456", "0.1234567890123456",
                             "00012.50", "9007199254740993", "1e3", "2.5E-3"}) {
        SCOPED_TRACE(text);
        auto read = qsheet::read_number(text);
        ASSERT_TRUE(read);
        EXPECT_TRUE(same_bits(*read, general(text)));
    }
    // The result is held against a literal because std::from_chars accepts neither a leading plus
    // nor blanks.
    EXPECT_TRUE(same_bits(*qsheet::read_number(" +7.75 "), 7.75));
    for (const char* refused : {"", "-", ".", "+", "1.2.3", "--1", "1-", "0x10", "inf"})
        EXPECT_FALSE(qsheet::read_number(refused)) << refused;
    // Figures of every length and scale the books write, drawn at random.
    std::mt19937_64 draw(20240607);
    for (int k = 0; k < 200000; ++k) {
        int length = int(draw() % 15) + 1;
        std::string text = draw() % 2 ? "-" : "";
        std::string digits;
        for (int d = 0; d < length; ++d) digits += char('0' + draw() % 10);
        // The point may fall before the first digit or after the last. With the digits 123, a
        // place of 0 gives ".123", 1 gives "1.23" and 3 gives "123" or "123.", by a further draw.
        std::size_t point = draw() % (digits.size() + 1);
        text += digits.substr(0, point) + (point < digits.size() || draw() % 2 ? "." : "") + digits.substr(point);
        auto read = qsheet::read_number(text);
        ASSERT_TRUE(read) << text;
        ASSERT_TRUE(same_bits(*read, general(text))) << text;
    }
}

TEST(Cells, AClosedSheetTakesNoCells) {
    Sheet s;
    s.cell(1, 1, "x");
    s.records();
    // The value arrives after the records were made. The sheet must still answer that it is valid.
    s.sheet.of_get_cell(1, 1)->of_set_value("too late");
    EXPECT_TRUE(s.sheet.of_is_valid());
}

TEST(Cells, StorageMakesMissingCells) {
    Sheet s;
    n_qsheet_cell* fifth = s.sheet.of_get_cell(3, 5);
    ASSERT_EQ(s.sheet.inv_rows.size(), 3u);
    // The list of rows grows up to the row asked for, but the rows skipped on the way stay empty
    // pointers. Within a row the skipped columns do get cell objects, the fillers.
    EXPECT_FALSE(s.sheet.inv_rows[0]);
    EXPECT_EQ(s.sheet.inv_rows[2]->iui_lastcol, 5);
    EXPECT_EQ(s.sheet.inv_rows[2]->inv_cells[1]->il_col, 2);
    EXPECT_EQ(fifth->il_row, 3);
    n_qsheet_cell* filler = nullptr;
    EXPECT_FALSE(s.sheet.of_find_cell(3, 2, filler));  // a filler is not written unless asked for
    // Asking for a filler returns the same object and turns it into a cell that is written, so
    // pointers taken earlier stay good.
    EXPECT_EQ(s.sheet.of_get_cell(3, 2), s.sheet.inv_rows[2]->inv_cells[1]);
    EXPECT_TRUE(s.sheet.of_find_cell(3, 2, filler));
    fifth->of_set_value("kept");
    EXPECT_EQ(s.sheet.of_get_cell(3, 5)->of_get_value(), "kept");
    s.sheet.of_get_cell(3, 8);
    EXPECT_EQ(s.sheet.inv_rows[2]->inv_cells.size(), 8u);
    EXPECT_FALSE(s.sheet.of_find_cell(9, 1, filler));
    EXPECT_FALSE(s.sheet.of_find_cell(3, 9, filler));
    s.sheet.of_mark_merged(3, 5);
    // Marking a cell as merged takes it out of the output even though it holds a value, which is
    // why "3,5" is missing from the records below.
    EXPECT_FALSE(s.sheet.of_find_cell(3, 5, filler));
    // No cell exists at this place, and marking it must not create one that would be written.
    s.sheet.of_mark_merged(7, 7);
    s.cell(1, 1, "a");
    EXPECT_EQ(cells(s.records()), (std::vector<std::string>{"1,1:text", "3,2:blank", "3,8:blank"}));
}

TEST(Cells, MergedAreaIsWrittenOnceWithItsCornerBorders) {
    Sheet s;
    n_qsheet_cell& first = s.cell(2, 2, "合计");
    // The area is set on its first cell and covers rows 2 to 3 and columns 2 to 4. That cell
    // writes the whole area at once, so the blanks of row 3 come before the cell at row 2, column
    // 6.
    first.il_merge_lastrow = 3;
    first.il_merge_lastcol = 4;
    first.of_edit_format([](n_qsheet_format& f) { f.of_set_border(1); });
    // The text is covered by the area, so its place is written as a blank and the value never
    // reaches the records.
    s.cell(2, 3, "hidden by the area");
    n_qsheet_cell& corner = s.cell(3, 4, "");
    corner.of_edit_format([](n_qsheet_format& f) {
        f.of_set_right(2);
        f.of_set_bottom(5);
    });
    s.cell(2, 6, "after");
    auto records = s.records();
    EXPECT_EQ(cells(records), (std::vector<std::string>{"2,2:text", "2,3:blank", "2,4:blank", "3,2:blank", "3,3:blank",
                                                        "3,4:blank", "2,6:text"}));
    std::vector<unsigned> xfs;
    for (const auto& r : records)
        if (r.id == 0x0201 || r.id == 0x00FD) xfs.push_back(std::uint8_t(r.body[4]) | std::uint8_t(r.body[5]) << 8);
    ASSERT_EQ(xfs.size(), 7u);
    EXPECT_EQ(std::count(xfs.begin(), xfs.begin() + 6, xfs[0]), 6);  // the whole area in the first cell's format
    // Its own left and top lines, and the right and bottom lines of the far corner.
    EXPECT_EQ(hex(s.book.inv_formats.iblb_xfs[xfs[0] - 15].substr(14, 2)), "21 51");
}

TEST(Cells, OverlappingAreasAndLoneExtents) {
    Sheet s;
    n_qsheet_cell& a = s.cell(1, 3, "a");
    a.il_merge_lastrow = 2;
    a.il_merge_lastcol = 4;
    // This area runs along row 2 from column 1 to 5, but columns 3 and 4 already belong to the
    // first area. They are written once, with that area, and this one adds columns 1, 2 and 5.
    n_qsheet_cell& b = s.cell(2, 1, "b");
    b.il_merge_lastrow = 2;
    b.il_merge_lastcol = 5;
    n_qsheet_cell& lone = s.cell(4, 2, "lone");
    lone.il_merge_lastcol = 3;  // no last row: the cell's own
    EXPECT_EQ(cells(s.records()),
              (std::vector<std::string>{"1,3:text", "1,4:blank", "2,3:blank", "2,4:blank", "2,1:text", "2,2:blank",
                                        "2,5:blank", "4,2:text", "4,3:blank"}));
}

TEST(Merges, RangesInOrderWithoutOverlaps) {
    Sheet s;
    s.sheet.of_merge_range(1, 1, 2, 3);
    s.sheet.of_merge_range(1, 1, 2, 3);  // the same again
    s.sheet.of_merge_range(2, 3, 4, 4);  // overlaps the first
    // The corners are put in order first: rows 2 to 4 and columns 5 to 6, stored from 0 as 1 to 3
    // and 4 to 5. Each range has a record of its own with the count 1.
    s.sheet.of_merge_range(4, 6, 2, 5);  // corners swapped
    // A range of one single cell is kept as well.
    s.sheet.of_merge_range(5, 2, 5, 2);
    EXPECT_EQ(s.all(0x00E5), (std::vector<std::string>{"01 00 00 00 01 00 00 00 02 00", "01 00 01 00 03 00 04 00 05 00",
                                                       "01 00 04 00 04 00 01 00 01 00"}));
}

TEST(Columns, Records) {
    Sheet s;
    s.sheet.of_set_column_width(3, 10.0);
    EXPECT_EQ(s.all(0x0055), std::vector<std::string>{"08 00"});
    // The width 0x0AB8 is 2744, that is 10 characters of 256 units plus 184. Columns are counted
    // from 0 here, unlike the cells.
    EXPECT_EQ(s.all(0x007D), std::vector<std::string>{"03 00 03 00 B8 0A 0F 00 00 00 00"});

    Sheet order;
    for (long c : {0L, 1L, 2L}) order.sheet.of_set_column_width(c, 5.0);
    // The range takes over column 2 from the loop above and later gives up column 4, which splits
    // it into 2 to 3 and 5. The records come out with the latest call first.
    order.sheet.of_set_columns(2, 5, 9.0, nullptr, std::nullopt);
    order.sheet.of_set_column_width(4, 7.0);
    order.sheet.of_set_column_width(0, 6.0);  // supersedes the first call, as the range did the third
    std::vector<std::string> firsts;
    for (const auto& body : order.all(0x007D)) firsts.push_back(body.substr(0, 11));
    // The range loses column 4 to the later call: no record says anything a later one contradicts.
    EXPECT_EQ(firsts,
              (std::vector<std::string>{"00 00 00 00", "04 00 04 00", "02 00 03 00", "05 00 05 00", "01 00 01 00"}));
}

TEST(Columns, WidthsFormatsAndHiddenStates) {
    // From one character up the result is 256 for each character plus 184, so 1 gives 440 and 8
    // gives 2232. Too wide a value is cut to 255 characters, 65464 units, and a negative one gives
    // 0.
    EXPECT_EQ(n_qsheet_worksheet::of_col_width_units(1.0), 440);
    EXPECT_EQ(n_qsheet_worksheet::of_col_width_units(0.5), 230);
    EXPECT_EQ(n_qsheet_worksheet::of_col_width_units(0.0), 0);
    EXPECT_EQ(n_qsheet_worksheet::of_col_width_units(300.0), 65464);  // 255 characters, Excel's widest
    EXPECT_EQ(n_qsheet_worksheet::of_col_width_units(-4.0), 0);
    EXPECT_EQ(n_qsheet_worksheet::of_col_width_units(std::nullopt), 2232);  // the default 8 characters
    Sheet s;
    s.sheet.of_set_columns(0, 0, 5.0, nullptr, true);
    s.sheet.of_set_column_width(1, 12.7);
    // Hiding a column has to repeat its width, as the new record replaces the old one. The flag at
    // body offset 8 then reads 1.
    s.sheet.of_set_column_hidden(1, true);
    n_qsheet_format bold;
    bold.of_set_bold(true);
    // The format is copied when it is set. The italic added afterwards therefore reaches neither
    // the record nor the list of XFs, which has one entry.
    s.sheet.of_set_column_format(2, &bold);
    bold.of_set_italic(true);  // the column keeps its own copy
    auto bodies = s.all(0x007D);
    ASSERT_EQ(bodies.size(), 3u);  // the hidden state superseded the width of column 1, and carried it as 12
    EXPECT_EQ(bodies[0], "02 00 02 00 B8 08 0F 00 00 00 00");
    EXPECT_EQ(bodies[1], "01 00 01 00 B8 0C 0F 00 01 00 00");
    EXPECT_EQ(bodies[2], "00 00 00 00 B8 05 0F 00 01 00 00");
    EXPECT_EQ(s.book.inv_formats.iblb_xfs.size(), 1u);

    // A range set without a width forgets the width its columns had.
    Sheet forgets;
    forgets.sheet.of_set_column_width(4, 12.7);
    forgets.sheet.of_set_columns(4, 4, std::nullopt, nullptr, std::nullopt);
    // The hidden record falls back to the default of 8 characters, 0x08B8, and not to the 12.7 set
    // at first.
    forgets.sheet.of_set_column_hidden(4, true);
    EXPECT_EQ(forgets.all(0x007D).front(), "04 00 04 00 B8 08 0F 00 01 00 00");
}

TEST(Rows, Records) {
    Sheet s;
    s.sheet.of_set_row_height(0, 15.0);
    s.sheet.of_set_row_hidden(4, true);
    s.sheet.of_set_row_height(3, 12.3);
    // Each call on a row adds a record, where the columns replace theirs, so rows 2 and 3 appear
    // twice. The first record of row 3 holds 245 twips, the hidden one 246, which is 12.3 times
    // 20.
    s.sheet.of_set_row_hidden(3, true);
    s.sheet.of_set_row_hidden(2, true);
    s.sheet.of_set_row_hidden(2, false);
    s.sheet.of_set_row_height(6, 20L);
    // The height is capped: 0x1FFE is 8190 twips, or 409.5 points.
    s.sheet.of_set_row_height(7, 500.0);
    n_qsheet_format bold;
    bold.of_set_bold(true);
    s.sheet.of_set_row_format(8, &bold);
    auto rows = s.all(0x0208);
    // The flags at offset 12 start from 0x40. Hiding adds 0x20 and a format adds 0x80, giving 0x60
    // and 0xC0. A row without a height of its own holds 255 twips.
    EXPECT_EQ(rows,
              (std::vector<std::string>{
                  "00 00 00 00 00 00 2C 01 00 00 00 00 40 01 0F 00", "04 00 00 00 00 00 FF 00 00 00 00 00 60 01 0F 00",
                  "03 00 00 00 00 00 F5 00 00 00 00 00 40 01 0F 00", "03 00 00 00 00 00 F6 00 00 00 00 00 60 01 0F 00",
                  "02 00 00 00 00 00 FF 00 00 00 00 00 60 01 0F 00", "02 00 00 00 00 00 FF 00 00 00 00 00 40 01 0F 00",
                  "06 00 00 00 00 00 90 01 00 00 00 00 40 01 0F 00", "07 00 00 00 00 00 FE 1F 00 00 00 00 40 01 0F 00",
                  "08 00 00 00 00 00 FF 00 00 00 00 00 C0 01 0F 00"}));
    // The sheet's last row remembers as any other; a row beyond it is refused and remembers nothing.
    Sheet last;
    last.sheet.of_set_row_height(65535, 15.0);
    last.sheet.of_set_row_hidden(65535, true);
    EXPECT_EQ(last.sheet.of_set_row_height(65536, 20.0), -1);
    EXPECT_EQ(last.all(0x0208), (std::vector<std::string>{"FF FF 00 00 00 00 2C 01 00 00 00 00 40 01 0F 00",
                                                          "FF FF 00 00 00 00 2C 01 00 00 00 00 60 01 0F 00"}));
    // Heights go to the nearest quarter point, 5 twips, and halves go up. 12.4 points are 248
    // twips and become 250; 12.125 points are 242.5 and become 245.
    for (auto [points, twips] : {std::pair{12.3, 245}, {12.4, 250}, {12.125, 245}, {12.875, 260}, {0.0, 0}})
        EXPECT_EQ(n_qsheet_worksheet::of_convert_row_height(points), twips) << points;
}

TEST(Breaks, DistinctSortedAndBounded) {
    Sheet s;
    // The repeated 10 is written once and the 0 is dropped, as no page can break before the first
    // row. The rest is sorted.
    for (long row : {10L, 5L, 10L, 0L}) s.sheet.of_add_page_break(row);
    s.sheet.of_add_vertical_page_break(3);
    EXPECT_EQ(s.all(0x001B), std::vector<std::string>{"02 00 05 00 00 00 FF 00 0A 00 00 00 FF 00"});
    // Sorting and dropping work on a copy; the sheet's own list still holds the calls as they
    // came.
    EXPECT_EQ(s.sheet.iui_hbreaks, (std::vector<std::uint16_t>{10, 5, 10, 0}));
    EXPECT_EQ(s.all(0x001A), std::vector<std::string>{"01 00 03 00 00 00 FF FF"});
    Sheet zero;
    zero.sheet.of_add_page_break(0);
    EXPECT_TRUE(zero.all(0x001B).empty());
    Sheet many;
    // The rows are added from the highest down, so a cut made before sorting would keep the wrong
    // ones. The record keeps the 1026 lowest; its count 0x0402 is 1026.
    for (long row = 3000; row > 0; --row) many.sheet.of_add_page_break(row);
    auto hbreak = many.all(0x001B);
    ASSERT_EQ(hbreak.size(), 1u);
    EXPECT_EQ(hbreak[0].substr(0, 5), "02 04");  // 1026 breaks, rows 1 to 1026
    EXPECT_EQ(hbreak[0].size(), (2 + 6 * 1026) * 3 - 1);
}

TEST(PageSetup, Records) {
    SeenBoxes seen;
    Sheet s;
    s.sheet.of_set_paper(9);
    s.sheet.of_set_orientation(1);
    for (long bad : {9L, 0L, 401L}) EXPECT_EQ(s.sheet.of_set_print_scale(bad), -1);
    EXPECT_EQ(s.sheet.of_set_print_scale(100), 1);
    s.sheet.of_set_margins(0.25);
    s.sheet.of_set_header("", 0.5);
    s.sheet.of_set_footer("A", 0.3);
    // Set directly, the field overrides the 0.3 given with the footer, so both margins in the
    // SETUP record read 0.5, whose last bytes are E0 3F.
    s.sheet.idb_margin_footer = 0.5;
    EXPECT_EQ(s.all(0x00A1), std::vector<std::string>{"09 00 64 00 01 00 01 00 01 00 02 00 58 02 58 02 00 00 00 00 00 "
                                                      "00 E0 3F 00 00 00 00 00 00 E0 3F 01 00"});
    EXPECT_EQ(seen.boxes().size(), 3u);
    EXPECT_EQ(seen.boxes()[0].text, "Print scale scale outside range: 10-400");
    EXPECT_EQ(s.all(0x0026), std::vector<std::string>{"00 00 00 00 00 00 D0 3F"});
    // The text's character count takes two bytes and a flag of 1 announces UTF-16, so "A" is 41
    // 00. The empty header still gets a record, with the count 0 and the same flag.
    EXPECT_EQ(s.all(0x0015), std::vector<std::string>{"01 00 01 41 00"});
    EXPECT_EQ(s.all(0x0014), std::vector<std::string>{"00 00 01"});
    EXPECT_EQ(s.all(0x0081), std::vector<std::string>{"C1 04"});

    Sheet fitted;
    fitted.sheet.of_set_print_scale(80);
    // Fitting to pages sets the bit 0x0100 in the record 0x0081, turning C1 04 into C1 05. The
    // scale of 80 stays in SETUP beside the fit of 1 page wide and 0 high.
    fitted.sheet.of_fit_to_pages(1, 0);
    fitted.sheet.of_set_landscape();
    EXPECT_EQ(fitted.all(0x0081), std::vector<std::string>{"C1 05"});
    EXPECT_EQ(fitted.all(0x00A1)[0].substr(0, 35), "09 00 50 00 01 00 01 00 00 00 00 00");
}

TEST(PageSetup, HeaderAndFooterLimits) {
    SeenBoxes seen;
    Sheet s;
    // The limit counts characters and not bytes: 254 of them pass although they take 508 bytes.
    // Without a margin the header's margin is 0.5.
    EXPECT_EQ(s.sheet.of_set_header(std::u16string(254, u'页'), std::nullopt), 1);
    EXPECT_EQ(s.sheet.idb_margin_header, 0.5);
    EXPECT_EQ(s.sheet.of_set_header(std::u16string(255, u'x'), 0.1), -1);
    EXPECT_EQ(s.sheet.of_set_footer(std::string(255, 'x'), 0.1), -1);
    EXPECT_EQ(seen.texts(), (std::vector<std::string>{"Error: Header string must be less than 255 characters",
                                                      "Error: Footer string must be less than 255 characters"}));
    for (const auto& r : s.records())
        if (r.id == 0x0014) {
            // Three bytes of count and flag and 254 characters of two bytes make 511, so the
            // refused second header has left the first in place.
            EXPECT_EQ(r.body.size(), 511u);
        }
}

TEST(Options, GridlinesHeadingsAndCentring) {
    struct Case {
        // Option 0 shows the gridlines and prints them, 1 shows them only, and 2 does neither. No
        // value acts like 2, not like 0. The record 0x0082 holds the opposite of the print flag.
        std::optional<std::uint16_t> option;
        const char* print;
        const char* gridset;
        bool screen;
    } cases[] = {{0, "01 00", "00 00", true},
                 {1, "00 00", "01 00", true},
                 {2, "00 00", "01 00", false},
                 {std::nullopt, "00 00", "01 00", false}};
    for (const auto& c : cases) {
        Sheet s;
        s.sheet.of_set_gridlines(c.option);
        auto records = s.records();
        for (const auto& r : records) {
            if (r.id == 0x002B) {
                EXPECT_EQ(hex(r.body), c.print);
            }
            if (r.id == 0x0082) {
                EXPECT_EQ(hex(r.body), c.gridset);
            }
            if (r.id == 0x023E) {
                // Bit 0x02 of the first WINDOW2 byte says whether the grid is drawn on screen.
                EXPECT_EQ((std::uint8_t(r.body[0]) & 2) != 0, c.screen);
            }
        }
    }
    Sheet s;
    s.sheet.of_set_print_headers(std::nullopt);
    s.sheet.of_set_hcenter();
    s.sheet.of_set_vcenter(true);
    EXPECT_EQ(s.all(0x002A), std::vector<std::string>{"00 00"});
    EXPECT_EQ(s.all(0x0083), std::vector<std::string>{"01 00"});
    EXPECT_EQ(s.all(0x0084), std::vector<std::string>{"01 00"});
}

TEST(Protection, RecordsAndVerifier) {
    Sheet off;
    EXPECT_TRUE(off.all(0x0012).empty());
    Sheet on;
    on.sheet.of_set_protection("");
    EXPECT_EQ(on.all(0x0012), std::vector<std::string>{"01 00"});
    EXPECT_EQ(on.all(0x0013), std::vector<std::string>{"00 00"});
    // Each byte is rotated left by its place counted from 1, and the results are combined by XOR
    // with the length and 0xCE4B. For "a" that is 0xC2, 1 and 0xCE4B, giving 0xCE88.
    EXPECT_EQ(on.sheet.of_password_hash("a"), ((0x61u << 1) ^ 1u ^ 0xCE4Bu));
    EXPECT_EQ(on.sheet.of_password_hash("abcdefghij"), 0xFEF1u);  // Excel's verifier of that password
    // A Chinese character counts as its two GBK bytes, 0xD6 0xD0 for 中.
    std::uint32_t d6 = ((0xD6u << 1) & 0x7FFF) | ((0xD6u << 1) >> 15),
                  d0 = ((0xD0u << 2) & 0x7FFF) | ((0xD0u << 2) >> 15);
    EXPECT_EQ(on.sheet.of_password_hash("中"), d6 ^ d0 ^ 2u ^ 0xCE4Bu);
    // Both passwords are 40 characters long and differ only from the 30th on, so what comes after
    // the 29th does not change the result.
    std::string long_a(40, 'a'), long_b = std::string(29, 'a') + std::string(11, 'b');
    EXPECT_EQ(on.sheet.of_password_hash(long_a), on.sheet.of_password_hash(long_b));
}

TEST(Window, PanesSelectionAndZoom) {
    Sheet frozen;
    // Being selected and being frozen both show in the window options: in 0x06BE the bit 0x0200
    // marks the selected sheet and 0x0008 the frozen panes.
    frozen.sheet.ib_selected = true;
    frozen.sheet.of_freeze_panes(3, 0, 3, 0);
    auto records = frozen.records();
    for (const auto& r : records) {
        if (r.id == 0x0041) {
            EXPECT_EQ(hex(r.body), "00 00 03 00 03 00 00 00 02 00");
        }
        if (r.id == 0x001D) {
            EXPECT_EQ(hex(r.body), "02 00 00 00 00 00 00 01 00 00 00 00 00 00 00");
        }
        if (r.id == 0x023E) {
            EXPECT_EQ(hex(r.body.substr(0, 2)), "BE 06");
        }
    }
    // The last field names the active pane: 3 with no split, 2 with rows only, 1 with columns only
    // and 0 with both. The calls take the row first, while the record stores the column position
    // first.
    struct Case {
        std::function<void(n_qsheet_worksheet&)> set;
        const char* pane;
    } cases[] = {
        {[](auto& s) { s.of_freeze_panes(0, 2, 0, 2); }, "02 00 00 00 00 00 02 00 01 00"},
        {[](auto& s) { s.of_freeze_panes(4, 2); }, "02 00 04 00 04 00 02 00 00 00"},
        {[](auto& s) { s.of_freeze_panes(0, 0, 0, 0); }, "00 00 00 00 00 00 00 00 03 00"},
        {[](auto& s) { s.of_split_panes(0, 0); }, "86 01 FF 00 00 00 00 00 00 00"},
        {[](auto& s) { s.of_split_panes(12.75, 8.43, 0, 0); }, "45 05 FE 01 00 00 00 00 00 00"},
    };
    for (const auto& c : cases) {
        Sheet s;
        c.set(s.sheet);
        EXPECT_EQ(s.all(0x0041), std::vector<std::string>{c.pane});
    }
    Sheet plain;
    // The selection is given backwards. The active cell stays at row 5, column 3, while the range
    // is put in order as rows 2 to 5 and columns 1 to 3.
    plain.sheet.of_set_selection(5, 3, 2, 1);
    EXPECT_EQ(plain.all(0x001D), std::vector<std::string>{"03 05 00 03 00 00 00 01 00 02 00 05 00 01 03"});
    EXPECT_TRUE(plain.all(0x0041).empty());
    EXPECT_TRUE(plain.all(0x00A0).empty());
    SeenBoxes seen;
    Sheet zoomed;
    EXPECT_EQ(zoomed.sheet.of_set_zoom(401), -1);
    EXPECT_EQ(zoomed.sheet.of_set_zoom(75), 1);
    // The zoom is stored as a fraction, 75 over 100. The refused 401 leaves no trace, and a sheet
    // without a zoom writes no such record.
    EXPECT_EQ(zoomed.all(0x00A0), std::vector<std::string>{"4B 00 64 00"});
    EXPECT_EQ(seen.texts(), std::vector<std::string>{"Error: Zoom factor outside range: 10-400"});
}

// A 24-bit bitmap of the given size, its pixel rows padded to four bytes.
std::string bitmap(std::int32_t width, std::int32_t height, std::uint32_t pixels_at = 54) {
    std::uint32_t row = (std::uint32_t(width) * 3 + 3) / 4 * 4;
    // The sum is unsigned, so a height of -2 wraps round. With a width of 2 the row takes 8 bytes
    // and the size becomes 54 less 16, a file of 38 bytes.
    std::uint32_t size = pixels_at + row * std::uint32_t(height);
    std::string b(size, '\0');
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); };
    b[0] = 'B', b[1] = 'M';
    put32(2, size);
    put32(10, pixels_at);
    put32(14, 40);
    put32(18, std::uint32_t(width));
    put32(22, std::uint32_t(height));
    b[26] = 1, b[28] = 24;
    // The bytes differ from their neighbours, so pixels read from a wrong start would show in the
    // comparison.
    for (std::size_t k = pixels_at; k < b.size(); ++k) b[k] = char(k * 7);
    return b;
}

TEST(Bitmap, EmbedsThePixelsOfATrueColourBitmap) {
    test::ScratchDir dir;
    std::string file = dir.path("logo.bmp");
    std::string image = bitmap(3, 2, 70);  // a longer header: the pixels begin where the file says
    std::ofstream(file, std::ios::binary) << image;
    Sheet s;
    EXPECT_EQ(s.sheet.of_insert_bitmap(1, 1, file), 1);
    // The offsets and scales belong to the placing of the picture, so the image record stays the
    // same, byte for byte.
    EXPECT_EQ(s.sheet.of_insert_bitmap(1, 1, file, 5, 5, 2.0, 2.0), 1);
    auto records = s.all(0x007F);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], records[1]);
    EXPECT_EQ(records[0].substr(0, 65), "09 00 01 00 24 00 00 00 0C 00 00 00 03 00 02 00 01 00 18 00 " +
                                            hex(image.substr(70, 1)) + " " + hex(image.substr(71, 1)));
    // The image record has 8 bytes before the bitmap header, 12 for that header and 24 of pixels:
    // two rows of 9 bytes, each padded to 12. Its length field 0x24 is 36, the last two together.
    EXPECT_EQ(records[0].size(), (8 + 12 + 24) * 3 - 1u);

    std::string big = dir.path("big.bmp");
    std::ofstream(big, std::ios::binary) << bitmap(100, 100);
    Sheet large;
    large.sheet.of_insert_bitmap(1, 1, big);
    auto pieces = large.records();
    std::size_t continues = 0;
    for (const auto& r : pieces) continues += r.id == 0x003C;
    EXPECT_EQ(continues, 3u);  // 30,020 bytes of image: a first piece and three CONTINUE records
}

TEST(Bitmap, RefusesWhatItCannotEmbed) {
    test::ScratchDir dir;
    auto write = [&](const std::string& name, std::string content) {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before its path is used.
        std::ofstream(dir.path(name), std::ios::binary) << content;
        return dir.path(name);
    };
    std::string lower = bitmap(2, 2);
    lower[0] = 'b', lower[1] = 'm';
    std::string thirty_two = bitmap(2, 2);
    // Both the depth and the plane count are wrong here. The message speaks of the depth, so that
    // is checked first.
    thirty_two[28] = 32, thirty_two[26] = 2;
    std::string planes = bitmap(2, 2);
    planes[26] = 2;
    std::string packed = bitmap(2, 2);
    packed[30] = 1;
    std::string wide = bitmap(2, 2);
    std::uint32_t width = 65536;
    // Only the header claims 65536 pixels; the file still holds two by two. The width is therefore
    // refused before the amount of data is compared with it.
    std::memcpy(&wide[18], &width, 4);
    // A bitmap of four by four needs 54 and 48 bytes, so a file cut to 60 keeps its header and
    // loses most of its pixels.
    std::string short_pixels = bitmap(4, 4).substr(0, 60);
    struct Case {
        std::string file;
        std::string message;
    } cases[] = {
        {dir.path("missing.bmp"), "Couldn't open " + dir.path("missing.bmp")},
        {write("empty.bmp", ""), dir.path("empty.bmp") + " doesn't contain enough data"},
        {write("54.bmp", bitmap(1, 1).substr(0, 54)), dir.path("54.bmp") + " doesn't contain enough data"},
        {write("bm.bmp", lower), dir.path("bm.bmp") + " doesn't appear to to be a valid bitmap image"},
        {write("wide.bmp", wide), dir.path("wide.bmp") + ": largest image width supported is 65535"},
        {write("top-down.bmp", bitmap(2, -2)), dir.path("top-down.bmp") + " doesn't contain enough data"},
        {write("32.bmp", thirty_two), dir.path("32.bmp") + " isn't a 24bit true color bitmap"},
        {write("planes.bmp", planes), dir.path("planes.bmp") + ": only 1 plane supported in bitmap image"},
        {write("packed.bmp", packed), dir.path("packed.bmp") + ": compression not supported in bitmap image"},
        {write("cut.bmp", short_pixels), dir.path("cut.bmp") + " doesn't contain enough data"},
    };
    for (const auto& c : cases) {
        SeenBoxes seen;
        Sheet s;
        EXPECT_EQ(s.sheet.of_insert_bitmap(1, 1, c.file), -1);
        EXPECT_EQ(seen.texts(), std::vector<std::string>{"Error: " + c.message});
        EXPECT_TRUE(s.all(0x007F).empty());
    }
}

}  // namespace
}  // namespace qsheet

namespace qsheet {
namespace {

TEST(Worksheet, WritersNoCloseCalls) {
    Sheet s;
    s.sheet.is_name = "明细";
    // The sheet's own name is written as the two bytes 01 02. Another name is written as its
    // length in bytes, the byte 3 and the name in GBK, so 汇总 has the length 4.
    s.sheet.of_store_externsheet("明细");
    s.sheet.of_store_externsheet("Other");
    s.sheet.of_store_externsheet("汇总");
    s.sheet.of_store_externcount(3);
    s.sheet.of_store_obj_picture(1, 2, 3, 4, 5, 6, 7, 8);
    auto records = test::split_records(s.sheet.inv_head_data.contents() + s.sheet.inv_body_data.contents());
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(hex(records[0].body), "01 02");
    EXPECT_EQ(records[1].body, "\x05\x03Other");
    EXPECT_EQ(hex(records[2].body), "04 03 BB E3 D7 DC");  // 汇总 in GBK
    EXPECT_EQ(hex(records[3].body), "03 00");
    EXPECT_EQ(records[4].id, 0x005Du);
    EXPECT_EQ(records[4].body.size(), 60u);
    // The eight arguments stand from offset 10 on, two bytes each, in the order of the call.
    EXPECT_EQ(hex(records[4].body.substr(10, 16)), "01 00 02 00 03 00 04 00 05 00 06 00 07 00 08 00");
    // The sheet was not closed, and of_get_data answers an empty text although the head and body
    // data hold five records.
    EXPECT_EQ(s.sheet.of_get_data(), "");
}

}  // namespace
}  // namespace qsheet
