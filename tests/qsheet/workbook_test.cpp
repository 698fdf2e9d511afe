// The workbook object: its global records, sheet names, palette, record splitting and the whole stream.
#include <gtest/gtest.h>

#include <filesystem>

#include "qsheet/workbook/colors.h"
#include "qsheet/workbook/workbook.h"
#include "runtime/services/compound_file.h"
#include "tests/qsheet/support.h"

namespace qsheet {
namespace {

using test::hex;
using test::ScratchDir;
using test::SeenBoxes;

// What one writer appends to a workbook that has no file.
template <class Write>
std::string written(Write write) {
    // A fresh workbook starts with no bytes in inv_data, so the hex text holds just what the one
    // writer appended, and no call can see the leftovers of another.
    n_qsheet_workbook book;
    write(book);
    return hex(book.inv_data.contents());
}

TEST(Globals, FixedRecordsByteForByte) {
    // The header is the id 0x0809 and the length 16, both low byte first. The argument 5 comes
    // back at body offset 2, where a sheet's own BOF holds 0x0010.
    EXPECT_EQ(written([](auto& b) { b.of_store_bof(5); }),
              "09 08 10 00 00 06 05 00 AF 18 CD 07 41 40 00 00 06 01 00 00");
    EXPECT_EQ(written([](auto& b) { b.of_store_codepage(); }), "42 00 02 00 B0 04");
    EXPECT_EQ(written([](auto& b) { b.of_store_datemode(); }), "22 00 02 00 00 00");
    EXPECT_EQ(written([](auto& b) { b.of_store_style(); }), "93 02 04 00 00 80 00 FF");
    EXPECT_EQ(written([](auto& b) { b.of_store_eof(); }), "0A 00 00 00");
    EXPECT_EQ(written([](auto& b) {
                  // The 1 lands at body offset 14, the count of selected sheets. The active and
                  // the first visible sheet before it stay 0.
                  b.ii_selected = 1;
                  b.of_store_window1();
              }),
              "3D 00 12 00 00 00 00 00 BC 25 72 15 38 00 00 00 00 00 01 00 58 02");
    std::string palette = written([](auto& b) {
        b.of_set_custom_color(8, 1, 2, 3);
        b.of_store_palette();
    });
    // A 4-byte header, a 2-byte count and 56 colours of 4 bytes make 230 bytes. Each byte takes
    // two digits and a blank, less the last blank, hence 689 characters.
    EXPECT_EQ(palette.size(), 230u * 3 - 1);
    EXPECT_EQ(palette.substr(0, 29), "92 00 E2 00 38 00 01 02 03 00");
    // The length 0x0D is 13: two bytes of index (0xA4 is 164), two of character count, one flag
    // and four UTF-16 characters.
    EXPECT_EQ(written([](auto& b) { b.of_store_num_format(u"0.0%", 164); }).substr(0, 26),
              "1E 04 0D 00 A4 00 04 00 01");
    // The length 0x14 is 20: four bytes of stream position (1000 is 0x03E8), two of flags, the
    // character count 6, the flag 1 and six characters of two bytes.
    EXPECT_EQ(written([](auto& b) { b.of_store_boundsheet(u"销售明细报表", 1000); }),
              "85 00 14 00 E8 03 00 00 00 00 06 01 00 95 2E 55 0E 66 C6 7E A5 62 68 88");
}

TEST(Globals, ExternalReferencesAndNames) {
    n_qsheet_workbook book;
    // The names alone are filled in and no sheet is added. The references run from the last sheet
    // to the first, so with three sheets reference 0 means sheet index 2 and reference 2 means
    // index 0. The 8 and 24 bytes of the two records make up the 32 expected below.
    book.iblb_sheetnames = {u"a", u"b", u"c"};
    book.of_store_externs();
    EXPECT_EQ(hex(book.inv_data.contents()),
              "AE 01 04 00 03 00 01 04 17 00 14 00 03 00 00 00 02 00 02 00 00 00 01 00 01 00 00 00 00 00 00 00");
    EXPECT_EQ(book.of_get_externs_size(), 32);

    // In each body, offset 4 holds the formula's length, offset 8 the sheet counted from 1 and
    // offset 15 the built-in name, 7 for print titles. Repeated rows span columns 0 to 255 and
    // repeated columns span rows 0 to 65535.
    struct Case {
        const char* what;
        std::function<void(n_qsheet_worksheet&)> set;
        const char* bytes;
    } cases[] = {
        {"rows", [](auto& s) { s.of_repeat_rows(0, 2); },
         "18 00 1B 00 20 00 00 01 0B 00 00 00 01 00 00 00 00 00 00 07 3B 00 00 00 00 02 00 00 00 FF 00"},
        {"columns", [](auto& s) { s.of_repeat_columns(1, 2); },
         "18 00 1B 00 20 00 00 01 0B 00 00 00 01 00 00 00 00 00 00 07 3B 00 00 00 00 FF FF 01 00 02 00"},
        {"both",
         [](auto& s) {
             // With both ranges the formula holds the columns first and the rows second, whichever
             // was set first. Its length 0x1A is 26: a 3-byte prefix, two areas of 11 bytes and
             // the closing union operator.
             s.of_repeat_rows(0, 1);
             s.of_repeat_columns(0, 0);
         },
         "18 00 2A 00 20 00 00 01 1A 00 00 00 01 00 00 00 00 00 00 07 29 17 00 3B 00 00 00 00 FF FF 00 00 00 00 3B 00 "
         "00 00 00 01 00 00 00 FF 00 10"},
    };
    for (const auto& c : cases) {
        n_qsheet_workbook one;
        c.set(*one.of_add_worksheet());
        one.of_store_names();
        EXPECT_EQ(hex(one.inv_data.contents()), c.bytes) << c.what;
        // BOUNDSHEET records stand before the names in the stream but hold positions that lie
        // after them, so the size worked out from the sheets has to equal the bytes written.
        EXPECT_EQ(one.of_get_names_size(), int(one.inv_data.size())) << c.what;
    }
    n_qsheet_workbook three;
    for (int k = 0; k < 3; ++k) three.of_add_worksheet();
    // The print area belongs to the second sheet, yet it comes out first. The titles follow it in
    // sheet order, although they were set in the reverse order.
    three.iws_sheets[1]->of_set_print_area(0, 0, 9, 3);
    three.iws_sheets[1]->of_repeat_rows(0, 0);
    three.iws_sheets[0]->of_repeat_rows(0, 0);
    three.of_store_names();
    auto names = test::split_records(three.inv_data.contents());
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(hex(names[0].body), "20 00 00 01 0B 00 00 00 02 00 00 00 00 00 00 06 3B 01 00 00 00 09 00 00 00 03 00");
    // Offset 8 is the sheet counted from 1 and offset 17 the external reference, which counts from
    // the other end: with three sheets, the reference is 3 less the sheet number.
    EXPECT_EQ(hex(names[1].body.substr(8, 2) + names[1].body.substr(17, 2)), "01 00 02 00");  // sheet 1, reference 2
    EXPECT_EQ(hex(names[2].body.substr(8, 2) + names[2].body.substr(17, 2)), "02 00 01 00");
}

TEST(Workbook, SheetNames) {
    SeenBoxes seen;
    n_qsheet_workbook book;
    std::string longest(31, 'x');
    EXPECT_NE(book.of_add_worksheet(longest), nullptr);
    EXPECT_EQ(book.of_add_worksheet(std::string(32, 'y')), nullptr);
    // Each of these nine names brings one "Invalid worksheet name" box, counted below. An
    // apostrophe is refused at either end only, as "it's" is accepted further down.
    for (const char* bad : {"a:b", "a/b", "a\\b", "a?", "a*", "[a]", "a]", "'a", "a'"})
        EXPECT_EQ(book.of_add_worksheet(bad), nullptr) << bad;
    EXPECT_NE(book.of_add_worksheet("誠意"), nullptr);  // a character whose GBK bytes hold a backslash
    EXPECT_NE(book.of_add_worksheet("it's"), nullptr);
    EXPECT_EQ(book.of_add_worksheet("IT'S"), nullptr);
    EXPECT_EQ(book.of_add_worksheet("誠意"), nullptr);
    EXPECT_NE(book.of_add_worksheet("Ａ组Ä"), nullptr);
    EXPECT_EQ(book.of_add_worksheet("ａ组ä"), nullptr);  // full-width and accented letters differ in case only
    // A blank name is treated as no name. Four sheets were accepted before this one, and refused
    // names do not count, so the default becomes "Sheet5" and the index, counted from 1, is 5.
    n_qsheet_worksheet* fifth = book.of_add_worksheet("   ");
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(fifth->is_name, "Sheet5");
    EXPECT_EQ(fifth->ii_index, 5);
    book.of_add_worksheet("Sheet7");
    EXPECT_EQ(book.of_add_worksheet(), nullptr);  // the default "Sheet7" is taken
    std::vector<std::string> expected = {"Error: Length of Worksheet name must be less then 31 symbols"};
    for (int k = 0; k < 9; ++k) expected.push_back("Error: Invalid worksheet name");
    // The four duplicates are "IT'S", the second "誠意", the full-width pair and the default
    // "Sheet7".
    for (int k = 0; k < 4; ++k) expected.push_back("Error: Duplicate worksheet name");
    EXPECT_EQ(seen.texts(), expected);
    EXPECT_EQ(book.il_sheet_count, 6);
    EXPECT_EQ(book.iblb_sheetnames.size(), 6u);
}

TEST(Workbook, OpeningTells) {
    ScratchDir dir;
    SeenBoxes seen;
    n_qsheet_workbook book;
    EXPECT_EQ(book.of_open(""), -1);
    EXPECT_EQ(book.of_get_xf_index(book.inv_tmp_format), 15);
    EXPECT_EQ(book.of_get_xf_index(book.inv_url_format), 16);
    n_qsheet_format other;
    other.of_set_italic(true);
    // The italic format gets 15, the index inv_tmp_format already has, and not a third one. The
    // list of XFs still has two entries at the end.
    EXPECT_EQ(book.of_get_xf_index(other), 15);
    EXPECT_EQ(book.of_open(dir.path("a.xls")), 1);
    // The first file is still open, so a second open is refused with a box instead of replacing
    // it.
    EXPECT_EQ(book.of_open(dir.path("b.xls")), -1);
    EXPECT_EQ(seen.texts(), (std::vector<std::string>{"提示: 必须指定文件名称!", "提示: 当前文件还没有被保存!"}));
    EXPECT_EQ(book.inv_formats.iblb_xfs.size(), 2u);
    // Closing a workbook that was never opened counts as success.
    EXPECT_EQ(n_qsheet_workbook().of_close(), 1);
}

TEST(Workbook, CustomColours) {
    SeenBoxes seen;
    n_qsheet_workbook book;
    EXPECT_EQ(book.of_set_custom_color(63, 1, 2, 3), 63);
    // The palette array begins at colour index 8, so index 63 is entry 55.
    EXPECT_EQ(book.ii_palette[55], (std::array<std::uint8_t, 4>{1, 2, 3, 0}));
    EXPECT_EQ(book.of_set_custom_color(7, 0, 0, 0), -1);
    EXPECT_EQ(book.of_set_custom_color(64, 0, 0, 0), -1);
    EXPECT_EQ(book.of_set_custom_color(8, 256, 0, 0), -1);
    // Index and component are both out of range here. The fourth box names the index, which shows
    // that it is checked before the components.
    EXPECT_EQ(book.of_set_custom_color(7, 300, 0, 0), -1);
    ASSERT_EQ(seen.boxes().size(), 4u);
    EXPECT_EQ(seen.boxes()[2].text, "Color component outside range: 0 <= color <= 255");
    EXPECT_NE(seen.boxes()[3].text.find("8 <= index <= 63"), std::string::npos);
    ScratchDir dir;
    book.of_open(dir.path("a.xls"));
    EXPECT_EQ(book.ii_palette[55], (std::array<std::uint8_t, 4>{51, 51, 51, 0}));  // the open resets the palette
}

TEST(Workbook, LongRecordsAreCut) {
    n_qsheet_workbook book;
    // Builds a record of the given total size, header included, with the id 1 and a length field
    // of size less 4. The size must be at least 4.
    auto record = [](std::size_t size) {
        Bytes r(size, 'x');
        r[0] = 1, r[1] = 0;
        r[2] = char((size - 4) & 0xFF), r[3] = char((size - 4) >> 8);
        return r;
    };
    // The limit of 8224 covers the header of the first piece, so a record of just that size passes
    // unchanged.
    EXPECT_EQ(book.of_add_continue(record(8224)).size(), 8224u);
    Bytes cut = book.of_add_continue(record(8225));
    // One byte too many costs five: 8224 bytes stay, then a 4-byte CONTINUE header and the last
    // byte follow. The first length is rewritten to 8220, which is 0x201C.
    ASSERT_EQ(cut.size(), 8229u);
    EXPECT_EQ(hex(cut.substr(2, 2)), "1C 20");
    EXPECT_EQ(hex(cut.substr(8224, 4)), "3C 00 01 00");
    // Of 16458 bytes the first piece takes 8224 with its header. The CONTINUE bodies take up to
    // 8224 without theirs, which leaves 8224 and 10.
    auto pieces = test::split_records(book.of_add_continue(record(2 * 8224 + 10)));
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[1].body.size(), 8224u);
    EXPECT_EQ(pieces[2].body.size(), 10u);
    book.of_append(record(8225));
    EXPECT_EQ(book.il_datasize, 8229u);
    // Parts of one record are joined before the cut.
    Bytes whole = record(8225);
    book.of_append(whole.substr(0, 4), whole.substr(4, 8000), whole.substr(8004));
    EXPECT_EQ(book.il_datasize, 2 * 8229u);
    EXPECT_EQ(book.inv_data.contents().substr(8229), book.inv_data.contents().substr(0, 8229));
}

TEST(Workbook, DigitTexts) {
    EXPECT_TRUE(n_qsheet_workbook::of_is_number(" 0123 "));
    EXPECT_FALSE(n_qsheet_workbook::of_is_number("12a"));
    EXPECT_FALSE(n_qsheet_workbook::of_is_number(""));
    EXPECT_TRUE(n_qsheet_workbook::of_has_leading_zeros("007"));
    // A lone zero is an ordinary number, so a zero counts as leading only when more digits follow
    // it.
    EXPECT_FALSE(n_qsheet_workbook::of_has_leading_zeros("0"));
    EXPECT_FALSE(n_qsheet_workbook::of_has_leading_zeros("700"));
}

TEST(Workbook, StreamHoldsGlobalsThenSheetsWherePlaced) {
    ScratchDir dir;
    std::string file = dir.path("two.xls");
    n_qsheet_workbook book;
    ASSERT_EQ(book.of_open(file), 1);
    book.of_add_worksheet("甲表")->of_get_cell(1, 1)->of_set_value("x");
    book.of_add_worksheet("乙表")->of_repeat_rows(0, 1);
    ASSERT_EQ(book.of_close(), 1);
    std::string stream = test::workbook_stream(file);
    auto records = test::split_records(stream);
    std::vector<std::uint32_t> bofs, placed;
    std::uint32_t at = 0;
    for (const auto& r : records) {
        if (r.id == 0x0809) bofs.push_back(at);
        // Only the low two of the four position bytes are read, which is enough while the stream
        // stays below 65536 bytes.
        if (r.id == 0x0085) placed.push_back(std::uint8_t(r.body[0]) | std::uint8_t(r.body[1]) << 8);
        at += 4 + std::uint32_t(r.body.size());
    }
    EXPECT_EQ(at, stream.size());
    ASSERT_EQ(bofs.size(), 3u);
    EXPECT_EQ(bofs[0], 0u);
    // Each BOUNDSHEET must hold the exact stream offset of its sheet's BOF. The first BOF, at 0,
    // belongs to the globals and has no such entry.
    EXPECT_EQ(placed, (std::vector<std::uint32_t>{bofs[1], bofs[2]}));
    std::vector<unsigned> order;  // the kinds of the globals, one entry per run of equal records
    for (const auto& r : records) {
        if (!order.empty() && order.back() == r.id) continue;
        order.push_back(r.id);
        // The first EOF closes the globals. Without the break the records of both sheets would
        // join the list.
        if (r.id == 0x000A) break;
    }
    EXPECT_EQ(order, (std::vector<unsigned>{0x0809, 0x0042, 0x003D, 0x0022, 0x0031, 0x00E0, 0x0293, 0x0092, 0x00FC,
                                            0x00FF, 0x0085, 0x01AE, 0x0017, 0x0018, 0x000A}));
}

TEST(Colors, MapsReportColoursToThePalette) {
    n_qsheet_workbook book;
    n_dwr_colors colors;
    colors.inv_workbook = &book;
    EXPECT_EQ(colors.of_get_rgb(255), 255);
    EXPECT_EQ(colors.of_get_rgb(color_transparent), color_transparent);
    EXPECT_EQ(colors.of_get_rgb(67108864), n_dwr_colors::GetSysColor(15));
    // The high bit marks a system colour and the low bits hold its number, here 5.
    EXPECT_EQ(colors.of_get_rgb(134217728 + 5), n_dwr_colors::GetSysColor(5));
    EXPECT_EQ(colors.of_get_color_index(0), 8);
    EXPECT_EQ(colors.of_get_color_index(16711680), 12);
    EXPECT_EQ(colors.of_get_color_index(color_transparent), 65);
    EXPECT_EQ(colors.of_count(), 0u);
    // Custom colours are handed out from index 63 downwards. 1193046 is 0x123456 with red in the
    // lowest byte, so the entry reads 86, 52, 18.
    EXPECT_EQ(colors.of_get_color_index(1193046), 63);
    EXPECT_EQ(book.ii_palette[55], (std::array<std::uint8_t, 4>{86, 52, 18, 0}));
    EXPECT_EQ(colors.of_get_color_index(1193046), 63);
    EXPECT_EQ(colors.of_get_color_index(128), 62);
    EXPECT_EQ(book.ii_palette[54], (std::array<std::uint8_t, 4>{128, 0, 0, 0}));
    for (long c = 1; c <= 49; ++c) colors.of_get_color_index(c * 5);  // indexes 61 down to 13
    EXPECT_EQ(colors.of_get_color_index(49 * 5), 13);
    // No custom colour reaches the fixed ones: further colours take the nearest entry.
    EXPECT_EQ(book.ii_palette[4], (std::array<std::uint8_t, 4>{0, 0, 255, 0}));
    EXPECT_EQ(colors.of_get_color_index(0xF00000), 12);  // nearly blue
    EXPECT_EQ(colors.of_get_color_index(0xFEFEFE), 9);   // nearly white
    // The two colours above and the 49 of the loop make 51. Colours answered by a fixed or nearest
    // entry are not counted.
    EXPECT_EQ(colors.of_count(), 51u);
}

}  // namespace
}  // namespace qsheet

namespace qsheet {
namespace {

TEST(Data, ChunksHoldTheBytesInOrder) {
    n_qsheet_data empty(8);
    empty.of_append("");
    EXPECT_EQ(empty.il_chunk_count, 0);
    n_qsheet_data data(8);
    data.of_append("12345");
    // Five and three bytes fill the chunk of eight exactly. A full chunk opens no successor until
    // the next byte arrives.
    data.of_append("678");
    EXPECT_EQ(data.il_chunk_count, 1);
    EXPECT_EQ(data.ii_chunk_used, 8u);
    data.of_append("9");
    EXPECT_EQ(data.il_chunk_count, 2);
    EXPECT_EQ(data.ii_chunk_used, 1u);
    n_qsheet_data wide(8);
    wide.of_append(std::string(20, 'x'));
    EXPECT_EQ(wide.il_chunk_count, 3);
    EXPECT_EQ(wide.ii_chunk_used, 4u);
    std::string all;
    for (int k = 0; k < 300; ++k) all += std::to_string(k * 7919);
    for (std::size_t size : {1, 2, 7, 100, 65535}) {
        n_qsheet_data chunks(size);
        // Pieces of 13 bytes do not line up with any of the sizes but 1, so appends are split
        // across chunk borders at shifting places.
        for (std::size_t at = 0; at < all.size(); at += 13) chunks.of_append(all.substr(at, 13));
        EXPECT_EQ(chunks.contents(), all) << size;
    }
    // Bytes appended after the chunks were written open a chunk of their own.
    const auto file = std::filesystem::temp_directory_path() / "data_written.bin";
    auto stream = rt::CompoundFile::create(file.string());
    ASSERT_TRUE(stream && stream->open_stream("Workbook"));
    n_qsheet_data written(8);
    written.of_append("1234");
    EXPECT_EQ(written.of_write(*stream), 1);
    written.of_append("56");
    // Once written, the earlier "1234" is no longer part of the contents; only the later bytes are
    // answered.
    EXPECT_EQ(written.contents(), "56");
    stream->discard();
}

}  // namespace
}  // namespace qsheet
