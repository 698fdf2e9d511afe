/*
 * Connects the menu's print and export to whichever grid is current. install_frame_commands must
 * run first, because run_on_current_grid only passes a name and a grid to the frame, which holds
 * the actions.
 */
#include "host/frame_commands.h"

#include "runtime/objects/exporter.h"
#include "runtime/objects/registry.h"
#include "runtime/services/grid_print.h"
#include "runtime/windows/backend.h"
#include "runtime/windows/frame.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/window.h"

namespace host {

rt::DataWindow* current_grid() { return rt::frame().current_grid(); }

void export_grid(rt::DataWindow& grid) {
    // The exporter is looked up in the registry at each export, and its absence is reported before
    // the operator is asked for a file.
    auto exporter = rt::Registry::instance().find_object<rt::GridExporter>("grid_exporter");
    if (!exporter) {
        rt::message_box("提示", "导出到 Excel 的功能还没有安装!", rt::Icon::information);
        return;
    }
    // The window's title serves as the suggested file name, with a general word when it is empty.
    std::string suggested = grid.owner().title().empty() ? "导出" : grid.owner().title();
    auto file = rt::backend().choose_file(
        rt::FileRequest{.title = "导出到 Excel", .filter = "Excel 工作簿 (*.xls)", .suggested = suggested + ".xls"});
    // Without a chosen file nothing is exported.
    if (file) exporter->export_grid(grid, file->string(), rt::ExportOptions{});
}

void install_frame_commands() {
    rt::frame().set_command("print", [](rt::DataWindow& grid) { rt::print::print_grid(grid); });
    rt::frame().set_command("export", [](rt::DataWindow& grid) { export_grid(grid); });
}

void run_on_current_grid(std::string_view command) {
    rt::DataWindow* grid = current_grid();
    if (!grid) {
        rt::message_box("提示", command == "print" ? "当前窗口没有可以打印的列表!" : "当前窗口没有可以导出的列表!",
                        rt::Icon::information);
        return;
    }
    rt::frame().run_command(command, *grid);
}

}  // namespace host
