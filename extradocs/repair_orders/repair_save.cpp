// The save of a repair order and its settlement. The order is stored as one unit of work: the
// header, the parts, the labour and, when it is being collected, its income in the cash book.

#include "common/books/tables.h"
#include "common/functions.h"
#include "common/globals.h"
#include "common/trade/document_number.h"
#include "common/trade/unit_of_work.h"
#include "common/vocabulary.h"
#include "extradocs/repair_orders/repair_order.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/objects/registry.h"
#include "runtime/services/grid_print.h"
#include "runtime/sql/transaction.h"
#include "runtime/windows/application.h"
#include "runtime/windows/message_box.h"

namespace repairs {
namespace {

// Every row is written afresh under the number, after the stored order has been removed.
void store_afresh(rt::DataWindow& grid) {
    for (long row = 1; row <= grid.row_count(); ++row) grid.set_item_status(row, 0, rt::dw::ItemStatus::new_modified);
    grid.update();
}

void number_lines(rt::DataWindow& lines, const std::string& number) {
    for (long row = 1; row <= lines.row_count(); ++row) {
        lines.set_item(row, "djbh", number);
        lines.set_item(row, "idbh", row);
    }
}

// A settled repair is business income whose due and received are both its total.
struct Settlement {
    std::string bh;
    rt::Value rq;
    rt::Decimal total;
    rt::Value handler;
    std::string words;
};

// The amount in words that the order's collection wrote on its header.
rt::Value settled_words(const std::string& bh) {
    const auto row = SQLCA.select_one("select money_char from repair_head where djbh = ?1", {rt::Value(bh)});
    return row ? row->front() : rt::Value();
}

void write_words(const std::string& bh, const rt::Value& words) {
    SQLCA.execute("update repair_head set money_char = ?1 where djbh = ?2", {words, rt::Value(bh)});
}

// The header takes the amount in words as part of the order, so a header that cannot be stored
// fails the save like any other; the cash that cannot be booked fails it as a settlement.
void book(const Settlement& s) {
    write_words(s.bh, rt::Value(s.words));
    const std::string source = "维修单" + s.bh;
    const rt::Value kind(cash::business_income);
    try {
        SQLCA.execute(
            "insert into cash_journal (bh, rq, types, khmc, account_rec, ready_money, money_char, ywy, empname) "
            "values (?1, ?2, ?3, ?4, ?5, ?5, ?6, ?7, ?8)",
            {rt::Value(s.bh), s.rq, kind, rt::Value(source), rt::Value(s.total), rt::Value(s.words), s.handler,
             rt::Value(gstr_user.empname)});
        SQLCA.execute(
            "insert into doc_ledger (bh, rq, types, khmc, account_rec, ready_money, ywy, empname, flag) "
            "values (?1, ?2, ?3, ?4, ?5, ?5, ?6, ?7, ?8)",
            {rt::Value(s.bh), s.rq, kind, rt::Value(source), rt::Value(s.total), s.handler,
             rt::Value(gstr_user.empname), rt::Value(cash::income_item)});
    } catch (const rt::sql::Error& failure) {
        // A settlement that cannot be booked leaves the order uncollected, as it was.
        throw trade::ToldFailure("结算错误", failure.what());
    }
}

}  // namespace

void w_repair_temp::save() {
    // A cell whose text a grid refuses stops the save, with the cursor in it.
    for (rt::DataWindow* grid : {&dw_1, &dw_2, &dw_3})
        if (grid->accept_text() != 1) return;
    if (dw_1.row_count() < 1 || fn::f_save_text(this, &dw_1) != "yes") return;
    is_djbh = dw_1.get_item_string(1, "djbh").value_or(is_djbh);
    number_lines(dw_2, is_djbh);
    number_lines(dw_3, is_djbh);
    const rt::Num parts = parts_sum(dw_2), labour = labour_sum(dw_3);
    dw_1.set_item(1, "je_stuff", parts);
    dw_1.set_item(1, "je_man", labour);
    dw_1.set_item(1, "je_sum", parts + labour);
    if (!store()) return;
    if (mode_ == Mode::collect) {
        rt::message_box("", "结算金额已计入现金收入！");
        offer_print("是否打印维修结算单?", "dw_4");
    } else {
        offer_print("是否打印维修受理单?", "dw_5");
    }
    close();
}

// All of the order, or none of it; on a failure the window stays with its input. Only a collection
// settles: it replaces whatever an earlier collection of the order booked, so the order is booked
// once however often it is collected. A save outside collection stores the order and leaves its
// cash, and the amount in words its collection wrote, as they were.
bool w_repair_temp::store() {
    const bool collecting = mode_ == Mode::collect;
    Settlement settlement{.bh = is_djbh,
                          .rq = dw_1.get_item(1, "rq_out"),
                          .total = collected_sum(dw_2, dw_3),
                          .handler = dw_1.get_item(1, "emp2"),
                          .words = {}};
    if (collecting) settlement.words = fn::f_numberchange(settlement.total.text());
    // A stored order changed or deleted meanwhile is not written over by a change or a collection,
    // and a new order replaces no document that another copy has stored under its number meanwhile.
    const trade::Saving saving = mode_ == Mode::new_order ? trade::Saving::new_document : trade::Saving::amendment;
    return trade::store_in_books(saving, is_djbh, &read_, [&] {
        if (collecting) {
            books::remove_document(SQLCA, books::Document::repair, is_djbh);
            for (rt::DataWindow* grid : {&dw_1, &dw_2, &dw_3}) store_afresh(*grid);
            book(settlement);
            return;
        }
        const rt::Value words = settled_words(is_djbh);
        books::remove_own_rows(SQLCA, books::Document::repair, is_djbh);
        for (rt::DataWindow* grid : {&dw_1, &dw_2, &dw_3}) store_afresh(*grid);
        if (!words.is_null()) write_words(is_djbh, words);
    });
}

void w_repair_temp::offer_print(std::string_view question, std::string sheet) {
    if (rt::message_box("", std::string(question), rt::Icon::question, rt::Buttons::yes_no, 2) != 1) return;
    sheet_ = std::move(sheet);
    if (rt::Registry::instance().has_window("w_printchoose"))
        rt::open("w_printchoose", "w_repair_temp." + sheet_);
    else
        print();
}

// The acceptance sheet goes with the device into the workshop; the settlement sheet to the
// customer who collects it.
void w_repair_temp::print() {
    rt::dw::DataStore sheet(sheet_ == "dw_4" ? "d_repair_settlement_print" : "d_repair_acceptance_print");
    sheet.set_trans_object(SQLCA);
    if (sheet.retrieve({rt::Value(is_djbh)}) < 0) return;
    rt::print::print_grid(sheet);
}

}  // namespace repairs
