#include "system/operators/operator_list.h"

#include "common/globals.h"
#include "runtime/windows/message_box.h"
#include "system/list_editing/list_editing.h"
#include "system/operators/operator_store.h"

namespace operators {

void delete_operator(rt::DataWindow& grid) {
    const long row = grid.get_row();
    if (row < 1) return;
    if (is_administrator(grid, row)) {
        rt::message_box("", "系统管理员不能被删除!", rt::Icon::stop);
        return;
    }
    grid.delete_row(row);
}

w_emp_czy::w_emp_czy() : Window("w_emp_czy") {
    set_title("操作员");
    // The grid's definition is part of the window, there before its view is made.
    dw_1.set_dataobject("dw_emp_edit");
    preferred_size = {560, 480};
    cb_4.set_text("关闭");
    cb_3.set_text("保存");
    cb_2.set_text("删除");
    cb_1.set_text("新增");
    layout(rt::Column{rt::Grow{dw_1}, rt::Row{cb_1, cb_2, rt::Space{}, cb_3, cb_4}});
    tab_as_laid_out();

    on("open", [this] {
        dw_1.set_trans_object(SQLCA);
        dw_1.retrieve();
    });
    on("closequery", [this] {
        return list_editing::ask_before_closing(dw_1, {"提示", "您所修改的信息尚未保存数据，是否保存?"},
                                                [this] { return save(); });
    });
    cb_1.on("clicked", [this] {
        const long row = dw_1.insert_row(0);
        dw_1.set_row(row);
        dw_1.set_focus();
        dw_1.set_column("empid");
    });
    cb_2.on("clicked", [this] { delete_operator(dw_1); });
    cb_3.on("clicked", [this] { save(); });
    cb_4.on("clicked", [this] { close(); });
    dw_1.on("ue_enter", [this] {
        dw_1.move_as_tab();
        return -1;
    });
}

// The list stores what is typed: an empty or repeated number or name goes to the books as it
// stands, and only what the books refuse stops the save.
bool w_emp_czy::save() {
    if (dw_1.accept_text() != 1) return false;
    return save_operators(dw_1, Checks::administrator);
}

}  // namespace operators
