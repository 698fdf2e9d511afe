#include "common/trade/trade_window.h"

#include "common/functions.h"
#include "common/globals.h"
#include "runtime/objects/registry.h"
#include "runtime/values/clock.h"
#include "runtime/windows/application.h"
#include "runtime/windows/keys.h"
#include "runtime/windows/layout.h"
#include "runtime/windows/message_box.h"

namespace trade {

TradeWindow::TradeWindow(const TradeDocument& document) : DocumentWindow(document, "st_2"), d_(document) {
    if (cb_5) {
        cb_5->set_text("客户资料");
        cb_5->on("clicked", [this] { query_partner(); });
    }
    on("key", [this](const rt::EventArgs& e) { key(e.key); });
    on("ue_saveas", [this] { announce(); });
    sle_1.on("getfocus", [this] { paid_entered(); });
    ddlb_1.on("selectionchanged", [this] { hint_.show(d_.texts.general_hint); });
    ddlb_1.on("getfocus", [this] {
        const auto& t = d_.texts;
        hint_.show(t.partner_focus_hint.empty() ? t.general_hint : t.partner_focus_hint);
    });
    ddlb_1.on("modified", [this] {
        partner_.confirmed();
        hint_.show(d_.texts.general_hint);
    });
    if (d_.tab_adds_line_anywhere) dw_1.raise_key_on_every_key();
    dw_1.on("ue_key", [this] {
        if (!rt::key_down(rt::Key::tab) && !rt::key_down(rt::Key::back_tab)) return 0;
        cb_1.trigger("clicked");
        return 1;
    });
    arrange();
}

TradeWindow::~TradeWindow() = default;

void TradeWindow::arrange() {
    sle_1.set_text("0");
    sle_1.select_on_entry = true;
    st_10.set_text(total_text(rt::Num(0), d_.sign));
    auto caption = [this](std::string_view name) -> rt::StaticText& { return made<rt::StaticText>(name); };
    caption("st_3").set_text(std::string(d_.texts.partner_caption));
    caption("st_1").set_text("日期");
    caption("st_5").set_text("经办人");
    caption("st_6").set_text("操作员");
    caption("st_7").set_text("备注");
    caption("st_8").set_text(std::string(d_.texts.paid_caption));
    caption("st_9").set_text("金额合计");
    using namespace rt;
    const Form total{{caption("st_9"), st_10}};
    const Row buttons =
        cb_5 ? Row{cb_1, cb_2, Space{}, total, *cb_5, cb_3, cb_4} : Row{cb_1, cb_2, Space{}, total, cb_3, cb_4};
    // The amount paid stands under the remark, where it has room at any width of the window.
    layout(Column{
        heading_row(),
        Row{Form{{caption("st_3"), ddlb_1}, {caption("st_1"), uo_1}},
            Form{{caption("st_5"), ddlb_2}, {caption("st_6"), ddlb_3}},
            Grow{Form{{caption("st_7"), sle_2}, {caption("st_8"), sle_1}}}},
        Grow{dw_1},
        buttons,
        hint_text_,
    });
}

void TradeWindow::open() {
    if (d_.amendment)
        number_.show(parameter());
    else if (!number_.draw()) {
        close();
        return;
    }
    dw_1.set_dataobject(d_.grid);
    lines_.open({"spmc", "ggdw", "mdmc", "splb"});
    fill_box(ddlb_2, "dw_emp", "empname");
    if (d_.operator_list) fill_box(ddlb_3, "dw_emp", "empname");
    ddlb_2.set_text(gstr_user.empname);
    // An amendment records who changed the document.
    ddlb_3.set_text(gstr_user.empname);
    partner_.fill();
    if (d_.amendment) load(number_.text());
    ddlb_1.set_focus();
    start_timer(0.5);
}

// The saved document's header and lines, as the save stored them.
void TradeWindow::load(const std::string& number) {
    read_.take(number);
    dw_1.retrieve({rt::Value(number)});
    auto head = SQLCA.select_one("select rq, khmc, account_rec, ready_money, ywy, demo from " +
                                     std::string(d_.books.head_table) + " where bh = ?1",
                                 {rt::Value(number)});
    if (!head) return;
    const auto& h = *head;
    if (auto rq = h[0].as_datetime()) uo_1.set_date(rq->date());
    ddlb_1.set_text(h[1].display());
    st_10.set_text(total_text(h[2].as_num(), d_.sign));
    sle_1.set_text(total_text(h[3].as_num(), d_.sign));
    ddlb_2.set_text(h[4].display());
    sle_2.set_text(h[5].display());
}

// The cell being typed counts, and the window stays open unless the save stored the document.
long TradeWindow::closequery() {
    return lines_.closing("正在编辑的单据尚未保存，是否保存?", [this] { return save(); });
}

void TradeWindow::add_line() {
    if (lines_.add_line_for(partner_.chosen())) hint_.show(d_.texts.general_hint);
}

void TradeWindow::paid_entered() {
    dw_1.accept_text();
    lines_.recompute();
    // Entering the box clears it: the amount is typed anew each time.
    sle_1.set_text("0");
    hint_.show(d_.texts.paid_hint);
}

// Tab in the lines stays in the lines (out of the last cell it adds one); Escape or Page Down
// leaves them for the amount paid, so that a whole document is entered from the keyboard.
void TradeWindow::key(rt::Key key) {
    if ((key == rt::Key::escape || key == rt::Key::page_down) && focused() == &dw_1 && dw_1.accept_text() == 1)
        sle_1.set_focus();
}

void TradeWindow::query_partner() {
    if (!partner_.chosen()) {
        rt::message_box("", std::string(d_.texts.no_partner_query), rt::Icon::exclamation);
        return;
    }
    gstr_parm.parm9 = rt::Value(ddlb_1.text());
    rt::open("w_client_query", std::string(d_.window));
}

void offer_window(rt::Registry& registry, const TradeDocument& document) {
    registry.add_window(std::string(document.window), [&document] { return std::make_unique<TradeWindow>(document); });
}

}  // namespace trade
