/*
 * Searches, prints or exports the grid of the window whose class name came as the opening
 * parameter. The grid is looked up afresh for each action instead of being kept. Opening fills the
 * column box and columns_ side by side, and the search relies on that shared order to turn the
 * chosen entry back into a column name.
 */
#include "host/edit/list_tool.h"

#include "host/edit/caller_grid.h"
#include "runtime/services/grid_print.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/frame.h"
#include "runtime/windows/message_box.h"

namespace host {
namespace {
constexpr std::string_view every_column = "全部栏目";
}

w_list_tool::w_list_tool() : Window("w_list_tool", rt::WindowType::response) {
    set_title("查找、打印、导出");
    preferred_size = {440, 200};
    cb_1.set_text("查找下一个");
    cb_2.set_text("打印");
    cb_3.set_text("导出");
    cb_4.set_text("关闭");
    cb_1.is_default = true;
    cb_4.is_cancel = true;
    ddlb_1.allow_edit = false;
    st_1.set_text("输入要查找的内容，选择栏目后按【查找下一个】。");
    layout(rt::Column{rt::Form{{"查找内容", sle_1}, {"栏目", ddlb_1}}, st_1,
                      rt::Row{cb_1, rt::Space{}, cb_2, cb_3, cb_4}});

    on("open", [this] { open(); });
    cb_1.on("clicked", [this] {
        const std::string text = sle_1.text();
        if (text.empty()) return;
        const long row = find_next(text);
        // A row above 0 also proves that the grid was found, since find_next answers 0 without
        // one.
        if (row > 0)
            grid()->scroll_to_row(row);
        else
            rt::message_box("提示", "没有找到“" + text + "”。");
    });
    cb_2.on("clicked", [this] {
        // The frame's own command comes first; direct printing is the fallback when run_command
        // answers false.
        if (rt::DataWindow* list = grid(); list && !rt::frame().run_command("print", *list))
            rt::print::print_grid(*list);
    });
    cb_3.on("clicked", [this] {
        if (rt::DataWindow* list = grid(); list && !rt::frame().run_command("export", *list))
            rt::message_box("提示", "本程序尚未提供导出功能。");
    });
    cb_4.on("clicked", [this] { close(); });
}

rt::DataWindow* w_list_tool::grid() const { return caller_grid(parameter()); }

void w_list_tool::open() {
    rt::DataWindow* list = grid();
    if (!list) {
        close();
        return;
    }
    ddlb_1.add_item(std::string(every_column));
    for (const auto& column : list->definition().columns) {
        // A column can be hidden by its definition or by its current visible property, and either
        // keeps it out of the search.
        if (!column.visible || list->describe(column.name + ".visible") == "0") continue;
        columns_.push_back(column.name);
        ddlb_1.add_item(column.heading.empty() ? column.name : column.heading);
    }
    ddlb_1.set_text(std::string(every_column));
    sle_1.set_focus();
}

long w_list_tool::find_next(const std::string& text) {
    rt::DataWindow* list = grid();
    if (!list || list->row_count() == 0) return 0;
    std::vector<std::string> where = columns_;
    // Entries count from 1 and the first stands for all columns, so entry 2 is columns_[0] and
    // entry 3 is columns_[1]. Entry 1 or no match searches them all.
    if (const int chosen = ddlb_1.find_item(ddlb_1.text()); chosen > 1)
        where = {columns_.at(static_cast<std::size_t>(chosen - 2))};
    const long rows = list->row_count();
    for (long step = 1; step <= rows; ++step) {
        // With current row 2 of 5 the steps visit 3, 4, 5, 1 and 2, so the current row is tried
        // last. With no current row, 0, the search starts at row 1.
        const long row = (list->get_row() + step - 1) % rows + 1;
        for (const auto& column : where)
            if (list->display_text(row, column).find(text) != std::string::npos) return row;
    }
    return 0;
}

}  // namespace host
