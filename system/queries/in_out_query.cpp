/*
 * Lists the income or outlay documents of a period and lets the operator open or delete the
 * current one. The query button turns the chosen group into seven kinds and retrieves the grid
 * with them and the period; the second list then only filters the rows already fetched. Changing
 * and deleting both start from current(), which checks the query right and maps the row's group
 * and kind to a Family, whose fields decide the right, window and wording used next. The group,
 * kind and days last applied are remembered so that the printed heading matches the grid.
 */
#include "system/queries/in_out_query.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/books/tables.h"
#include "common/functions.h"
#include "common/globals.h"
#include "common/trade/hint_line.h"
#include "common/vocabulary.h"
#include "common/windows/date_range.h"
#include "runtime/datawindow/expression.h"
#include "runtime/objects/registry.h"
#include "runtime/services/grid_print.h"
#include "runtime/sql/transaction.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/window.h"

namespace {

using Kinds = std::array<std::string_view, 7>;

// The two groups, in the order the kind list offers them and the query is given them.
constexpr Kinds income_kinds{cash::loan_taken, cash::debt_collected,   cash::other_income,    cash::business_income,
                             kinds::sales,     kinds::purchase_return, cash::advance_received};
// Seven entries like the income kinds, because one grid serves both groups and is given the period
// followed by seven kinds. A shorter list would still compile and leave empty names at its end.
constexpr Kinds outlay_kinds{cash::business_expense, cash::other_expense, cash::debt_paid,   cash::loan_given,
                             kinds::purchase,        kinds::sales_return, cash::advance_paid};

// What a kind of document needs to be changed or deleted from the list, and how it is asked.
struct Family {
    // Compared with the text of the group box; a family is chosen by group and kind together.
    std::string_view group;
    std::vector<std::string_view> kinds;
    // A pointer to the member, not its value: the table is built once, while the right is read
    // from gstr_rights at each check.
    std::string s_rights::*right;
    std::string_view window;  // where it is changed
    books::Document document;
    // Refusing a change uses a fixed title, so only the refusal to delete carries its own.
    std::string_view amend_refusal, delete_refusal, delete_refusal_title;
    std::string_view question_title, question_lead;
};

// Built on the first call and kept until the program ends, so the pointers family_of() hands out
// stay valid. A kind added to the lists above needs an entry here too, or its rows can be listed
// but neither opened nor deleted.
const std::vector<Family>& families() {
    using enum books::Document;
    static const std::vector<Family> all{
        {cash::income_item,
         {cash::loan_taken, cash::debt_collected, cash::other_income, cash::business_income, cash::advance_received},
         &s_rights::finance_income,
         "w_finance_income",
         cash_income,
         "您没有现金收入操作权限!",
         "您没有现金收入操作权限!",
         "提示",
         "提示",
         "您确定要删除单据 "},
        {cash::income_item,
         {kinds::purchase_return},
         &s_rights::ware_stock_reback,
         "w_ware_stock_reback_modify",
         purchase_return,
         "您没有库存退货操作权限!",
         "您没有库存退货操作权限!",
         "",
         "",
         "您确定要删除退货单 "},
        {cash::income_item,
         {kinds::sales},
         &s_rights::ware_sales,
         "w_ware_sales_modify",
         sales,
         "您没有商品销售操作权限!",
         "您没有商品销售操作权限!",
         "",
         "",
         "您确定要删除销售单 "},
        {cash::outlay_item,
         {cash::business_expense, cash::other_expense, cash::debt_paid, cash::loan_given, cash::advance_paid},
         &s_rights::finance_outlay,
         "w_finance_outlay",
         cash_outlay,
         "您没有现金支出操作权限!",
         "您没有现金支出操作权限!",
         "提示",
         "提示",
         "您确定要删除单据 "},
        {cash::outlay_item,
         {kinds::sales_return},
         &s_rights::ware_sales_reback,
         "w_ware_sales_reback_modify",
         sales_return,
         "您没有顾客退货操作权限!",
         "您没有商品退货操作权限!",
         "",
         "",
         "您确定要删除退货单 "},
        {cash::outlay_item,
         {kinds::purchase},
         &s_rights::ware_stock,
         "w_ware_stock_modify",
         purchase,
         "您没有采购进货操作权限!",
         "您没有采购进货操作权限!",
         "",
         "提示",
         "您确定要删除进货单 "},
    };
    return all;
}

// Both group and kind must match exactly. For the outlay group and kinds::purchase, the three
// income families are skipped, the cash outlay and sales return families do not hold the kind, and
// the last entry answers with w_ware_stock_modify. Null means no family matched, and the callers
// then do nothing.
const Family* family_of(const std::string& group, const std::string& types) {
    for (const Family& family : families()) {
        if (family.group != group) continue;
        for (std::string_view kind : family.kinds)
            if (kind == types) return &family;
    }
    return nullptr;
}

bool grants(std::string s_rights::*right) { return gstr_rights.granted(gstr_rights.*right); }

class w_report_in_out_query : public rt::Window {
  public:
    w_report_in_out_query() : Window("w_report_in_out_query") {
        set_title("收支单据查询");
        preferred_size = {1100, 620};
        dw_1.set_dataobject("dw_report_in_out_query");
        ddlb_1.allow_edit = false;
        ddlb_2.allow_edit = false;
        ddlb_1.add_item(std::string(cash::income_item));
        ddlb_1.add_item(std::string(cash::outlay_item));
        st_1.set_text("从");
        st_3.set_text("到");
        st_2.set_text("单据类型");
        st_9.set_text("单据细类");
        st_4.set_text("提示：双击单据或回车打开修改；删除单据同时删除它的全部记帐。");
        cb_1.set_text("查询");
        cb_2.set_text("修改");
        cb_3.set_text("删除");
        cb_4.set_text("打印");
        cb_5.set_text("关闭");
        on("open", [this] {
            fn::f_window_init(*this);
            dw_1.set_trans_object(SQLCA);
            start_timer(0.5);
        });
        on("timer", [this] { trade::HintLine(st_4).blink(); });
        ddlb_1.on("selectionchanged", [this] { group_chosen(); });
        ddlb_2.on("selectionchanged", [this] {
            // With no kind chosen, the filter and the heading stay as they were.
            if (ddlb_2.text().empty()) return;
            // Narrows in the grid without reading the database again; quoting makes the kind a
            // literal in the filter expression.
            dw_1.set_filter("types = " + rt::dw::quote(ddlb_2.text()));
            dw_1.filter();
            // Set before head_print(), which reads it.
            narrowed_to_ = ddlb_2.text();
            head_print();
        });
        cb_1.on("clicked", [this] { query(); });
        cb_2.on("clicked", [this] { amend(); });
        cb_3.on("clicked", [this] { remove(); });
        cb_4.on("clicked", [this] { rt::print::print_grid(dw_1); });
        cb_5.on("clicked", [this] { close(); });
        // Goes through the button's own event, so a double click meets the same checks as the
        // button.
        dw_1.on("doubleclicked", [this] { cb_2.trigger("clicked"); });
        using namespace rt;
        // The kinds above the period, so that the window fits a small screen whole.
        // The frames show nothing of their own: they stand after the stretch, in the room it leaves.
        layout(Column{Row{st_2, ddlb_1, st_9, ddlb_2, Space{}, gb_1, gb_2}, Row{st_1, uo_1, st_3, uo_2, cb_1, Space{}},
                      Grow{dw_1}, Row{Grow{st_4}, cb_2, cb_3, cb_4, cb_5}});
        tab_as_laid_out();
    }

    rt::DropDownListBox ddlb_2{*this, "ddlb_2"};
    rt::StaticText st_9{*this, "st_9"};
    rt::StaticText st_4{*this, "st_4"};
    rt::Button cb_5{*this, "cb_5"};
    rt::Button cb_4{*this, "cb_4"};
    rt::Button cb_3{*this, "cb_3"};
    rt::Button cb_2{*this, "cb_2"};
    rt::Button cb_1{*this, "cb_1"};
    rt::DropDownListBox ddlb_1{*this, "ddlb_1"};
    rt::StaticText st_2{*this, "st_2"};
    rt::DateControl uo_2{*this, "uo_2"};
    rt::StaticText st_3{*this, "st_3"};
    rt::DateControl uo_1{*this, "uo_1"};
    rt::StaticText st_1{*this, "st_1"};
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::GroupBox gb_1{*this, "gb_1"};
    rt::GroupBox gb_2{*this, "gb_2"};

  private:
    // Answers the address of one of the two constant arrays, which query() later compares to tell
    // income from outlay; null until one of the groups is chosen.
    const Kinds* group_kinds() const {
        if (ddlb_1.text() == cash::income_item) return &income_kinds;
        if (ddlb_1.text() == cash::outlay_item) return &outlay_kinds;
        return nullptr;
    }

    void group_chosen() {
        const Kinds* kinds = group_kinds();
        if (!kinds) return;
        // Emptied first, or the kinds of both groups would pile up. The grid itself keeps its rows
        // until the next query.
        ddlb_2.reset();
        for (std::string_view kind : *kinds) ddlb_2.add_item(std::string(kind));
    }

    void query() {
        rt::WaitWindow wait("正在统计,请稍候.....");
        const Kinds* kinds = group_kinds();
        // The refusal is told over the wait window, which closes after it.
        if (!kinds) {
            rt::message_box("", "请选择查询单据类型");
            return;
        }
        // From the start day's midnight to the end day's last second.
        period_ = look::date_range(uo_1, uo_2);
        // Copied from the box, so that a heading made later names the group that was retrieved
        // even if the box has changed since.
        group_ = ddlb_1.text();
        // The order matters to the grid's query: the period's arguments first, then the kinds in
        // the order of their array.
        std::vector<rt::Value> arguments = period_.arguments();
        for (std::string_view kind : *kinds) arguments.emplace_back(kind);
        // A filter left from an earlier narrowing would hide new rows: after narrowing to
        // cash::debt_paid, an income query would seem to find nothing. narrowed_to_ is cleared
        // with it, so that the heading and the filter agree.
        dw_1.set_filter("");
        dw_1.filter();
        narrowed_to_.clear();
        dw_1.retrieve(arguments);
        head_print();
        // Exactly one of the two computed fields is shown: compute_2 for income, compute_3 for
        // outlay.
        const bool income = kinds == &income_kinds;
        dw_1.modify(std::string("compute_2.visible=") + (income ? "1" : "0") +
                    " compute_3.visible=" + (income ? "0" : "1"));
    }

    // The print says what the list covers: the group, the kind it is narrowed to, and the days.
    void head_print() {
        // Before the first query the list covers nothing, so its print says nothing of it either.
        if (group_.empty()) return;
        // A group G narrowed to kind K gives "G（K）", then four spaces and the period's text;
        // without narrowing it is G, the spaces and the period.
        std::string covered = group_;
        if (!narrowed_to_.empty()) covered += "（" + narrowed_to_ + "）";
        dw_1.modify("report_subtitle.text=" + rt::dw::quote(covered + "    " + period_.text()));
    }

    // The current row's number and family, once the query right is granted; null to stop.
    const Family* current(bool& refused) {
        refused = false;
        const long row = dw_1.get_row();
        // Rows count from 1, so anything lower means there is no current row.
        if (row < 1) return nullptr;
        // Kept in the member because amend() and remove() use the number after this returns; a
        // null number becomes an empty text.
        is_bh = dw_1.get_item_string(row, "bh").value_or("");
        const std::string group = ddlb_1.text();
        if (group != cash::income_item && group != cash::outlay_item) return nullptr;
        if (!grants(&s_rights::finance_query)) {
            rt::message_box("提示", "您没有收支单据查询权限!");
            refused = true;
            return nullptr;
        }
        return family_of(group, dw_1.get_item_string(row, "types").value_or(""));
    }

    // Three rights must hold, asked in this order: finance_query in current(), doc_modify, then
    // the family's own. The first one missing ends the attempt with its message. The document
    // number goes to the opened window as its parameter.
    void amend() {
        bool refused = false;
        const Family* family = current(refused);
        if (!family) return;
        if (!grants(&s_rights::doc_modify)) {
            rt::message_box("提示", "您没有单据修改操作权限!");
            return;
        }
        if (!grants(family->right)) {
            rt::message_box("提示", std::string(family->amend_refusal));
            return;
        }
        rt::open(family->window, is_bh);
    }

    // The document goes with everything it posted, as one; the list loses its row at once.
    void remove() {
        bool refused = false;
        const Family* family = current(refused);
        if (!family) return;
        // Asked before the question, so that nobody confirms a deletion that would then be
        // refused.
        if (!grants(family->right)) {
            rt::message_box(std::string(family->delete_refusal_title), std::string(family->delete_refusal));
            return;
        }
        const std::string question = std::string(family->question_lead) + is_bh + " ？";
        // The second button, no, is the default, and any answer but 1 leaves the document alone.
        if (rt::message_box(std::string(family->question_title), question, rt::Icon::exclamation, rt::Buttons::yes_no,
                            2) != 1)
            return;
        // Read here because current() hands back the family and the number but not the row.
        const long row = dw_1.get_row();
        try {
            rt::sql::UnitOfWork work(SQLCA);
            // If this or the commit throws, the handler tells the reason and returns before the
            // grid is touched, so the row stays listed.
            books::remove_document(SQLCA, family->document, is_bh);
            work.commit();
        } catch (const std::exception& failure) {
            rt::message_box("错误信息", std::string("删除失败!\r") + failure.what(), rt::Icon::stop);
            return;
        }
        dw_1.delete_row(row);
        // The document is already gone from the books; clearing the grid's change marks keeps the
        // removed row from counting as a deletion still to be saved.
        dw_1.reset_update();
    }

    // The number of the document current() last looked at, valid for a caller only once current()
    // has returned a family.
    std::string is_bh;
    // What the list holds: the group and days it was retrieved for, the kind it is narrowed to ("" for all).
    look::DateRange period_;
    std::string group_, narrowed_to_;
};

}  // namespace

// The factory makes a new window on each call, so no period, group or narrowing carries over from
// an earlier one.
void offer_in_out_query(rt::Registry& registry) {
    registry.add_window("w_report_in_out_query", [] { return std::make_unique<w_report_in_out_query>(); });
}
