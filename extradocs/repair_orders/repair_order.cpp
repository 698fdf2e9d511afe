// The repair order window: its controls, its three modes and its opening and closing.
#include "extradocs/repair_orders/repair_order.h"

#include "common/functions.h"
#include "common/globals.h"
#include "common/vocabulary.h"
#include "runtime/values/clock.h"
#include "runtime/windows/application.h"
#include "runtime/windows/layout.h"
#include "runtime/windows/message_box.h"

namespace repairs {
namespace {

// Any text left in `parm1` by the browser's collect marks the collection; its wording is not read.
bool collecting() {
    const auto text = gstr_parm.parm1.as_text();
    return text && !text->empty();
}

void fill_list(rt::DataWindow& grid, std::string_view column) {
    auto& list = grid.get_child(column);
    list.set_trans_object(SQLCA);
    list.retrieve();
}

}  // namespace

w_repair_temp::w_repair_temp() : Window("w_repair_temp", rt::WindowType::response) {
    set_title("维修单");
    preferred_size = {1000, 680};
    cb_2.set_text("增加材料");
    cb_3.set_text("删除材料");
    cb_4.set_text("增加工时");
    cb_5.set_text("删除工时");
    cb_6.set_text("保  存");
    cb_7.set_text("关  闭");
    st_9.set_text("提示：机器名称输入关键字后回车可以查询；材料和工时回车或单击后重算合计，保存时再算一次。");
    // The header is a form, and a view draws a form from the definition it finds when it is made.
    dw_1.set_dataobject("d_repair_head");
    dw_2.set_dataobject("d_repair_parts");
    dw_3.set_dataobject("d_repair_labour");
    // The layout heads the parts and the labour: the order has no captions of its own for them.
    using namespace rt;
    // The frames show nothing of their own: they stand after the buttons' stretch, in the room it
    // leaves.
    layout(Column{Row{st_4, Space{}, Form{{"日期", uo_1}}}, dw_1,
                  Grow{Row{Grow{Column{Form{{"维修材料", Row{Space{}, cb_2, cb_3}}}, Grow{dw_2}}},
                           Grow{Column{Form{{"维修工时", Row{Space{}, cb_4, cb_5}}}, Grow{dw_3}}}}},
                  Row{st_9, Space{}, gb_1, gb_2, gb_3, cb_6, cb_7}});
    tab_road({&dw_1, &cb_2, &cb_3, &dw_2, &cb_4, &cb_5, &dw_3, &cb_6, &cb_7, &uo_1});

    on("open", [this] { open(); });
    on("closequery", [this] {
        closing();
        return 0;
    });
    cb_7.on("clicked", [this] { close(); });
    cb_6.on("clicked", [this] { save(); });
    cb_2.on("clicked", [this] { add_line(dw_2); });
    cb_3.on("clicked", [this] { delete_line(dw_2); });
    cb_4.on("clicked", [this] { add_line(dw_3); });
    cb_5.on("clicked", [this] { delete_line(dw_3); });
    dw_2.on("ue_enter", [this] { lines_enter(dw_2); });
    dw_3.on("ue_enter", [this] { lines_enter(dw_3); });
    dw_2.on("clicked", [this] {
        dw_2.accept_text();
        parts_total();
    });
    dw_3.on("clicked", [this] {
        dw_3.accept_text();
        labour_total();
    });
    dw_1.on("ue_enter", [this] { head_enter(); });
    dw_1.on("itemchanged", [this] { device_changed(); });
    on("printa4", [this] { print(); });
}

void w_repair_temp::open() {
    fn::f_window_init(*this);
    is_djbh = parameter();
    const auto day = rt::Date::parse(fn::f_getdate(uo_1));
    stamp_ = rt::DateTime(day.value_or(rt::clock::today()), rt::clock::now().time());
    for (rt::DataWindow* grid : {&dw_1, &dw_2, &dw_3}) grid->set_trans_object(SQLCA);
    fill_list(dw_1, "spmc");
    fill_list(dw_1, "khmc");
    fill_list(dw_1, "splb");
    const bool opened = is_djbh.empty() ? start_new() : load();
    if (!opened) {
        close();
        return;
    }
    number_.show(is_djbh);
}

// A new order: a fresh number that no document holds, and a header with its first values.
bool w_repair_temp::start_new() {
    mode_ = Mode::new_order;
    if (!number_.draw()) return false;
    is_djbh = number_.text();
    const long row = dw_1.insert_row(0);
    dw_1.set_item(row, "rq_in", stamp_);
    dw_1.set_item(row, "djbh", is_djbh);
    dw_1.set_item(row, "emp2", gstr_user.empname);
    dw_1.set_item(row, "khmc", defaults::customer);
    dw_1.set_item(row, "spflag", repair_kind);
    dw_1.set_item(row, "djflag", in_repair);
    for (const char* amount : {"je_dep", "je_stuff", "je_man", "je_sum"}) dw_1.set_item(row, amount, rt::Decimal());
    dw_1.set_item(row, "idbh", row);
    dw_1.set_focus();
    dw_1.set_row(row);
    dw_1.set_column("linkman");
    return true;
}

// A stored order, to change or to collect. A number with no stored order is refused: the rest
// of the window works on the header's one row.
bool w_repair_temp::load() {
    mode_ = collecting() ? Mode::collect : Mode::change;
    read_.take(is_djbh);
    dw_1.retrieve({rt::Value(is_djbh)});
    dw_2.retrieve({rt::Value(is_djbh)});
    dw_3.retrieve({rt::Value(is_djbh)});
    if (dw_1.row_count() != 1) {
        rt::message_box("提示", "单据不存在!");
        return false;
    }
    dw_1.set_row(1);
    if (mode_ == Mode::collect) {
        cb_6.set_text(std::string(collect_caption));
        dw_1.set_item(1, "rq_out", stamp_);
        dw_1.set_item(1, "djflag", collected);
    }
    return true;
}

// Every close forgets the collect mark, and the browser, when open, shows the orders anew.
void w_repair_temp::closing() {
    gstr_parm.parm1 = rt::Value(std::string());
    if (rt::Window* browser = rt::find_window("w_repair_find")) browser->trigger("ue_reload");
}

}  // namespace repairs
