// The standard message box: a title, a text, an icon and a set of buttons; the answer is the
// number of the button pressed, counted from 1 (Yes is 1, No is 2).
#pragma once

#include <functional>
#include <string>

#include "runtime/windows/keys.h"

namespace rt {

enum class Icon { none, information, stop, exclamation, question };
enum class Buttons { ok, ok_cancel, yes_no, yes_no_cancel, retry_cancel };

struct MessageRequest {
    std::string title;
    std::string text;
    Icon icon = Icon::information;
    Buttons buttons = Buttons::ok;
    int default_button = 1;
};

// Shows the box and waits for the answer, through the backend (a real dialog, or the headless
// driver); with no screen and no driver the box is answered with its default and recorded.
int message_box(const MessageRequest& request);

inline int message_box(std::string title, std::string text, Icon icon = Icon::information,
                       Buttons buttons = Buttons::ok, int default_button = 1) {
    return message_box(MessageRequest{std::move(title), std::move(text), icon, buttons, default_button});
}

// The button a key presses in the box: Y for 是, N for 否, Enter the default button,
// Escape the way out (Cancel where there is one, else No, else the only button); 0 for none.
int answer_by_key(const MessageRequest& request, Key key);

using MessageBoxHandler = std::function<int(const MessageRequest&)>;
// Installs the handler that answers where nothing else does (no screen, no driver): tests that watch
// the boxes. A backend with a screen or a driver asks its own way. Returns the one it replaces.
MessageBoxHandler set_message_box_handler(MessageBoxHandler handler);
// The answer where nothing else asks: the installed handler's, else the box's default.
int answer_unattended(const MessageRequest& request);

}  // namespace rt
