// The runtime's message box drawn by Qt: Chinese buttons (是/否/确定/取消/重试), the requested icon
// and default button, plain text, and the answer as the number of the button pressed.
#pragma once

#include <QMessageBox>
#include <functional>
#include <memory>

#include "runtime/windows/message_box.h"

namespace desktop {

// The box for a request, not yet shown. Each button's object name tells its role ("yes", "no",
// "ok", "cancel", "retry"), so that tests and the scenario driver can find it.
std::unique_ptr<QMessageBox> build_message_box(const rt::MessageRequest& request, QWidget* parent = nullptr);
// The object name of the button with that number (from 1): "yes", "no", "ok", "cancel", "retry".
std::string button_name(rt::Buttons buttons, int number);
// The number, from 1, of the button that closed the box.
int answer_of(const QMessageBox& box, const rt::MessageRequest& request);
// Shows a built box and waits in its own event loop for the answer.
int wait_for_answer(QMessageBox& box, const rt::MessageRequest& request);
// Waits for the answer to a built box as `wait` does, and lets the box go, also where it went with
// the window it stood over while it waited.
int ask_with(std::unique_ptr<QMessageBox> box, const rt::MessageRequest& request,
             const std::function<int(QMessageBox&, const rt::MessageRequest&)>& wait);
// Shows the box over the active window and waits for the answer, as the installed backend waits.
int ask(const rt::MessageRequest& request);

}  // namespace desktop
