/*
 * Reads partner names and balances through SQLCA and passes them to the window's controls. Filling
 * a box replaces its whole list with the rows of a grid definition. A confirmed text goes first to
 * the name search, which hands its pattern to the query window through the shared gstr_parm, and
 * then to the balance look-up, which overwrites the remark.
 */
#include "common/trade/partner_box.h"

#include <string>

#include "common/globals.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/keys.h"

namespace trade {

void fill_box(rt::DropDownListBox& box, std::string_view dataobject, std::string_view column,
              const std::vector<rt::Value>& arguments) {
    box.reset();
    rt::dw::DataStore names(dataobject);
    names.set_trans_object(SQLCA);
    const long rows = names.retrieve(arguments);
    // Rows count from 1. A failed retrieve answers a negative count, so the loop does not run and
    // the box stays empty; null names are skipped.
    for (long row = 1; row <= rows; ++row)
        if (auto name = names.get_item_string(row, column)) box.add_item(*name);
}

void PartnerBox::fill() { fill_box(box_, "dw_clientml_flag", "khmc", {rt::Value(d_.books.partner_kind)}); }

bool PartnerBox::chosen() const { return !box_.text().empty(); }

books::Text PartnerBox::text() const { return box_.text(); }

void PartnerBox::confirmed() {
    if (rt::key_down(rt::Key::enter)) {
        // The typed text is a bound pattern, its "%" and "_" wildcards as in any search.
        const std::string pattern = "%" + box_.text() + "%";
        // An empty box gives "%%", which matches every name that is not null.
        auto count = SQLCA.select_one("select count(*) from clientml where khmc like ?1", {rt::Value(pattern)});
        if (count && count->front().as_integer().value_or(0) > 0) {
            gstr_parm.parm1 = rt::Value(pattern);
            rt::open("w_gysml_query", std::string(d_.window));
        }
    }
    if (d_.texts.balance_label.empty()) return;
    auto balance = SQLCA.select_one("select je from receivable_balance where khmc = ?1", {rt::Value(box_.text())});
    // No row and a null je both count as 0, so the remark is overwritten even then.
    const rt::Decimal owed = balance ? balance->front().as_num().or_zero() : rt::Decimal();
    remark_.set_text(std::string(d_.texts.balance_label) + owed.round(2).text());
}

}  // namespace trade
