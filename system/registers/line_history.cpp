/*
 * Turns a LineHistory description into a working window: the constructor takes the title, grid and
 * optional picture from it, the open event fills the goods box and shows or hides the cost
 * columns, and the query button retrieves in one of two ways according to exact_name. The
 * description is held by reference throughout, so it must outlive both the registration and the
 * windows made from it.
 */
#include "system/registers/line_history.h"

#include <memory>

#include "common/functions.h"
#include "common/globals.h"
#include "common/trade/partner_box.h"
#include "common/windows/date_range.h"
#include "common/windows/named_controls.h"
#include "runtime/datawindow/expression.h"
#include "runtime/objects/registry.h"
#include "runtime/services/grid_print.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/window.h"

namespace {

class LineHistoryWindow : public rt::Window {
  public:
    // The initialisers read the parameter d, not d_: members are built in declaration order and d_
    // comes last, so it is not yet bound when p_1 is made.
    explicit LineHistoryWindow(const LineHistory& d)
        : Window(std::string(d.window)), p_1(d.picture ? &add<rt::Picture>("p_1") : nullptr), d_(d) {
        set_title(std::string(d_.title));
        preferred_size = {1150, 620};
        dw_1.set_dataobject(d_.grid);
        st_1.set_text("商品名称");
        st_2.set_text("从");
        st_3.set_text("到");
        cb_4.set_text("查询");
        cb_2.set_text("打印");
        cb_5.set_text("关闭");
        on("open", [this] {
            fn::f_window_init(*this);
            ddlb_1.set_focus();
            trade::fill_box(ddlb_1, "dw_ware_stock_spmc", "spmc");
            dw_1.set_trans_object(SQLCA);
            const bool hide = gstr_rights.hide_cost == "Y";
            // Visibility is set both ways, and a description that names no columns changes
            // nothing.
            for (std::string_view column : d_.hidden_by_hide_cost)
                dw_1.modify(std::string(column) + ".visible=" + (hide ? "0" : "1"));
        });
        cb_4.on("clicked", [this] { query(); });
        cb_2.on("clicked", [this] { rt::print::print_grid(dw_1); });
        cb_5.on("clicked", [this] { close(); });
        using namespace rt;
        // Built as a list first so that place_frames() can work on it before the layout; it is
        // moved away below and must not be used after that.
        std::vector<LayoutNode> head{st_1, ddlb_1, st_2, uo_1, st_3, uo_2, cb_4, Space{}};
        named::place_frames(*this, head);
        layout(Column{LayoutNode(LayoutNode::Kind::row, std::move(head)), Grow{dw_1}, Row{Space{}, cb_2, cb_5}});
        tab_as_laid_out();
    }

    rt::Button cb_5{*this, "cb_5"};
    rt::Button cb_2{*this, "cb_2"};
    rt::Button cb_4{*this, "cb_4"};
    rt::DateControl uo_2{*this, "uo_2"};
    rt::StaticText st_3{*this, "st_3"};
    rt::DateControl uo_1{*this, "uo_1"};
    rt::StaticText st_2{*this, "st_2"};
    rt::StaticText st_1{*this, "st_1"};
    rt::DropDownListBox ddlb_1{*this, "ddlb_1"};
    // Null when the description asks for no picture, so test it before use.
    rt::Picture* const p_1;  // made in its place, between the goods box and the grid
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::GroupBox gb_1{*this, "gb_1"};
    rt::GroupBox gb_2{*this, "gb_2"};

  private:
    void query() {
        const look::DateRange range = look::date_range(uo_1, uo_2);
        const rt::Value start(range.start), end(range.end);
        dw_1.reset();
        // This grid takes the range alone, so all goods of the period are fetched and the name is
        // then matched exactly by a filter.
        if (d_.exact_name) {
            dw_1.retrieve({start, end});
            dw_1.set_filter("spmc = " + rt::dw::quote(ddlb_1.text()));
            dw_1.filter();
            return;
        }
        // The order is fixed by the grid: kind, start, end, name pattern, 0. Typing "AB" sends
        // "%AB%", and an empty box sends "%%", which does not narrow by name.
        dw_1.retrieve({rt::Value(d_.kind), start, end, rt::Value("%" + ddlb_1.text() + "%"), rt::Value(0)});
    }

    const LineHistory& d_;
};

}  // namespace

// The factory captures the description by reference, so passing a temporary would leave it
// dangling.
void offer_line_history(rt::Registry& registry, const LineHistory& history) {
    registry.add_window(std::string(history.window),
                        [&history] { return std::make_unique<LineHistoryWindow>(history); });
}
