#include "extradocs/quotations/offer_window.h"

#include "common/functions.h"
#include "common/globals.h"
#include "common/trade/line_events.h"
#include "runtime/objects/registry.h"
#include "runtime/windows/application.h"
#include "runtime/windows/layout.h"
#include "runtime/windows/message_box.h"

namespace offers {

OfferWindow::OfferWindow(const OfferDocument& document)
    : Window(std::string(document.lines.window)), o_(document), d_(document.lines) {
    set_title(std::string(d_.texts.title));
    preferred_size = {1180, 640};
    on("open", [this] { open(); });
    on("closequery", [this] { return closequery(); });
    on("timer", [this] { hint_.blink(); });
    on("printa4", [this] { print(); });
    cb_1.on("clicked", [this] { add_line(); });
    cb_2.on("clicked", [this] { lines_.delete_line(); });
    cb_3.on("clicked", [this] { save(); });
    cb_4.on("clicked", [this] { close(); });
    for (const char* event : {"getfocus", "selectionchanged"})
        ddlb_1.on(event, [this] { hint_.show(d_.texts.general_hint); });
    ddlb_1.on("modified", [this] {
        partner_.confirmed();
        hint_.show(d_.texts.general_hint);
    });
    wire_line_events(
        dw_1, lines_, tip_, hint_, d_.column_hints, [this] { lines_.apply_rule(partner_.text()); },
        [this] { lines_.enter(partner_.text()); });
    arrange();
}

OfferWindow::~OfferWindow() = default;

void OfferWindow::arrange() {
    cb_1.set_text("增加");
    cb_2.set_text("删除");
    cb_3.set_text("保存");
    cb_4.set_text("关闭");
    st_9.set_text(std::string(d_.texts.title));
    dw_2.set_visible(false);
    // An offer is priced line by line; the window shows no total of its own.
    st_10.set_visible(false);
    dw_1.set_dataobject(d_.grid);
    using namespace rt;
    layout(Column{
        Row{st_9, Space{}, st_4},
        Row{Form{{std::string(d_.texts.partner_caption), ddlb_1}, {"日期", uo_1}}, Form{{"经办人", ddlb_2}},
            Grow{Form{{"备注", sle_2}}}},
        Grow{dw_1},
        Row{cb_1, cb_2, Space{}, cb_3, cb_4},
        st_1,
    });
}

void OfferWindow::open() {
    fn::f_window_init(*this);
    tip_.set_up();
    if (d_.amendment)
        number_.show(parameter());
    else if (!number_.draw()) {
        close();
        return;
    }
    dw_1.set_trans_object(SQLCA);
    for (const char* column : {"spmc", "ggdw", "splb"}) {
        auto& list = dw_1.get_child(column);
        list.set_trans_object(SQLCA);
        list.retrieve();
    }
    const bool hide = gstr_rights.hide_cost == "Y";
    for (std::string_view column : d_.hidden_by_hide_cost)
        dw_1.modify(std::string(column) + ".visible=" + (hide ? "0" : "1"));
    trade::fill_box(ddlb_2, "dw_emp", "empname");
    ddlb_2.set_text(gstr_user.empname);
    partner_.fill();
    if (d_.amendment) load(number_.text());
    ddlb_1.set_focus();
    start_timer(0.5);
}

// The saved document's header and lines.
void OfferWindow::load(const std::string& number) {
    dw_1.retrieve({rt::Value(number)});
    lines_.recompute();
    dw_1.reset_update();
    auto head = SQLCA.select_one(
        "select rq, khmc, ywy, demo from " + std::string(d_.books.head_table) + " where bh = ?1", {rt::Value(number)});
    if (!head) return;
    const auto& h = *head;
    if (auto rq = h[0].as_datetime()) uo_1.set_date(rq->date());
    ddlb_1.set_text(h[1].display());
    if (o_.stored_handler) ddlb_2.set_text(h[2].display());
    sle_2.set_text(h[3].display());
}

// The cell being typed counts, and the window stays open unless the save stored the document.
long OfferWindow::closequery() {
    return lines_.closing("您所修改的信息尚未保存数据，是否保存?", [this] { return save(); });
}

void OfferWindow::add_line() {
    if (lines_.add_line_for(partner_.chosen())) hint_.show(d_.texts.general_hint);
}

void offer_window(rt::Registry& registry, const OfferDocument& document) {
    registry.add_window(std::string(document.lines.window),
                        [&document] { return std::make_unique<OfferWindow>(document); });
}

}  // namespace offers
