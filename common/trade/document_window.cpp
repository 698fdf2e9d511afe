#include "common/trade/document_window.h"

#include "common/functions.h"
#include "common/globals.h"
#include "common/trade/line_events.h"
#include "common/trade/partner_box.h"

namespace trade {

DocumentWindow::DocumentWindow(TradeDocument lines, std::string_view hint_name, bool tip_price,
                               std::string_view number_name)
    : Window(std::string(lines.window)),
      st_4(*this, std::string(number_name)),
      line_d_(std::move(lines)),
      hint_text_(*this, std::string(hint_name)),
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
    st_9.set_text(std::string(line_d_.texts.title));
    st_10.set_text("0");
    st_10.set_visible(false);
}

DocumentWindow::~DocumentWindow() = default;

void DocumentWindow::fill_handlers() {
    fill_box(ddlb_2, "dw_emp", "empname");
    ddlb_2.set_text(gstr_user.empname);
}

}  // namespace trade
