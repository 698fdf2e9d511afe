// Print and view switches: gridlines, printed headings, centring on the page and fitting to pages.
#include "qsheet/worksheet/worksheet.h"

namespace qsheet {
namespace {

Bytes word_record(std::uint16_t id, std::uint32_t value) { return std::move(Record(id).v(value)).finish(); }
// A switch that was never set counts as off.
bool set(const std::optional<bool>& flag) { return flag.value_or(false); }

}  // namespace

// Setters keep switches in the sheet, and the store methods write each as a record holding one
// word, so the last setting before the store call counts.
int n_qsheet_worksheet::of_set_hcenter(bool center) {
    iui_hcenter = center ? 1 : 0;
    return 1;
}

int n_qsheet_worksheet::of_set_vcenter(bool center) {
    iui_vcenter = center ? 1 : 0;
    return 1;
}

// Option 0 shows gridlines on paper and screen, 1 on screen only; another number or no option
// turns both off.
int n_qsheet_worksheet::of_set_gridlines(std::optional<std::uint16_t> option) {
    ib_print_gridlines = option == 0;
    ib_screen_gridlines = option == 0 || option == 1;
    return 1;
}

int n_qsheet_worksheet::of_set_print_headers(std::optional<bool> print) {
    ib_print_headers = print;
    return 1;
}

int n_qsheet_worksheet::of_store_printheaders() { return of_append_head(word_record(0x002A, set(ib_print_headers))); }
int n_qsheet_worksheet::of_store_printgridlines() {
    return of_append_head(word_record(0x002B, set(ib_print_gridlines)));
}
int n_qsheet_worksheet::of_store_gridset() {
    // Gives 1 only after printing was explicitly switched off; an unset flag gives 0, just as true
    // does.
    return of_append_head(word_record(0x0082, ib_print_gridlines == false ? 1 : 0));
}
// The two values differ in bit 0x0100, which makes Excel fit to pages instead of using the scale.
int n_qsheet_worksheet::of_store_wsbool() { return of_append_head(word_record(0x0081, ib_fit_page ? 0x05C1 : 0x04C1)); }
int n_qsheet_worksheet::of_store_vcenter() { return of_append_body(word_record(0x0084, iui_vcenter)); }
int n_qsheet_worksheet::of_store_hcenter() { return of_append_body(word_record(0x0083, iui_hcenter)); }

}  // namespace qsheet
