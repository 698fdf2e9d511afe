// The root of one output file: worksheets, cell formats, shared strings and the palette in memory, and at the close
// the single stream "Workbook" (the global records, then every worksheet's records) in an OLE compound file that
// takes its place only when all of it has been written.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qsheet/api.h"
#include "qsheet/text/record.h"
#include "qsheet/text/sst.h"
#include "qsheet/text/subroutines.h"
#include "qsheet/workbook/data.h"
#include "qsheet/workbook/format.h"
#include "qsheet/workbook/formats.h"
#include "qsheet/worksheet/worksheet.h"

namespace rt {
class CompoundFile;
}

namespace qsheet {

class QSHEET_API n_qsheet_workbook {
  public:
    n_qsheet_workbook();
    ~n_qsheet_workbook();
    n_qsheet_workbook(const n_qsheet_workbook&) = delete;
    n_qsheet_workbook& operator=(const n_qsheet_workbook&) = delete;

    unsigned long of_add_shared_string(std::string_view text) { return inv_sst.of_add(text); }
    unsigned long of_add_shared_string(std::u16string text) { return inv_sst.of_add(std::move(text)); }
    Bytes of_add_continue(Bytes record) const { return qsheet::of_add_continue(std::move(record), ii_record_limit); }
    // Null when the name is refused (after its message).
    n_qsheet_worksheet* of_add_worksheet() { return of_add_worksheet(std::u16string()); }
    n_qsheet_worksheet* of_add_worksheet(std::u16string name);
    n_qsheet_worksheet* of_add_worksheet(std::string_view name) {
        return of_add_worksheet(inv_subroutines.of_to_unicode(name));
    }
    n_qsheet_worksheet* of_add_worksheet(const char* name) { return of_add_worksheet(std::string_view(name)); }
    int of_append(Bytes record);
    int of_append(const Bytes& header, const Bytes& body) { return of_append(header + body); }
    int of_append(const Bytes& first, const Bytes& second, const Bytes& third) {
        return of_append(first + second + third);
    }
    int of_calc_sheet_offsets();
    // Writes the file: 1, or -1 when anything failed, in which case no file is left and an old one is unharmed.
    // A second close does nothing and answers as the first.
    int of_close();
    int of_open(const std::string& file_name);
    int of_get_externs_size() const { return 14 + 6 * int(iblb_sheetnames.size()); }
    std::uint16_t of_find_xf_index(const n_qsheet_format* format) const;
    int of_get_names_size() const;
    long of_get_xf_index(const n_qsheet_format& format) const;
    static bool of_is_number(std::string_view text);
    static bool of_has_leading_zeros(std::string_view text);
    long of_add_format(n_qsheet_format& format) { return inv_formats.of_register(format); }
    long of_add_format(n_qsheet_format* format) { return format ? of_add_format(*format) : 0; }
    int of_set_custom_color(int index, int red, int green, int blue);
    int of_set_default_palette();

    // Global records, in the order of the function list.
    int of_store_datemode();
    int of_store_all_fonts();
    int of_store_all_num_formats();
    int of_store_all_styles() { return of_store_style(); }
    int of_store_all_xfs();
    int of_store_bof(std::uint16_t type);
    int of_store_boundsheet(const std::u16string& name, std::uint32_t offset);
    int of_store_codepage();
    int of_store_eof();
    int of_store_externcount(std::uint16_t count);
    int of_store_externs();
    int of_store_externsheet();
    int of_store_extsst();
    int of_store_name_long(std::uint16_t sheet, std::uint16_t code, std::uint16_t first_row, std::uint16_t last_row,
                           std::uint16_t first_col, std::uint16_t last_col);
    int of_store_name_short(std::uint16_t sheet, std::uint16_t code, std::uint16_t first_row, std::uint16_t last_row,
                            std::uint16_t first_col, std::uint16_t last_col);
    int of_store_names();
    int of_store_num_format(const std::u16string& format, std::uint16_t index);
    int of_store_ole_file();
    int of_store_palette();
    int of_store_sst(std::uint32_t offset);
    int of_store_style();
    int of_store_supbook();
    int of_store_window1();
    int of_store_workbook();

    long il_sheet_count = 0;
    std::int16_t ii_activesheet = 0;
    std::int16_t ii_firstsheet = 0;
    std::uint16_t ii_biff_version = 0x0600;
    std::vector<std::unique_ptr<n_qsheet_worksheet>> iws_sheets;
    n_qsheet_subroutines inv_subroutines;
    n_qsheet_formats inv_formats;
    n_qsheet_data inv_data;
    n_cst_sst inv_sst;
    std::unique_ptr<rt::CompoundFile> iole_storage;
    n_qsheet_format inv_tmp_format;
    n_qsheet_format inv_url_format;
    bool ib_closed = true;
    std::vector<std::u16string> iblb_sheetnames;
    std::string is_sheet_prefix = "Sheet";
    std::int16_t ii_selected = 0;
    std::array<std::array<std::uint8_t, 4>, 56> ii_palette{};
    std::uint32_t il_datasize = 0;
    std::uint16_t ii_record_limit = record_limit;
    bool ib_1904 = false;

  private:
    std::optional<int> close_result_;
};

}  // namespace qsheet
