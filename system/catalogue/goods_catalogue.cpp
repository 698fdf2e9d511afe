#include "system/catalogue/goods_catalogue.h"

#include "common/functions.h"
#include "common/globals.h"
#include "common/parm_layouts.h"
#include "runtime/windows/application.h"
#include "system/catalogue/list_upkeep.h"
#include "system/list_editing/list_editing.h"

namespace catalogue {

w_commod::w_commod() : Window("w_commod") {
    set_title("商品目录");
    // The grid's definition is part of the window, there before its view is made.
    dw_1.set_dataobject("dw_commod");
    cb_7.set_text("修改");
    cb_6.set_text("查找打印");
    cb_5.set_text("清理重复");
    cb_1.set_text("新增");
    cb_2.set_text("删除");
    cb_3.set_text("保存");
    cb_4.set_text("关闭");
    st_1.set_text("提示：新增、修改商品请用【新增】【修改】按钮，也可在表格中直接修改；修改后请按【保存】保存。");
    gb_2.set_text("商品目录");
    layout(rt::Column{rt::Grow{dw_1}, st_1, rt::Row{cb_1, cb_7, cb_2, cb_5, cb_6, rt::Space{}, cb_3, cb_4}});
    tab_as_laid_out();

    on("open", [this] { open(); });
    on("timer", [this] { list_editing::blink(st_1); });
    on("closequery", [this] {
        return list_editing::ask_before_closing(dw_1, {"", "您所修改的信息尚未保存数据，是否保存?"},
                                                [this] { return save(); });
    });
    cb_1.on("clicked", [] { rt::open("w_commod_edit", "商品名称新增"); });
    cb_7.on("clicked", [this] { modify(); });
    dw_1.on("doubleclicked", [this] { cb_7.trigger("clicked"); });
    cb_2.on("clicked", [this] { list_editing::delete_current(dw_1); });
    cb_3.on("clicked", [this] { save(); });
    cb_4.on("clicked", [this] { close(); });
    cb_5.on("clicked", [this] { tidy_up(); });
    cb_6.on("clicked", [] { rt::open("w_list_tool", "w_commod"); });
    dw_1.on("ue_enter", [this] {
        dw_1.move_as_tab();
        return -1;
    });
}

void w_commod::open() {
    fn::f_window_init(*this);
    dw_1.set_trans_object(SQLCA);
    dw_1.retrieve();
    list_editing::hide_when(dw_1, "spjj", gstr_rights.hide_cost);
    list_editing::hide_when(dw_1, "hsjj", gstr_rights.hide_hsjj);
    dw_1.set_focus();
    start_timer(0.5);
}

void w_commod::modify() {
    const long row = dw_1.get_row();
    if (dw_1.row_count() < 1 || row < 1) return;
    layouts::put(gstr_parm, layouts::read_row(dw_1, row, layouts::goods_items), layouts::goods_items);
    gstr_parm.parm14 = rt::Value(row);
    rt::open("w_commod_edit", "商品名称修改");
}

bool w_commod::save() {
    if (dw_1.accept_text() != 1) return false;
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        dw_1.set_item(row, "idbh", rt::Value(row));
        // An emptied purchase price is stored as the goods form stores one, 0: goods without a price
        // could not be costed, and no sale of them could be saved.
        if (dw_1.get_item_decimal(row, "spjj").is_null()) dw_1.set_item(row, "spjj", rt::Value(rt::Decimal(0)));
    }
    // What the operator typed into the catalogue joins the unit, category and colour lists.
    const auto names = new_list_names(dw_1);
    return list_editing::store(dw_1, "错误信息", [&] { add_list_names(SQLCA, names); });
}

}  // namespace catalogue
