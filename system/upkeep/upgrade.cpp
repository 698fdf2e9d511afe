/*
 * Puts up a window with three lines of advice and two buttons. One button closes it; the other
 * asks for confirmation, and agreement leads to a closing notice and shuts the window. The handler
 * consists of those two message boxes and the close.
 */
#include "system/upkeep/upgrade.h"

#include "common/functions.h"
#include "runtime/windows/message_box.h"

namespace upkeep {

w_updatesql::w_updatesql() : Window("w_updatesql") {
    set_title("数据升级");
    preferred_size = {520, 300};
    st_1.set_text("数据升级将把早期版本的数据结构转换为当前版本。");
    st_2.set_text("升级前请先备份数据文件。");
    st_3.set_text("升级完成后请关闭软件重新登录。");
    cb_2.set_text("升级");
    cb_1.set_text("关闭");
    gb_1.set_text("数据升级");
    layout(rt::Column{st_1, st_2, st_3, rt::Space{}, rt::Row{rt::Space{}, cb_2, cb_1}});

    on("open", [this] { fn::f_window_init(*this); });
    cb_1.on("clicked", [this] { close(); });
    cb_2.on("clicked", [this] {
        // Only the answer 1 goes on; any other leaves the window open.
        if (rt::message_box("",
                            "本升级仅支持《Vessanor标准版2009》版之数据结构，如果版本不同请不要继续下面的操作！！\r"
                            "是否继续?",
                            rt::Icon::exclamation, rt::Buttons::yes_no, 2) != 1)
            return;
        rt::message_box("", "升级成功！请关闭软件重新登录！");
        close();
    });
}

}  // namespace upkeep
