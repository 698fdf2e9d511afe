#include "coredocs/cashbook/cash_window.h"

#include "common/books/cash.h"
#include "common/functions.h"
#include "common/globals.h"
#include "common/trade/document_number.h"
#include "common/trade/unit_of_work.h"
#include "coredocs/cashbook/closing.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/datawindow/expression.h"
#include "runtime/objects/registry.h"
#include "runtime/services/grid_print.h"
#include "runtime/values/clock.h"
#include "runtime/windows/application.h"
#include "runtime/windows/message_box.h"

namespace cashbook {
namespace {

books::Text text_of(const rt::DataWindow& form, long row, const char* column) {
    return form.get_item_string(row, column);
}

}  // namespace

CashWindow::CashWindow(const CashDocument& document)
    : FormWindow({.window = document.window,
                  .title = document.title,
                  .size = {720, 420},
                  .hint = "提示：回车在金额间复制，在单位名称中按部分名称查找；保存后记入现金帐和往来帐。",
                  .form = document.form}),
      d_(document) {
    on("printa4", [this] { print(); });
    dw_1.on("ue_enter", [this] {
        enter(true);
        return -1;
    });
    dw_1.on("rowfocuschanged", [this] { keep_on_record(); });
}

void CashWindow::open() {
    fn::f_window_init(*this);
    is_bh = parameter();
    dw_1.set_trans_object(SQLCA);
    list_partners(dw_1);
    if (!is_bh.empty()) {
        reopened_ = true;
        dw_1.set_column("khmc");
        read_.take(is_bh);
        if (dw_1.retrieve({rt::Value(is_bh)}) > 0) {
            // The one reopening it becomes its handler; the row counts as changed either way.
            dw_1.set_item(1, "ywy", rt::Value(gstr_user.empname));
            dw_1.set_item_status(1, 0, rt::dw::ItemStatus::data_modified);
            dw_1.set_row(1);
        }
    } else if (!new_document()) {
        close();
        return;
    }
    dw_1.set_focus();
    start_timer(0.5);
}

bool CashWindow::new_document() {
    const auto number = trade::draw_number();
    if (!number) return false;
    is_bh = *number;
    reopened_ = false;
    // The records saved before stay in the form, as they were stored, and the new one comes after
    // them as the current row. The cursor goes straight to its partner, never through another cell
    // of the new record on its way.
    dw_1.set_column("khmc");
    new_record(is_bh, d_.new_category);
    return true;
}

// The record in hand, under `is_bh`, is the form's last row; the cursor stays in it, so that what
// is typed, completed and stored is that record and no other.
void CashWindow::keep_on_record() {
    const long last = dw_1.row_count();
    if (last > 0 && dw_1.get_row() != last) dw_1.set_row(last);
}

bool CashWindow::save() {
    if (rt::message_box("", "是否确认保存单据?", rt::Icon::exclamation, rt::Buttons::yes_no, 2) != 1) return false;
    // A cell whose text the form refuses stops the save, with the cursor in it.
    if (dw_1.accept_text() != 1) return false;
    const long row = dw_1.get_row();
    if (row < 1) {
        // A number reopened that names no document of this kind has nothing to save over.
        if (reopened_) rt::message_box("提示", "单据不存在!");
        return false;
    }
    const rt::Num due = dw_1.get_item_decimal(row, "account_rec");
    const rt::Num paid = dw_1.get_item_decimal(row, "ready_money");
    dw_1.set_item(row, "money_char", rt::Value(fn::f_numberchange(paid.text().value_or(""))));
    if (due == rt::Num(rt::Decimal()) && paid != rt::Num(rt::Decimal()))
        dw_1.set_item(row, "account_rec", rt::Value(paid));
    if (fn::f_save_text(this, &dw_1) != "yes") return false;
    if (!store()) return false;
    const int print = rt::message_box("", std::string(d_.print_question), rt::Icon::question, rt::Buttons::yes_no, 2);
    if (print == 1) rt::open("w_printchoose", std::string(d_.window));
    if (rt::message_box("", "是否继续录入新单据?", rt::Icon::exclamation, rt::Buttons::yes_no, 2) == 1) {
        // The next record starts where a new window does, in its partner, not on the save button.
        if (new_document())
            dw_1.set_focus();
        else
            close();
    } else {
        close();
    }
    return true;
}

// The record, its category row, its partner entry and its partner, all or nothing; the operator
// hears of the entry once it is committed.
bool CashWindow::store() {
    const long row = dw_1.get_row();
    const books::CashRecord record{
        .bh = is_bh,
        .rq = dw_1.get_item_datetime(row, "rq").value_or(rt::clock::now()),
        .types = text_of(dw_1, row, "types").value_or(""),
        .khmc = text_of(dw_1, row, "khmc"),
        .account_rec = dw_1.get_item_decimal(row, "account_rec"),
        .ready_money = dw_1.get_item_decimal(row, "ready_money"),
        .money_char = text_of(dw_1, row, "money_char"),
        .ywy = text_of(dw_1, row, "ywy"),
        .empname = text_of(dw_1, row, "empname"),
    };
    std::optional<books::CashNotice> notice;
    // A reopened document saves only over itself as it was read, and a new one under a number no
    // document holds. Its failure is told with the plain information icon, not the stop sign.
    const bool stored = trade::store_in_books(
        reopened_ ? trade::Saving::amendment : trade::Saving::new_document, is_bh, &read_,
        [&] { notice = books::replace_cash(SQLCA, d_.document, record); }, rt::Icon::information);
    if (!stored) return false;
    dw_1.reset_update();
    if (notice)
        rt::message_box(notice->title, notice->text,
                        notice->exclamation ? rt::Icon::exclamation : rt::Icon::information);
    return true;
}

// The voucher of the document in the form, as stored; it is read for the print alone, never shown.
void CashWindow::print() {
    rt::dw::DataStore voucher("dw_print_finance");
    voucher.set_trans_object(SQLCA);
    voucher.modify("report_title.text=" + rt::dw::quote(std::string(d_.title)));
    if (voucher.retrieve({rt::Value(is_bh)}) < 0) return;
    rt::print::print_grid(voucher);
}

void offer_cash_documents(rt::Registry& registry) {
    for (const CashDocument* document : {&income, &outlay})
        registry.add_window(std::string(document->window),
                            [document] { return std::make_unique<CashWindow>(*document); });
}

}  // namespace cashbook
