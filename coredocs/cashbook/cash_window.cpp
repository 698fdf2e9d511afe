#include "coredocs/cashbook/cash_window.h"

#include "common/books/cash.h"
#include "common/functions.h"
#include "common/globals.h"
#include "common/trade/document_number.h"
#include "common/trade/hint_line.h"
#include "common/trade/unit_of_work.h"
#include "coredocs/cashbook/closing.h"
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

CashWindow::CashWindow(const CashDocument& document) : Window(std::string(document.window)), d_(document) {
    set_title(std::string(d_.title));
    preferred_size = {720, 420};
    st_1.set_text("提示：回车在金额间复制，在单位名称中按部分名称查找；保存后记入现金帐和往来帐。");
    cb_1.set_text("保存");
    cb_2.set_text("关闭");
    dw_2.set_visible(false);
    // The form is the window's own from the start, so that its view is made with its columns.
    dw_1.set_dataobject(d_.form);
    on("open", [this] { open(); });
    on("closequery", [this] { return ask_to_save(dw_1, [this] { return save(); }); });
    on("timer", [this] { trade::HintLine(st_1).blink(); });
    on("printa4", [this] { print(); });
    cb_1.on("clicked", [this] { save(); });
    cb_2.on("clicked", [this] { close(); });
    dw_1.on("ue_enter", [this] {
        enter();
        return -1;
    });
    using namespace rt;
    layout(Column{Grow{dw_1}, Row{Grow{st_1}, cb_1, cb_2}});
}

void CashWindow::open() {
    fn::f_window_init(*this);
    is_bh = parameter();
    dw_1.set_trans_object(SQLCA);
    list_partners(dw_1);
    if (!is_bh.empty()) {
        reopened_ = true;
        dw_1.set_column("khmc");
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
    is_bh = fn::f_fph();
    // "full" has been told already by the numbering itself.
    if (is_bh == "full") return false;
    if (books::number_in_use(SQLCA, is_bh)) {
        rt::message_box("", std::string(trade::number_used), rt::Icon::exclamation);
        return false;
    }
    reopened_ = false;
    // Only the document under `is_bh` is in the form, so a save can reach no other. The cursor
    // goes straight to the partner, never through another cell on its way.
    dw_1.reset();
    dw_1.set_column("khmc");
    const long row = dw_1.insert_row();
    dw_1.set_item(row, "rq", rt::Value(rt::clock::now()));
    dw_1.set_item(row, "bh", rt::Value(is_bh));
    dw_1.set_item(row, "types", rt::Value(d_.new_category));
    dw_1.set_item(row, "account_rec", rt::Value(rt::Decimal()));
    dw_1.set_item(row, "ready_money", rt::Value(rt::Decimal()));
    dw_1.set_item(row, "ywy", rt::Value(gstr_user.empname));
    dw_1.set_item(row, "empname", rt::Value(gstr_user.empname));
    dw_1.scroll_to_row(row);
    return true;
}

// Enter copies an amount into the other one, looks a partner up by part of the name, and
// otherwise moves on as Tab does. In the partner cell it stays.
void CashWindow::enter() {
    if (dw_1.accept_text() != 1) return;
    const long row = dw_1.get_row();
    if (row < 1) return;
    const std::string column = dw_1.get_column_name();
    if (column == "khmc") {
        look_up_partner(dw_1, std::string(d_.window));
        return;
    }
    if (column == "account_rec")
        dw_1.set_item(row, "ready_money", rt::Value(dw_1.get_item_decimal(row, "account_rec")));
    if (column == "ready_money" && dw_1.get_item_decimal(row, "account_rec") == rt::Num(rt::Decimal()))
        dw_1.set_item(row, "account_rec", rt::Value(dw_1.get_item_decimal(row, "ready_money")));
    dw_1.move_as_tab();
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
        if (!new_document()) close();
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
    // A reopened document saves only over itself, and a new one under a number no document holds.
    const bool stored = trade::store_in_books(
        reopened_ ? trade::Saving::amendment : trade::Saving::new_document, is_bh,
        [this] { return books::cash_stored(SQLCA, d_.document, is_bh); },
        [&] { notice = books::replace_cash(SQLCA, d_.document, record); });
    if (!stored) return false;
    dw_1.reset_update();
    if (notice)
        rt::message_box(notice->title, notice->text,
                        notice->exclamation ? rt::Icon::exclamation : rt::Icon::information);
    return true;
}

// The voucher of the document in the form, as stored.
void CashWindow::print() {
    dw_2.set_dataobject("dw_print_finance");
    dw_2.set_trans_object(SQLCA);
    dw_2.modify("report_title.text=" + rt::dw::quote(std::string(d_.title)));
    if (dw_2.retrieve({rt::Value(is_bh)}) < 0) return;
    rt::print::print_grid(dw_2);
}

void offer_cash_documents(rt::Registry& registry) {
    for (const CashDocument* document : {&income, &outlay})
        registry.add_window(std::string(document->window),
                            [document] { return std::make_unique<CashWindow>(*document); });
}

}  // namespace cashbook
