/*
 * Asks the operator twice, then clears the books through books::initialise on the shared SQLCA
 * connection. The constructor only builds the window and ties the buttons to their handlers; run()
 * does the work. Success ends with a notice and closes the window, while a database error is
 * reported and leaves it open.
 */
#include "system/upkeep/initialisation.h"

#include "common/books/tables.h"
#include "common/functions.h"
#include "common/globals.h"
#include "runtime/sql/transaction.h"
#include "runtime/windows/application.h"
#include "runtime/windows/message_box.h"
#include "system/list_editing/list_editing.h"

namespace upkeep {
w_system::w_system() : Window("w_system") {
    set_title("系统初始化");
    preferred_size = {520, 300};
    st_1.set_text("初始化将清除数据库中的全部单据、库存、现金、应收应付记录，操作员和权限保留。");
    st_2.set_text(
        "可以选择同时清除基本资料（客户资料、商品目录、条形码、仓库、单位、分类），或保留基本资料。\r"
        "初始化前请先备份数据文件！");
    cb_2.set_text("初始化");
    cb_1.set_text("关闭");
    gb_1.set_text("系统初始化");
    layout(rt::Column{st_1, st_2, rt::Space{}, rt::Row{rt::Space{}, cb_2, cb_1}});

    on("open", [this] { fn::f_window_init(*this); });
    cb_1.on("clicked", [this] { close(); });
    cb_2.on("clicked", [this] { run(); });
}

// Both questions come first; then the chosen batches are one unit of work, so a failure leaves
// the books as they were.
void w_system::run() {
    if (rt::message_box("", "初始化操作将会清除数据库中所有数据，是否继续?", rt::Icon::exclamation, rt::Buttons::yes_no,
                        2) != 1)
        return;
    // This question cannot cancel: any answer but 1 keeps the basic data and still goes on to
    // clear the rest.
    const bool all =
        rt::message_box("提示", "初始化全部数据选 [ 是 ]；仅保留基本资料（客户资料、商品目录等）选 [ 否 ]。",
                        rt::Icon::exclamation, rt::Buttons::yes_no, 2) == 1;
    try {
        // Declared inside the try block, so the wait window is destroyed before either the error
        // report or the success notice appears.
        rt::WaitWindow wait("正在初始化数据库,请稍候.....");
        rt::sql::UnitOfWork work{SQLCA};
        books::initialise(SQLCA, all, rt::still_working);
        work.commit();
    } catch (const rt::sql::Error& error) {
        list_editing::report_failure("错误信息", error.what());
        return;
    }
    rt::message_box("初始化成功", "请关闭软件重新登录！");
    close();
}

}  // namespace upkeep
