#include "extradocs/quotations/offer_window.h"

#include "common/functions.h"
#include "common/globals.h"
#include "runtime/objects/registry.h"
#include "runtime/windows/application.h"
#include "runtime/windows/layout.h"
#include "runtime/windows/message_box.h"

namespace offers {

OfferWindow::OfferWindow(const OfferDocument& document)
    : DocumentWindow(document.lines, "st_1", document.tip_price), o_(document), d_(document.lines) {
    for (const char* event : {"getfocus", "selectionchanged"})
        ddlb_1.on(event, [this] { hint_.show(d_.texts.general_hint); });
    ddlb_1.on("modified", [this] {
        partner_.confirmed();
        hint_.show(d_.texts.general_hint);
    });
    arrange();
}

OfferWindow::~OfferWindow() = default;

// An offer is priced line by line; the window shows no total of its own.
void OfferWindow::arrange() {
    dw_1.set_dataobject(d_.grid);
    auto caption = [this](std::string_view name) -> rt::StaticText& { return made<rt::StaticText>(name); };
    caption("st_3").set_text(std::string(d_.texts.partner_caption));
    caption("st_9").set_text("日期");
    caption("st_8").set_text("经办人");
    caption("st_7").set_text("备注");
    using namespace rt;
    layout(Column{
        heading_row(),
        Row{Form{{caption("st_3"), ddlb_1}, {caption("st_9"), uo_1}}, Form{{caption("st_8"), ddlb_2}},
            Grow{Form{{caption("st_7"), sle_2}}}},
        Grow{dw_1},
        Row{cb_1, cb_2, Space{}, cb_3, cb_4},
        hint_text_,
    });
}

void OfferWindow::open() {
    if (d_.amendment)
        number_.show(parameter());
    else if (!number_.draw()) {
        close();
        return;
    }
    lines_.open({"spmc", "ggdw", "splb"});
    fill_handlers(ddlb_2);
    partner_.fill();
    if (d_.amendment) load(number_.text());
    ddlb_1.set_focus();
    start_timer(0.5);
}

// The saved document's header, and its lines as they were stored: their amounts are valued again
// by a change of a price, quantity or amount, or by the save, whose line check refuses a line
// stored without its amount.
void OfferWindow::load(const std::string& number) {
    read_.take(number);
    dw_1.retrieve({rt::Value(number)});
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
