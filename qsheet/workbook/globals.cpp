// The workbook's global records, BOF to EOF, and the built-in names of print areas and print titles.
#include "qsheet/workbook/workbook.h"

namespace qsheet {

// The type tells what the substream holds; of_store_workbook passes 0x0005 for the globals.
int n_qsheet_workbook::of_store_bof(std::uint16_t type) {
    Record r(0x0809);
    r.v(ii_biff_version).v(type).v(0x18AF).v(0x07CD).V(0x4041).V(0x0106);
    return of_append(std::move(r).finish());
}

// Code page 1200 is UTF-16, which matches the 16-bit text in the records below.
int n_qsheet_workbook::of_store_codepage() { return of_append(std::move(Record(0x0042).v(1200)).finish()); }

int n_qsheet_workbook::of_store_window1() {
    Record r(0x003D);
    r.v(0).v(0).v(0x25BC).v(0x1572).v(0x0038);
    // ii_selected must be complete by now; of_store_workbook counts the selected sheets before it
    // writes any record.
    r.v(std::uint16_t(ii_activesheet)).v(std::uint16_t(ii_firstsheet)).v(std::uint16_t(ii_selected)).v(0x0258);
    return of_append(std::move(r).finish());
}

int n_qsheet_workbook::of_store_datemode() { return of_append(std::move(Record(0x0022).v(ib_1904 ? 1 : 0)).finish()); }

int n_qsheet_workbook::of_store_all_fonts() {
    Bytes font = inv_tmp_format.of_get_font();
    // These five fonts are the reason registered fonts are numbered from 6: the format collection
    // adds 5 to a font's number. Changing the count here would shift every registered font.
    for (int k = 0; k < 5; ++k) of_append(font);
    for (const Bytes& record : inv_formats.iblb_fonts) of_append(record);
    return 1;
}

int n_qsheet_workbook::of_store_all_num_formats() {
    // The index must agree with the one register_num_format wrote into the formats: text number n
    // has index n + 163, so the first, at i = 0, is 164.
    for (std::size_t i = 0; i < inv_formats.is_num_formats.size(); ++i)
        of_store_num_format(inv_subroutines.of_to_unicode(inv_formats.is_num_formats[i]), std::uint16_t(i + 164));
    return 1;
}

int n_qsheet_workbook::of_store_num_format(const std::u16string& format, std::uint16_t index) {
    // The body is 2 bytes of index, 2 of length, 1 flag for 16-bit characters, then 2 bytes for
    // each character.
    Record r(0x041E, 5 + 2 * format.size());
    r.v(index).v(std::uint32_t(format.size())).C(1).utf16(format);
    return of_append(std::move(r).finish());
}

int n_qsheet_workbook::of_store_all_xfs() {
    Bytes style = inv_tmp_format.of_get_xf("style");
    // Fifteen style XFs take indexes 0 to 14, so the cell XF at position 1 lands at 15, as
    // of_get_xf_index expects.
    for (int k = 0; k < 15; ++k) of_append(style);
    for (const Bytes& record : inv_formats.iblb_xfs) of_append(record);
    return 1;
}

int n_qsheet_workbook::of_store_style() { return of_append(std::move(Record(0x0293).v(0x8000).C(0).C(0xFF)).finish()); }

int n_qsheet_workbook::of_store_palette() {
    // 226 bytes are 2 for the count and 56 colours of 4 bytes each.
    Record r(0x0092, 226);
    r.v(56);
    for (const auto& colour : ii_palette) r.C(colour[0]).C(colour[1]).C(colour[2]).C(colour[3]);
    return of_append(std::move(r).finish());
}

int n_qsheet_workbook::of_store_sst(std::uint32_t offset) {
    // The offset is the stream size before the table, so it is where the table starts. The result
    // goes straight to inv_data, because of_append would treat it as one record and split it by
    // size; the byte count is therefore kept by hand.
    Bytes records = inv_sst.of_get_sst(offset);
    il_datasize += std::uint32_t(records.size());
    return inv_data.of_append(records);
}

int n_qsheet_workbook::of_store_extsst() {
    Bytes record = inv_sst.of_get_extsst();
    il_datasize += std::uint32_t(record.size());
    return inv_data.of_append(record);
}

int n_qsheet_workbook::of_store_boundsheet(const std::u16string& name, std::uint32_t offset) {
    // With its 4-byte header the record takes 12 + 2 bytes per character, the size
    // of_calc_sheet_offsets counts in advance. The two must change together.
    Record r(0x0085, 8 + 2 * name.size());
    r.V(offset).v(0).C(std::uint32_t(name.size())).C(1).utf16(name);
    return of_append(std::move(r).finish());
}

int n_qsheet_workbook::of_store_externs() {
    of_store_supbook();
    return of_store_externsheet();
}

int n_qsheet_workbook::of_store_supbook() {
    // 0x0401 in place of a file name marks references to this workbook itself.
    return of_append(std::move(Record(0x01AE).v(std::uint32_t(iblb_sheetnames.size())).v(0x0401)).finish());
}

int n_qsheet_workbook::of_store_externsheet() {
    std::uint32_t n = std::uint32_t(iblb_sheetnames.size());
    Record r(0x0017, 2 + 6 * n);
    r.v(n);
    // The sheets stand in reverse: of three, sheet 2 comes first and sheet 0 last, at entry 2.
    // Formula references must reverse the number in the same way.
    for (std::uint32_t j = n; j-- > 0;) r.v(0).v(j).v(j);
    return of_append(std::move(r).finish());
}

int n_qsheet_workbook::of_store_externcount(std::uint16_t count) {
    return of_append(std::move(Record(0x0016).v(count)).finish());
}

int n_qsheet_workbook::of_store_eof() { return of_append(std::move(Record(0x000A)).finish()); }

int n_qsheet_workbook::of_store_names() {
    // Print areas of all sheets come first, then print titles. The tests here must match those in
    // of_get_names_size, or the sheet offsets will be wrong.
    for (std::size_t i = 0; i < iws_sheets.size(); ++i) {
        const auto& s = *iws_sheets[i];
        if (s.il_print_firstrow)
            of_store_name_short(std::uint16_t(i), 6, *s.il_print_firstrow, s.il_print_lastrow.value_or(0),
                                std::uint16_t(s.il_print_firstcol.value_or(0)),
                                std::uint16_t(s.il_print_lastcol.value_or(0)));
    }
    for (std::size_t i = 0; i < iws_sheets.size(); ++i) {
        const auto& s = *iws_sheets[i];
        auto k = std::uint16_t(i);
        bool rows = s.il_repeat_firstrow.has_value();
        bool cols = s.il_repeat_firstcol.has_value();
        std::uint16_t first_row = s.il_repeat_firstrow.value_or(0), last_row = s.il_repeat_lastrow.value_or(0);
        auto first_col = std::uint16_t(s.il_repeat_firstcol.value_or(0));
        auto last_col = std::uint16_t(s.il_repeat_lastcol.value_or(0));
        // Both kinds need a union of two areas. Repeated rows alone span columns 0 to 255, and
        // repeated columns alone span rows 0 to 65535, the whole BIFF8 sheet.
        if (rows && cols)
            of_store_name_long(k, 7, first_row, last_row, first_col, last_col);
        else if (rows)
            of_store_name_short(k, 7, first_row, last_row, 0, 255);
        else if (cols)
            of_store_name_short(k, 7, 0, 65535, first_col, last_col);
    }
    return 1;
}

namespace {

// The part of a NAME record that the short and the long form share: a built-in name local to sheet k.
Record name_record(std::uint16_t sheet, std::uint16_t code, std::uint16_t formula_length) {
    Record r(0x0018, 42);
    // These fields take 16 bytes. The name itself is one character, the built-in code: 6 for a
    // print area, 7 for print titles. The sheet number in the record counts from 1.
    r.v(0x0020).C(0).C(1).v(formula_length).v(0).v(std::uint32_t(sheet) + 1).C(0).C(0).C(0).C(0).C(0).C(code);
    return r;
}

}  // namespace

int n_qsheet_workbook::of_store_name_short(std::uint16_t sheet, std::uint16_t code, std::uint16_t first_row,
                                           std::uint16_t last_row, std::uint16_t first_col, std::uint16_t last_col) {
    // The entry in the reversed EXTERNSHEET list: with three sheets, sheet 0 has reference 2.
    std::uint32_t reference = std::uint32_t(iblb_sheetnames.size()) - sheet - 1;
    Record r = name_record(sheet, code, 11);
    r.C(0x3B).v(reference).v(first_row).v(last_row).v(first_col).v(last_col);
    return of_append(std::move(r).finish());
}

int n_qsheet_workbook::of_store_name_long(std::uint16_t sheet, std::uint16_t code, std::uint16_t first_row,
                                          std::uint16_t last_row, std::uint16_t first_col, std::uint16_t last_col) {
    std::uint32_t reference = std::uint32_t(iblb_sheetnames.size()) - sheet - 1;
    Record r = name_record(sheet, code, 26);
    // 23 is the length of what follows: two areas of 11 bytes and the union operator of 1. With
    // the 3 bytes written here it makes the 26 given above.
    r.C(0x29).v(23);
    r.C(0x3B).v(reference).v(0).v(65535).v(first_col).v(last_col);
    r.C(0x3B).v(reference).v(first_row).v(last_row).v(0).v(255);
    r.C(0x10);
    return of_append(std::move(r).finish());
}

}  // namespace qsheet
