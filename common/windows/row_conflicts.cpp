/*
 * Rethrows a grid's row conflict as a ToldFailure without an icon, so store_in_books shows it
 * under the icon its caller chose.
 */
#include "common/windows/row_conflicts.h"

#include "common/trade/unit_of_work.h"
#include "runtime/datawindow/row_conflict.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/window.h"

namespace conflicts {

std::string reason(std::string_view list, const rt::dw::RowConflict& conflict) {
    const std::string row = conflict.row().empty() ? "中有一行" : "中的“" + conflict.row() + "”";
    // The list is named twice: with the row as what changed, and alone as what to reopen.
    return trade::changed_elsewhere(std::string(list) + row, list);
}

void update_told(rt::DataWindow& grid) {
    try {
        grid.update();
    } catch (const rt::dw::RowConflict& conflict) {
        throw trade::ToldFailure("错误信息", "保存失败!\r" + reason(grid.owner().title(), conflict));
    }
}

}  // namespace conflicts
