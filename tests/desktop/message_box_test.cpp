/*
 * Puts questions through rt::message_box on the Qt backend, then checks the QMessageBox that shows
 * and the number that comes back. The call returns only after the box has gone, so whatever
 * inspects the box or presses a button is queued on a zero timer beforehand and runs in the event
 * loop of the waiting box. Buttons are found by object name, since their captions are in Chinese.
 */
#include "desktop/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "desktop/qt_backend.h"
#include "tests/desktop/qt_test_application.h"

namespace desktop {
namespace {

QMessageBox* showing_box() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) return box;
    return nullptr;
}

// Asks through the runtime and, once the box shows, lets `act` look at it and close it.
int ask_and(const rt::MessageRequest& request, std::function<void(QMessageBox&)> act) {
    testing::application();
    install_backend();
    QTimer::singleShot(0, [act] {
        QMessageBox* box = showing_box();
        // A failed ASSERT here leaves only this lambda: `act` is skipped and the message_box call
        // below goes on waiting.
        ASSERT_NE(box, nullptr);
        act(*box);
    });
    return rt::message_box(request);
}

// Sorted, so the order in which the platform lays out its buttons doesn't matter; 否 (U+5426) comes
// before 是 (U+662F).
QStringList captions(const QMessageBox& box) {
    QStringList texts;
    for (auto* button : box.buttons()) texts << button->text();
    texts.sort();
    return texts;
}

// The window a box stands over may be closed while the box waits; the box goes with it, and the
// question has the answer of no button pressed.
TEST(MessageBox, ABoxThatGoesWithItsWindowWhileItWaitsIsAnsweredByItsDefault) {
    testing::application();
    install_backend();
    auto* below = new QWidget;
    below->show();
    below->activateWindow();
    QTimer::singleShot(0, [below] {
        ASSERT_NE(showing_box(), nullptr);
        EXPECT_EQ(showing_box()->parentWidget(), below);
        // Queued from inside the box's loop, so the window, and the box as its child, is deleted
        // while the question still waits.
        QTimer::singleShot(0, below, [below] { below->deleteLater(); });
    });
    EXPECT_EQ(
        rt::message_box({.title = "提示", .text = "是否保存?", .buttons = rt::Buttons::yes_no, .default_button = 2}),
        2);
    EXPECT_EQ(showing_box(), nullptr);
}

TEST(MessageBox, AsksYesOrNoInChineseWithTheRequestedDefaultAndIcon) {
    rt::MessageRequest request{"", "是否确认保存单据?", rt::Icon::exclamation, rt::Buttons::yes_no, 2};
    int answer = ask_and(request, [](QMessageBox& box) {
        EXPECT_EQ(captions(box), (QStringList{QString::fromUtf8("否(&N)"), QString::fromUtf8("是(&Y)")}));
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        EXPECT_EQ(box.defaultButton()->objectName(), "no");
        QTest::keyClick(&box, Qt::Key_Return);  // the default answers
    });
    EXPECT_EQ(answer, 2);

    // The default is still 2, so an answer of 1 can only come from the click.
    answer = ask_and(request, [](QMessageBox& box) { box.findChild<QPushButton*>("yes")->click(); });
    EXPECT_EQ(answer, 1);
}

TEST(MessageBox, NumbersEveryButtonSetFromOne) {
    struct Case {
        rt::Buttons buttons;
        const char* press;
        int answer;
    };
    // The number is the button's place in its set: cancel is 2 in ok_cancel but 3 in
    // yes_no_cancel.
    for (const Case& c : {Case{rt::Buttons::ok, "ok", 1}, Case{rt::Buttons::ok_cancel, "cancel", 2},
                          Case{rt::Buttons::yes_no_cancel, "cancel", 3}, Case{rt::Buttons::yes_no_cancel, "no", 2},
                          Case{rt::Buttons::retry_cancel, "retry", 1}}) {
        rt::MessageRequest request{"提示", "文字", rt::Icon::question, c.buttons, 1};
        int answer = ask_and(request, [&c](QMessageBox& box) { box.findChild<QPushButton*>(c.press)->click(); });
        EXPECT_EQ(answer, c.answer) << c.press;
    }
}

TEST(MessageBox, ShowsPlainTextAndBreaksTheLineAtALoneCarriageReturn) {
    rt::MessageRequest request{"错误信息", "保存失败!\r<b>no such table</b>", rt::Icon::stop, rt::Buttons::ok, 1};
    ask_and(request, [](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QString::fromUtf8("错误信息"));
        EXPECT_EQ(box.text(), QString::fromUtf8("保存失败!\n<b>no such table</b>"));
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        EXPECT_EQ(box.buttons().front()->text(), QString::fromUtf8("确定"));
        // With a single button, Escape counts as pressing it, which closes the box.
        QTest::keyClick(&box, Qt::Key_Escape);
    });
}

}  // namespace
}  // namespace desktop
