#include "extradocs/repair_orders/repair_history.h"

#include "common/functions.h"
#include "extradocs/repair_orders/repair_order.h"
#include "runtime/datawindow/expression.h"
#include "runtime/objects/registry.h"
#include "runtime/services/grid_print.h"
#include "runtime/values/clock.h"
#include "runtime/windows/application.h"
#include "runtime/windows/layout.h"

namespace repairs {
namespace {

rt::Date date_of(rt::DateControl& control) {
    return rt::Date::parse(fn::f_getdate(control)).value_or(rt::clock::today());
}

}  // namespace

w_repair_title_h::w_repair_title_h() : Window("w_repair_title_h") {
    set_title("维修历史");
    preferred_size = {1200, 680};
    st_1.set_text("收机日期从");
    st_3.set_text("到");
    cb_3.set_text("统  计");
    cb_1.set_text("打  印");
    cb_2.set_text("关  闭");
    st_2.set_text("提示：选好收机日期的范围后单击“统计”；单击维修单查看其材料和工时。");
    using namespace rt;
    // The frames show nothing of their own: they stand after the stretch, in the room it leaves.
    layout(Column{Row{st_1, uo_1, st_3, uo_2, cb_3, Space{}, gb_1, gb_2, gb_3, gb_4, cb_1, cb_2}, Grow{dw_1},
                  Row{Grow{dw_2}, Grow{dw_3}}, st_2});
    tab_as_laid_out();

    on("open", [this] { open(); });
    on("timer", [this] { hint_.blink(); });
    on("printa4", [this] { rt::print::print_grid(dw_1); });
    cb_3.on("clicked", [this] { count(); });
    cb_2.on("clicked", [this] { close(); });
    cb_1.on("clicked", [this] { rt::print::print_grid(dw_1); });
    dw_1.on("clicked", [this] { lines_.show_clicked(); });
}

void w_repair_title_h::open() {
    fn::f_window_init(*this);
    lines_.bind();
    dw_1.retrieve({rt::Value(std::string(collected))});
    lines_.show_current();
    start_timer(0.5);
}

// The orders taken in from the first day to the last, both whole; the lines follow the order
// left in hand, or stay as they were when none is.
void w_repair_title_h::count() {
    rt::WaitWindow wait("正在统计,请稍候.....");
    const rt::Date begin = date_of(uo_1);
    const rt::Date last = date_of(uo_2);
    dw_1.retrieve({rt::Value(std::string(collected))});
    dw_1.set_filter("string(rq_in, 'yyyy-mm-dd') >= " + rt::dw::quote(begin.text()) +
                    " and string(rq_in, 'yyyy-mm-dd') <= " + rt::dw::quote(last.text()));
    dw_1.filter();
    lines_.show_current();
}

}  // namespace repairs
