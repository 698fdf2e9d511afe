// The print area and the rows and columns printed again on every page; the workbook writes them as built-in names.
#include "qsheet/worksheet/worksheet.h"
#include "runtime/values/gbk.h"

namespace qsheet {

int n_qsheet_worksheet::of_set_print_area(std::uint16_t first_row, std::int16_t first_col, std::uint16_t last_row,
                                          std::int16_t last_col) {
    il_print_firstrow = first_row;
    il_print_firstcol = first_col;
    il_print_lastrow = last_row;
    il_print_lastcol = last_col;
    return 1;
}

int n_qsheet_worksheet::of_repeat_rows(std::uint16_t first_row, std::uint16_t last_row) {
    il_repeat_firstrow = first_row;
    il_repeat_lastrow = last_row;
    return 1;
}

int n_qsheet_worksheet::of_repeat_columns(std::int16_t first_col, std::int16_t last_col) {
    il_repeat_firstcol = first_col;
    il_repeat_lastcol = last_col;
    return 1;
}

int n_qsheet_worksheet::of_store_externcount(std::uint16_t count) {
    return of_append_head(std::move(Record(0x0016).v(count)).finish());
}

int n_qsheet_worksheet::of_store_externsheet(std::string_view sheet_name) {
    bool self = sheet_name == is_name;
    // The one-sheet form names the sheet in the system's 8-bit code page.
    std::string name = self ? std::string() : rt::gbk::encode(sheet_name);
    Record r(0x0017);
    r.C(self ? 1 : std::uint32_t(name.size())).C(self ? 0x02 : 0x03).raw(name);
    return of_append_head(std::move(r).finish());
}

}  // namespace qsheet
