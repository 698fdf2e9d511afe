#include "desktop/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "desktop/application.h"
#include "desktop/qt_backend.h"
#include "desktop/text.h"

namespace desktop {
namespace {

struct ButtonSpec {
    const char* name;
    const char* caption;
    QMessageBox::ButtonRole role;
};

constexpr ButtonSpec yes{"yes", "是(&Y)", QMessageBox::YesRole};
constexpr ButtonSpec no{"no", "否(&N)", QMessageBox::NoRole};
constexpr ButtonSpec ok{"ok", "确定", QMessageBox::AcceptRole};
constexpr ButtonSpec cancel{"cancel", "取消", QMessageBox::RejectRole};
constexpr ButtonSpec retry{"retry", "重试(&R)", QMessageBox::AcceptRole};

// The buttons in the order the runtime numbers them.
std::vector<ButtonSpec> buttons_of(rt::Buttons buttons) {
    switch (buttons) {
        case rt::Buttons::ok:
            return {ok};
        case rt::Buttons::ok_cancel:
            return {ok, cancel};
        case rt::Buttons::yes_no:
            return {yes, no};
        case rt::Buttons::yes_no_cancel:
            return {yes, no, cancel};
        case rt::Buttons::retry_cancel:
            return {retry, cancel};
    }
    return {ok};
}

QMessageBox::Icon icon_of(rt::Icon icon) {
    switch (icon) {
        case rt::Icon::none:
            return QMessageBox::NoIcon;
        case rt::Icon::information:
            return QMessageBox::Information;
        case rt::Icon::stop:
            return QMessageBox::Critical;
        case rt::Icon::exclamation:
            return QMessageBox::Warning;
        case rt::Icon::question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

std::unique_ptr<QMessageBox> build_message_box(const rt::MessageRequest& request, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setObjectName(QStringLiteral("message_box"));
    box->setWindowTitle(shown(request.title));
    box->setTextFormat(Qt::PlainText);
    box->setText(shown(request.text));
    box->setIcon(icon_of(request.icon));
    auto specs = buttons_of(request.buttons);
    std::vector<QPushButton*> made;
    for (const auto& spec : specs) {
        QPushButton* button = box->addButton(QString::fromUtf8(spec.caption), spec.role);
        button->setObjectName(QString::fromUtf8(spec.name));
        made.push_back(button);
    }
    int chosen = request.default_button;
    if (chosen < 1 || chosen > static_cast<int>(made.size())) chosen = 1;
    box->setDefaultButton(made[static_cast<std::size_t>(chosen - 1)]);
    // Escape answers as the way out: Cancel where there is one, else No, else the only button.
    QPushButton* escape = made.back();
    for (std::size_t i = 0; i < specs.size(); ++i)
        if (specs[i].role == QMessageBox::RejectRole || specs[i].role == QMessageBox::NoRole) escape = made[i];
    box->setEscapeButton(escape);
    return box;
}

std::string button_name(rt::Buttons buttons, int number) {
    auto specs = buttons_of(buttons);
    if (number < 1 || number > static_cast<int>(specs.size())) return {};
    return specs[static_cast<std::size_t>(number - 1)].name;
}

int answer_of(const QMessageBox& box, const rt::MessageRequest& request) {
    const QAbstractButton* pressed = box.clickedButton();
    auto specs = buttons_of(request.buttons);
    for (std::size_t i = 0; i < specs.size(); ++i)
        if (pressed && pressed->objectName() == QString::fromUtf8(specs[i].name)) return static_cast<int>(i) + 1;
    return request.default_button;
}

int wait_for_answer(QMessageBox& box, const rt::MessageRequest& request) {
    QPointer<QMessageBox> shown = &box;
    // The box takes the keys as it shows, also where no window manager gives them to it.
    QTimer::singleShot(0, &box, [&box] { box.activateWindow(); });
    box.exec();
    // A box goes with the window it stands over, should that be closed while it waits: nothing
    // was chosen then.
    return shown ? answer_of(box, request) : request.default_button;
}

int ask_with(std::unique_ptr<QMessageBox> box, const rt::MessageRequest& request,
             const std::function<int(QMessageBox&, const rt::MessageRequest&)>& wait) {
    QPointer<QMessageBox> shown = box.get();
    const int answer = wait(*box, request);
    if (!shown) static_cast<void>(box.release());  // deleted with the window it stood over
    return answer;
}

// Once the program's backend is on the screen every box waits the way it does (the scenario
// driver's answers the script); before that, as the program starts, the box waits by itself.
int ask(const rt::MessageRequest& request) {
    if (auto* screen = dynamic_cast<QtBackend*>(&rt::backend())) return screen->ask(request);
    return ask_with(build_message_box(request, dialog_parent()), request, wait_for_answer);
}

}  // namespace desktop
