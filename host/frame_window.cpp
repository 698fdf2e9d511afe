/*
 * Gives the main window its file menu commands and sizes it to the primary screen's available
 * area.
 */
#include "host/frame_window.h"

#include <QGuiApplication>
#include <QScreen>

#include "host/frame_commands.h"

namespace host {

void prepare_frame_window(desktop::FrameView& frame) {
    frame.add_command("文件/打印当前列表", "Ctrl+P", [] { run_on_current_grid("print"); });
    frame.add_command("文件/导出当前列表", "Ctrl+E", [] { run_on_current_grid("export"); });
    frame.add_command("文件/退出", "Ctrl+Q", [&frame] { frame.close(); });
    // This size applies only when Qt reports no primary screen.
    QRect room(0, 0, 1280, 720);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) room = screen->availableGeometry();
    frame.setGeometry(room);
}

}  // namespace host
