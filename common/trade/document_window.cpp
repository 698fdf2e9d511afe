#include "common/trade/document_window.h"

#include <array>

#include "common/functions.h"
#include "common/globals.h"
#include "common/trade/line_events.h"
#include "common/trade/partner_box.h"
#include "common/windows/named_controls.h"

namespace trade {
namespace {

// The road Tab takes in every document window, apart from the order its controls are made in:
// the header as it reads (partner, date, handler, operator, remark), the buttons left of the
// lines (add, delete, and the partner's details or the bill of materials), the lines, the amount
// paid, then the buttons on their right (save, close), so that the row reads as it stands and
// ends at close. A window goes by those of them it has.
constexpr std::array tab_road_names{"ddlb_1", "uo_1", "ddlb_2", "ddlb_3", "sle_2", "cb_1",
                                    "cb_2",   "cb_5", "dw_1",   "sle_1",  "cb_3",  "cb_4"};

}  // namespace

DocumentWindow::DocumentWindow(TradeDocument lines, std::string_view hint_name, bool tip_price,
                               std::string_view number_name)
    : Window(std::string(lines.window)),
      line_d_(std::move(lines)),
      hint_text_(made<rt::StaticText>(hint_name)),
      number_label_(made_if<rt::StaticText>(number_name)),
      tip_(dw_1, tip_price) {
    set_title(std::string(line_d_.texts.title));
    preferred_size = {1180, 640};
    on("open", [this] {
        fn::f_window_init(*this);
        if (line_d_.stock_tip) tip_.set_up();
        open();
    });
    on("closequery", [this] { return closequery(); });
    on("timer", [this] { hint_.blink(); });
    on("printa4", [this] { print(); });
    cb_1.on("clicked", [this] { add_line(); });
    cb_2.on("clicked", [this] { lines_.delete_line(); });
    cb_3.on("clicked", [this] { save(); });
    cb_4.on("clicked", [this] { close(); });
    wire_line_events(
        dw_1, lines_, line_d_.stock_tip ? &tip_ : nullptr, hint_, line_d_.column_hints, [this] { line_changed(); },
        [this] { line_entered(); });
    cb_1.set_text("增加");
    cb_2.set_text("删除");
    cb_3.set_text("保存");
    cb_4.set_text("关闭");
    // A grid that the window holds beside its lines is the print's, never shown.
    if (auto* print = made_if<rt::DataWindow>("dw_2")) print->set_visible(false);
}

DocumentWindow::~DocumentWindow() = default;

// Every control of the description, in its order, and the heading with the title.
bool DocumentWindow::make_controls() {
    for (std::string_view name : line_d_.controls) named::make(*this, name);
    if (rt::Control* heading = find(line_d_.heading)) heading->set_text(std::string(line_d_.texts.title));
    std::vector<rt::Control*> road;
    for (std::string_view name : tab_road_names)
        if (rt::Control* control = find(name)) road.push_back(control);
    tab_road(std::move(road));
    return true;
}

rt::LayoutNode DocumentWindow::heading_row() const {
    std::vector<rt::LayoutNode> row{rt::Grow{made<rt::GroupBox>(line_d_.heading)}};
    for (std::string_view frame : {"gb_1", "gb_2"})
        if (auto* other = made_if<rt::GroupBox>(frame); other && frame != line_d_.heading) row.emplace_back(*other);
    if (auto* picture = made_if<rt::Picture>("p_1")) row.emplace_back(*picture);
    if (number_label_) row.emplace_back(*number_label_);
    return {rt::LayoutNode::Kind::row, std::move(row)};
}

void DocumentWindow::fill_handlers(rt::DropDownListBox& box) {
    fill_box(box, "dw_emp", "empname");
    box.set_text(gstr_user.empname);
}

}  // namespace trade
