/*
 * Holds a workbook's sheets, formats and palette and writes them as one BIFF stream inside a
 * compound file. of_open creates the file and registers the base formats, of_add_worksheet adds
 * sheets, and of_close finishes the sheets and writes everything. The global records gather in
 * inv_data while il_datasize counts their bytes. Sheet offsets stand in the globals before the
 * sheets themselves, so they are worked out from predicted record sizes and checked before
 * anything is saved.
 */
#include "qsheet/workbook/workbook.h"

#include <algorithm>

#include "runtime/services/compound_file.h"
#include "runtime/windows/message_box.h"

namespace qsheet {
namespace {

void error_box(const std::string& text) { rt::message_box("Error", text, rt::Icon::stop); }
void hint_box(const std::string& text) { rt::message_box("提示", text, rt::Icon::information); }

// The small letters that have one capital at a fixed distance: Latin, Latin-1, Greek, Cyrillic and the full-width
// Latin letters that Chinese text often uses.
char16_t fold(char16_t c) {
    // The gaps are characters without a capital 0x20 below: 0xF7 is the division sign and 0x3C2
    // the final sigma.
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F) || (c >= 0xFF41 && c <= 0xFF5A))
        return char16_t(c - 0x20);
    if (c >= 0x450 && c <= 0x45F) return char16_t(c - 0x50);
    return c;
}

// Excel tells sheet names apart without regard to letter case.
bool same_name(const std::u16string& a, const std::u16string& b) {
    // The sizes must be compared first, since std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return fold(x) == fold(y); });
}

// True for an empty text too.
bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

n_qsheet_workbook::n_qsheet_workbook() { of_set_default_palette(); }

n_qsheet_workbook::~n_qsheet_workbook() = default;

int n_qsheet_workbook::of_open(const std::string& file_name) {
    inv_tmp_format = n_qsheet_format();
    // The default format is registered before any other, so it takes position 1, which is XF 15:
    // the fallback for unknown formats and for formats past the XF limit.
    of_add_format(inv_tmp_format);
    inv_url_format = n_qsheet_format();
    inv_url_format.of_set_color("blue");
    inv_url_format.of_set_underline(1);
    of_add_format(inv_url_format);
    if (file_name.empty()) {
        hint_box("必须指定文件名称!");
        return -1;
    }
    if (!ib_closed) {
        hint_box("当前文件还没有被保存!");
        return -1;
    }
    iole_storage = rt::CompoundFile::create(file_name);
    if (!iole_storage) {
        hint_box("可能其它程序正在打开该文件!\r\n打开文件失败!");
        return -1;
    }
    // Set only once the file exists, so a failed attempt can be repeated.
    ib_closed = false;
    // This resets the palette, so custom colours have to be set after opening.
    return of_set_default_palette();
}

n_qsheet_worksheet* n_qsheet_workbook::of_add_worksheet(std::u16string name) {
    std::string text = inv_subroutines.of_from_unicode_ex(name, 0, '_');
    // The limit counts UTF-16 units: 31 pass, 32 do not.
    if (name.size() > 31) {
        error_box("Length of Worksheet name must be less then 31 symbols");
        return nullptr;
    }
    // Formulas quote sheet names with apostrophes, so Excel refuses one at either end of a name.
    bool apostrophe = !name.empty() && (name.front() == u'\'' || name.back() == u'\'');
    if (apostrophe || name.find_first_of(u":*?/\\[]") != std::u16string::npos) {
        error_box("Invalid worksheet name");
        return nullptr;
    }
    if (blank(text)) {
        text = is_sheet_prefix + std::to_string(il_sheet_count + 1);
        name = inv_subroutines.of_to_unicode(text);
    }
    // A generated name is compared as well, so adding a sheet without a name can also fail when a
    // caller has already used that name.
    for (const auto& sheet : iws_sheets) {
        if (same_name(sheet->iblb_name, name)) {
            error_box("Duplicate worksheet name");
            return nullptr;
        }
    }
    auto sheet = std::make_unique<n_qsheet_worksheet>(*this);
    sheet->inv_url_format = &inv_url_format;
    sheet->iblb_name = name;
    sheet->is_name = text;
    ++il_sheet_count;
    sheet->ii_index = std::uint16_t(il_sheet_count);
    // The two lists must grow together: the reference numbers of sheets are worked out from the
    // count of names and the position of the sheet.
    iblb_sheetnames.push_back(std::move(name));
    iws_sheets.push_back(std::move(sheet));
    // The workbook keeps ownership. The pointer stays good when more sheets are added, because the
    // list moves only the owning pointers.
    return iws_sheets.back().get();
}

int n_qsheet_workbook::of_append(Bytes record) {
    if (record.size() > ii_record_limit) record = of_add_continue(std::move(record));
    // Counted after the split, so the headers of the CONTINUE records are included. The sheet
    // offsets rest on this sum.
    il_datasize += std::uint32_t(record.size());
    return inv_data.of_append(record);
}

int n_qsheet_workbook::of_calc_sheet_offsets() {
    std::uint32_t offset = il_datasize;
    // Counts the records still to be written: a BOUNDSHEET takes 4 bytes of header, 8 fixed bytes
    // and 2 per character, so "Sheet1" needs 24. The last 4 bytes added below are the EOF record.
    for (const auto& name : iblb_sheetnames) offset += 12 + 2 * std::uint32_t(name.size());
    offset += std::uint32_t(of_get_externs_size() + of_get_names_size() + 4);
    for (const auto& sheet : iws_sheets) {
        sheet->il_offset = offset;
        offset += sheet->il_datasize;
    }
    return 1;
}

int n_qsheet_workbook::of_get_names_size() const {
    int size = 0;
    // A NAME record has 4 bytes of header and 16 fixed bytes, then a formula of 11 bytes for one
    // area or 26 for two: 31 or 46 in all.
    for (const auto& sheet : iws_sheets)
        if (sheet->il_print_firstrow) size += 31;
    for (const auto& sheet : iws_sheets) {
        bool rows = sheet->il_repeat_firstrow.has_value();
        bool cols = sheet->il_repeat_firstcol.has_value();
        size += rows && cols ? 46 : rows || cols ? 31 : 0;
    }
    return size;
}

int n_qsheet_workbook::of_close() {
    // The first result is kept, failure included, so a second call does not write the file again.
    if (close_result_) return *close_result_;
    if (ib_closed) return 1;
    close_result_ = of_store_workbook();
    return *close_result_;
}

int n_qsheet_workbook::of_store_workbook() {
    // Excel needs at least one sheet in a workbook.
    if (iws_sheets.empty()) of_add_worksheet();
    if (ii_activesheet == 0) iws_sheets.front()->ib_selected = true;
    bool valid = true;
    for (const auto& sheet : iws_sheets) {
        if (sheet->ib_selected) ++ii_selected;
        // Each sheet is closed even after an invalid one was found. Closing comes before the
        // validity test and before the offsets, which use the sheet's final size.
        sheet->of_close_sheet();
        valid = valid && sheet->of_is_valid();
    }
    if (!valid) {
        iole_storage->discard();
        return -1;
    }
    of_store_bof(0x0005);
    of_store_codepage();
    of_store_window1();
    of_store_datemode();
    of_store_all_fonts();
    of_store_all_num_formats();
    of_store_all_xfs();
    of_store_all_styles();
    of_store_palette();
    of_store_sst(il_datasize);
    of_store_extsst();
    // Has to stand between EXTSST and the first BOUNDSHEET: il_datasize must already include the
    // string table, but not yet the records the calculation adds itself.
    of_calc_sheet_offsets();
    for (const auto& sheet : iws_sheets) of_store_boundsheet(sheet->iblb_name, sheet->il_offset);
    of_store_externs();
    of_store_names();
    of_store_eof();
    return of_store_ole_file();
}

int n_qsheet_workbook::of_store_ole_file() {
    rt::CompoundFile& file = *iole_storage;
    // The sheet positions were counted before the tail of the globals was written; a file whose count is off
    // would be unreadable, so it is not written.
    bool placed = iws_sheets.empty() || iws_sheets.front()->il_offset == il_datasize;
    bool ok = placed && file.open_stream("Workbook") && inv_data.of_write(file) == 1;
    // The sheets follow in the order in which their offsets were summed. After a failure the rest
    // are skipped and the file is discarded.
    for (const auto& sheet : iws_sheets) ok = ok && sheet->of_write_stream(file) == 1;
    if (!ok) {
        file.discard();
        return -1;
    }
    return file.commit() ? 1 : -1;
}

std::uint16_t n_qsheet_workbook::of_find_xf_index(const n_qsheet_format* format) const {
    // 65535 means no format or one not registered. Otherwise the result is the bare position,
    // without the 14 that of_get_xf_index adds.
    if (format == nullptr) return 65535;
    long position = inv_formats.of_find_xf(*format);
    return position < 0 ? 65535 : std::uint16_t(position);
}

long n_qsheet_workbook::of_get_xf_index(const n_qsheet_format& format) const {
    long position = inv_formats.of_find_xf(format);
    // Position 1 gives XF 15; an unregistered format falls back to the same default XF.
    return position > 0 ? 14 + position : 15;
}

bool n_qsheet_workbook::of_is_number(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // Only digits count: " 12 " passes, while "-1" and "1.5" do not.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool n_qsheet_workbook::of_has_leading_zeros(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // "007" is true; "0" is too short, and "0.5" fails because ".5" is not all digits.
    return text.size() >= 2 && text[0] == '0' && of_is_number(text.substr(1));
}

int n_qsheet_workbook::of_set_custom_color(int index, int red, int green, int blue) {
    if (index < 8 || index > 63) {
        error_box("Color index " + std::to_string(index) + " outside range: 8 <= index <= 63");
        return -1;
    }
    auto component = [](int c) { return c >= 0 && c <= 255; };
    if (!component(red) || !component(green) || !component(blue)) {
        error_box("Color component outside range: 0 <= color <= 255");
        return -1;
    }
    // Index 8 is slot 0 and index 63 slot 55. All checks come first, so a refused call leaves the
    // palette as it was.
    ii_palette[std::size_t(index - 8)] = {std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue), 0};
    return index;
}

int n_qsheet_workbook::of_set_default_palette() {
    static const std::uint32_t colours[56] = {
        0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
        0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
        0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
        0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
        0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
        0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};
    // Each value packs red, green and blue from the high byte down: 0x993366 becomes 0x99, 0x33,
    // 0x66.
    for (std::size_t i = 0; i < 56; ++i)
        ii_palette[i] = {std::uint8_t(colours[i] >> 16), std::uint8_t(colours[i] >> 8), std::uint8_t(colours[i]), 0};
    return 1;
}

}  // namespace qsheet
