/*
 * Runs one register window from its description: it lists documents by date, shows the lines of
 * one, and opens it for change or deletes it. The constructor ties the buttons and grids to query,
 * show_lines, amend and remove, and open binds both grids to SQLCA before they retrieve. query
 * fills and filters dw_1; the other three take a row of that list and the number in its d_.number
 * column. granted guards amend and remove, and flags in the description set the order of tests and
 * what is shown after a deletion.
 */
#include "common/registers/register_window.h"

#include <memory>

#include "common/functions.h"
#include "common/globals.h"
#include "common/trade/hint_line.h"
#include "common/trade/partner_box.h"
#include "common/windows/date_range.h"
#include "common/windows/named_controls.h"
#include "runtime/datawindow/expression.h"
#include "runtime/objects/registry.h"
#include "runtime/services/grid_print.h"
#include "runtime/sql/transaction.h"
#include "runtime/windows/application.h"
#include "runtime/windows/message_box.h"

namespace registers {
namespace {

// Whether anything of the document is still stored under its number: another workstation may
// have deleted it since the list was read.
bool still_stored(books::Document document, const std::string& bh) {
    // A document can have rows in several places, and one row in any of them is enough.
    for (const books::Stored& place : books::stored_under(document)) {
        const books::Removal read = books::rows_under("select 1 from " + std::string(place.table), place, bh);
        if (SQLCA.select_one(read.statement + " limit 1",
                             std::vector<rt::Value>(read.values.begin(), read.values.end())))
            return true;
    }
    return false;
}

}  // namespace

// The controls exist before this body runs, because made_ calls make_controls ahead of the
// references that look them up. d_ only refers to the description, which must outlive the window.
RegisterWindow::RegisterWindow(const Register& description) : Window(std::string(description.window)), d_(description) {
    set_title(std::string(d_.title));
    preferred_size = {1150, 660};
    if (partner_label) partner_label->set_text("单位名称");
    dw_1.set_dataobject(d_.list);
    lines_grid.set_dataobject(d_.lines);
    from_label.set_text("从");
    to_label.set_text("到");
    query_button.set_text("查询");
    change_button.set_text("修改");
    remove_button.set_text("删除");
    close_button.set_text("关闭");
    on("open", [this] { open(); });
    query_button.on("clicked", [this] { query(); });
    change_button.on("clicked", [this] { amend(); });
    remove_button.on("clicked", [this] { remove(); });
    close_button.on("clicked", [this] { close(); });
    if (d_.lines_follow_current_row)
        dw_1.on("rowfocuschanged", [this] {
            if (dw_1.get_row() > 0) show_lines(dw_1.get_row());
        });
    else
        dw_1.on("clicked", [this] {
            if (dw_1.get_clicked_row() > 0) show_lines(dw_1.get_clicked_row());
        });
    // Going through the button's event puts a double click on the same path as the button, with
    // all the tests in amend.
    dw_1.on("doubleclicked", [this] { change_button.trigger("clicked"); });
    using namespace rt;
    std::vector<LayoutNode> head{from_label, uo_1, to_label, uo_2};
    if (partner_label) head.emplace_back(*partner_label);
    if (ddlb_1) head.emplace_back(*ddlb_1);
    head.insert(head.end(), {query_button, Space{}});
    named::place_frames(*this, head);
    std::vector<LayoutNode> foot;
    if (hint_line) {
        hint_line->set_text("提示：单击单据查看明细，双击或回车打开修改。");
        on("timer", [this] { trade::HintLine(*hint_line).blink(); });
        foot.emplace_back(Grow{*hint_line});
    } else {
        foot.emplace_back(Space{});
    }
    foot.insert(foot.end(), {change_button, remove_button});
    if (print_button) {
        print_button->set_text("打印");
        print_button->on("clicked", [this] { rt::print::print_grid(dw_1); });
        foot.emplace_back(*print_button);
    }
    foot.emplace_back(close_button);
    layout(Column{LayoutNode(LayoutNode::Kind::row, std::move(head)), Grow{dw_1}, Grow{lines_grid},
                  LayoutNode(LayoutNode::Kind::row, std::move(foot))});
    tab_as_laid_out();
}

// Every control of the description, in its order, of the kind its name's start tells.
bool RegisterWindow::make_controls() {
    for (std::string_view name : d_.controls) named::make(*this, name);
    return true;
}

void RegisterWindow::open() {
    fn::f_window_init(*this);
    dw_1.set_trans_object(SQLCA);
    lines_grid.set_trans_object(SQLCA);
    // Read once at opening, so a later change of hide_cost shows only in a window opened
    // afterwards. Each listed column is set either way, to 0 or 1.
    const bool hide = gstr_rights.hide_cost == "Y";
    for (std::string_view column : d_.hidden_by_hide_cost)
        lines_grid.modify(std::string(column) + ".visible=" + (hide ? "0" : "1"));
    for (std::string_view column : d_.list_hidden_by_hide_cost)
        dw_1.modify(std::string(column) + ".visible=" + (hide ? "0" : "1"));
    if (ddlb_1) trade::fill_box(*ddlb_1, "dw_clientml_flag", "khmc", {rt::Value(d_.partner_kind)});
    if (!d_.focus.empty())
        if (rt::Control* control = find(d_.focus)) control->set_focus();
    if (hint_line) start_timer(0.5);
}

// The documents from the start day to the end day, both whole; the partner's text is a literal in the filter, whatever
// it holds.
void RegisterWindow::query() {
    dw_1.reset();
    dw_1.retrieve(look::date_range(uo_1, uo_2).arguments());
    // The dates limit what is retrieved; kind and partner then filter the rows fetched. An empty
    // partner box adds no condition, so the documents of every partner stay.
    std::string filter = "types = " + rt::dw::quote(d_.kind);
    if (ddlb_1 && !ddlb_1->text().empty()) filter += " and khmc = " + rt::dw::quote(ddlb_1->text());
    dw_1.set_filter(filter);
    dw_1.filter();
    if (dw_1.get_row() > 0)
        show_lines(dw_1.get_row());
    else if (!d_.right_first_on_delete)
        lines_grid.reset();
}

void RegisterWindow::show_lines(long row) { lines_grid.retrieve({rt::Value(dw_1.get_item_string(row, d_.number))}); }

bool RegisterWindow::granted(std::string_view refusal) const {
    if (d_.needs_doc_modify && !gstr_rights.granted(gstr_rights.doc_modify)) {
        rt::message_box("", "您没有单据修改操作权限!");
        return false;
    }
    // d_.right is null by default and is dereferenced here, so a description has to set it. The
    // refusal passed in is shown only when this right is missing; doc_modify has its own message.
    if (!gstr_rights.granted(gstr_rights.*d_.right)) {
        rt::message_box("", std::string(refusal), d_.refusal_icon);
        return false;
    }
    return true;
}

void RegisterWindow::amend() {
    const long row = dw_1.get_row();
    if (row < 1) return;
    const std::string bh = dw_1.get_item_string(row, d_.number).value_or("");
    // A row whose types is null or of another kind is passed over without a message.
    if (dw_1.get_item_string(row, "types") != std::optional<std::string>(d_.kind)) return;
    if (!granted(d_.change_refusal.empty() ? d_.refusal : d_.change_refusal)) return;
    if (d_.change_only_stored && !still_stored(d_.document, bh)) return;
    rt::open(d_.amendment, bh);
}

void RegisterWindow::remove() {
    // granted shows a message when it refuses, so the two opposite tests of right_first make it
    // run only once. With the right first, an operator lacking it is told so even on an empty
    // list; otherwise an empty list ends the deletion silently.
    const bool right_first = d_.right_first_on_delete || d_.deletion_by_right_alone;
    if (right_first && !granted(d_.refusal)) return;
    const long row = dw_1.get_row();
    if (row < 1) return;
    const std::string bh = dw_1.get_item_string(row, d_.number).value_or("");
    if (!right_first && !granted(d_.refusal)) return;
    if (rt::message_box("", std::string(d_.question_lead) + bh + " ？", rt::Icon::exclamation, rt::Buttons::yes_no,
                        2) != 1)
        return;
    // The deletion and its commit share one try, so a failure in either shows the message and
    // returns with the list as it was.
    try {
        rt::sql::UnitOfWork work(SQLCA);
        books::remove_document(SQLCA, d_.document, bh);
        work.commit();
    } catch (const std::exception& failure) {
        rt::message_box("错误信息", std::string("删除失败!\r") + failure.what(), rt::Icon::stop);
        return;
    }
    if (!d_.deleted_notice.empty()) rt::message_box("", std::string(d_.deleted_notice));
    if (!d_.right_first_on_delete) return query();
    // The document has already gone from the books, so its row is only taken out of the grid, and
    // reset_update clears the pending change. Deleting row 3 of 5 leaves four rows and shows the
    // lines of row 1.
    dw_1.delete_row(row);
    dw_1.reset_update();
    if (dw_1.row_count() > 0)
        show_lines(1);
    else
        lines_grid.reset();
}

void offer_register(rt::Registry& registry, const Register& description) {
    // The stored maker keeps a reference, so the description must live as long as the registry may
    // open the window.
    registry.add_window(std::string(description.window),
                        [&description] { return std::make_unique<RegisterWindow>(description); });
}

}  // namespace registers
