/*
 * Judges from the environment whether Qt can open a window, and returns a message with advice when
 * it can't. The platform choice is looked at first, then Wayland, then X, and only a local X
 * display is probed by connecting to its socket.
 */
#include "host/display.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace host {
namespace {

std::string variable(const char* name) {
    // An unset variable reads as empty, since a std::string must not be built from a null pointer.
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A local X display ":N" or ":N.S" answers on its socket; a remote one is left for Qt to judge.
bool local_x_display_answers(const std::string& display) {
    if (display.empty() || display[0] != ':') return true;
    // The screen suffix is cut off: ":0.1" gives "0", and so the socket /tmp/.X11-unix/X0.
    std::string number =
        display.substr(1, display.find('.') == std::string::npos ? std::string::npos : display.find('.') - 1);
    std::string path = "/tmp/.X11-unix/X" + number;
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Without a socket nothing can be tested, so the display counts as answering.
    if (fd < 0) return true;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    bool answers = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return answers;
}

constexpr const char* advice =
    "进销存是图形界面程序，需要在桌面环境中运行。\n"
    "没有显示器的机器上可以借用虚拟显示器，例如：\n"
    "    xvfb-run stockbook";

}  // namespace

std::string display_problem() {
    const std::string platform = variable("QT_QPA_PLATFORM");
    if (!platform.empty() && !std::string_view(platform).starts_with("xcb") &&
        !std::string_view(platform).starts_with("wayland"))
        return {};  // offscreen, vnc and the like need no display
    const std::string x = variable("DISPLAY");
    if (!variable("WAYLAND_DISPLAY").empty()) return {};
    if (x.empty()) return std::string("找不到显示器（没有设置 DISPLAY）。\n") + advice;
    if (!local_x_display_answers(x)) return "无法连接显示器 " + x + "。\n" + advice;
    return {};
}

}  // namespace host
