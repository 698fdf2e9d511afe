/*
 * Turns a row conflict met while a grid is updated into a ToldFailure, worded with the window's
 * title and the row.
 */
#include "common/windows/changed_elsewhere.h"

#include "common/trade/unit_of_work.h"
#include "runtime/datawindow/row_conflict.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/window.h"

namespace conflicts {

std::string reason(std::string_view list, const rt::dw::RowConflict& conflict) {
    const std::string rows(list);
    // A conflict that names no row is told as some one row of the list.
    const std::string row = conflict.row().empty() ? "中有一行" : "中的“" + conflict.row() + "”";
    return rows + row + "已被另一个窗口或另一份程序修改或删除，这次的修改都没有保存。\r请重新打开" + rows +
           "后再修改。";
}

void update_told(rt::DataWindow& grid) {
    try {
        grid.update();
    } catch (const rt::dw::RowConflict& conflict) {
        throw trade::ToldFailure("错误信息", "保存失败!\r" + reason(grid.owner().title(), conflict));
    }
}

}  // namespace conflicts
