#include "host/frame_commands.h"

#include "runtime/services/grid_print.h"
#include "runtime/windows/frame.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/window.h"

namespace host {
namespace {

Exporter& exporter() {
    static Exporter installed;
    return installed;
}

}  // namespace

rt::DataWindow* current_grid() {
    rt::Window* sheet = rt::frame().current_sheet();
    if (!sheet) return nullptr;
    if (auto* focused = dynamic_cast<rt::DataWindow*>(sheet->focused()); focused && focused->reachable())
        return focused;
    for (rt::Control* control : sheet->all_controls())
        if (auto* grid = dynamic_cast<rt::DataWindow*>(control); grid && grid->reachable()) return grid;
    return nullptr;
}

void print_current_grid() {
    rt::DataWindow* grid = current_grid();
    if (!grid) {
        rt::message_box("提示", "当前窗口没有可以打印的列表!", rt::Icon::information);
        return;
    }
    rt::print::print_grid(*grid);
}

void export_current_grid() {
    rt::DataWindow* grid = current_grid();
    if (!grid) {
        rt::message_box("提示", "当前窗口没有可以导出的列表!", rt::Icon::information);
        return;
    }
    if (!exporter()) {
        rt::message_box("提示", "导出到 Excel 的功能还没有安装!", rt::Icon::information);
        return;
    }
    exporter()(*grid);
}

void set_exporter(Exporter next) { exporter() = std::move(next); }

}  // namespace host
