// Page setup (paper, orientation, scale, fitting, margins) and the printed page header and footer.
#include "qsheet/worksheet/worksheet.h"
#include "runtime/windows/message_box.h"

namespace qsheet {

// Keeps the page settings in sheet fields until the store methods write them. Paper, scale, page
// counts, orientation and the header and footer margins share one SETUP record, while the four
// page margins and the two texts get a record each. Scaling and fitting exclude each other through
// ib_fit_page, which of_store_wsbool writes.
int n_qsheet_worksheet::of_set_paper(std::uint16_t code) {
    iui_paper_size = code;
    return 1;
}

int n_qsheet_worksheet::of_set_orientation(std::int16_t orientation) {
    ii_orientation = orientation;
    return 1;
}

int n_qsheet_worksheet::of_set_print_scale(long scale) {
    // Both limits are accepted; a refused scale leaves the former scale and the fitting mode in
    // force.
    if (scale < 10 || scale > 400) {
        rt::message_box("Error", "Print scale scale outside range: 10-400", rt::Icon::stop);
        return -1;
    }
    // The later call wins: a scale switches fitting off, of_fit_to_pages switches it on again.
    ib_fit_page = false;
    ii_print_scale = std::int16_t(scale);
    return 1;
}

int n_qsheet_worksheet::of_fit_to_pages(std::uint16_t width, std::uint16_t height) {
    // The stored scale is kept, and of_store_setup writes it beside the page counts; only this
    // flag tells which applies.
    ib_fit_page = true;
    iui_fit_width = width;
    iui_fit_height = height;
    return 1;
}

int n_qsheet_worksheet::of_set_margin_left(double inches) {
    idb_margin_left = inches;
    return 1;
}
int n_qsheet_worksheet::of_set_margin_right(double inches) {
    idb_margin_right = inches;
    return 1;
}
int n_qsheet_worksheet::of_set_margin_top(double inches) {
    idb_margin_top = inches;
    return 1;
}
int n_qsheet_worksheet::of_set_margin_bottom(double inches) {
    idb_margin_bottom = inches;
    return 1;
}
// Sets the four page margins; those of header and footer change only with their texts.
int n_qsheet_worksheet::of_set_margins(double inches) {
    of_set_margins_lr(inches);
    return of_set_margins_tb(inches);
}
int n_qsheet_worksheet::of_set_margins_lr(double inches) {
    of_set_margin_left(inches);
    return of_set_margin_right(inches);
}
int n_qsheet_worksheet::of_set_margins_tb(double inches) {
    of_set_margin_top(inches);
    return of_set_margin_bottom(inches);
}

int n_qsheet_worksheet::of_store_setup() {
    // Nine words and two doubles make the 34 bytes, so a field added or dropped must change this
    // size too.
    Record r(0x00A1, 34);
    r.v(iui_paper_size).v(std::uint16_t(ii_print_scale)).v(1).v(iui_fit_width).v(iui_fit_height);
    // Only the lowest bit of the orientation counts, moved up one place: 1 is written as 2, 0 as
    // 0.
    r.v((std::uint32_t(std::uint16_t(ii_orientation)) & 1) * 2).v(600).v(600);
    r.d(idb_margin_header).d(idb_margin_footer).v(1);
    return of_append_head(std::move(r).finish());
}

static Bytes margin(std::uint16_t id, double inches) { return std::move(Record(id).d(inches)).finish(); }

int n_qsheet_worksheet::of_store_bottommargin() { return of_append_body(margin(0x0029, idb_margin_bottom)); }
int n_qsheet_worksheet::of_store_topmargin() { return of_append_body(margin(0x0028, idb_margin_top)); }
int n_qsheet_worksheet::of_store_rightmargin() { return of_append_body(margin(0x0027, idb_margin_right)); }
int n_qsheet_worksheet::of_store_leftmargin() { return of_append_body(margin(0x0026, idb_margin_left)); }

namespace {

// Header and footer share their rule: fewer than 255 UTF-16 units, and a margin of half an inch when none is given.
int set_text(std::u16string text, std::optional<double> margin, std::u16string& stored, double& stored_margin,
             const char* message) {
    // At most 254 units pass, and a character outside the basic plane takes two. A refused text
    // leaves the stored text and margin alone.
    if (text.size() >= 255) {
        rt::message_box("Error", message, rt::Icon::stop);
        return -1;
    }
    stored = std::move(text);
    // A call without a margin returns to 0.5, even if an earlier call had set another.
    stored_margin = margin.value_or(0.5);
    return 1;
}

Bytes text_record(std::uint16_t id, const std::u16string& text) {
    // Two bytes of length and one flag byte for 16-bit text precede the units: four letters make 3
    // + 8 = 11 bytes.
    Record r(id, 3 + 2 * text.size());
    r.v(std::uint32_t(text.size())).C(1).utf16(text);
    return std::move(r).finish();
}

}  // namespace

int n_qsheet_worksheet::of_set_header(std::u16string text, std::optional<double> margin) {
    return set_text(std::move(text), margin, iblb_header, idb_margin_header,
                    "Header string must be less than 255 characters");
}
// Converts first, so the length limit counts UTF-16 units and not the bytes passed in.
int n_qsheet_worksheet::of_set_header(std::string_view text, std::optional<double> margin) {
    return of_set_header(inv_subroutines.of_to_unicode(text), margin);
}
int n_qsheet_worksheet::of_set_footer(std::u16string text, std::optional<double> margin) {
    return set_text(std::move(text), margin, iblb_footer, idb_margin_footer,
                    "Footer string must be less than 255 characters");
}
int n_qsheet_worksheet::of_set_footer(std::string_view text, std::optional<double> margin) {
    return of_set_footer(inv_subroutines.of_to_unicode(text), margin);
}

int n_qsheet_worksheet::of_store_header() { return of_append_body(text_record(0x0014, iblb_header)); }
int n_qsheet_worksheet::of_store_footer() { return of_append_body(text_record(0x0015, iblb_footer)); }

}  // namespace qsheet
