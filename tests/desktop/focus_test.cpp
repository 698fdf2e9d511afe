// The focus rule through Qt: `getfocus` follows the operator's moves only, never the focus that Qt
// gives back when a message box closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOption>
#include <QTest>
#include <QTimer>

#include "desktop/qt_backend.h"
#include "desktop/window_view.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/message_box.h"
#include "tests/desktop/qt_test_application.h"

namespace desktop {
namespace {

class TwoBoxes : public rt::Window {
  public:
    TwoBoxes() : Window("w_two_boxes") {
        layout(rt::Column{sle_1, sle_2, cb_1});
        sle_1.on("getfocus", [this] { ++entered; });
        sle_2.on("getfocus", [this] { ++entered_2; });
        // The amount-paid box clears itself on getfocus; a question must not clear it again.
        cb_1.on("clicked",
                [] { rt::message_box("", "是否确认保存单据?", rt::Icon::question, rt::Buttons::yes_no, 2); });
    }
    rt::SingleLineEdit sle_1{*this, "sle_1"};
    rt::SingleLineEdit sle_2{*this, "sle_2"};
    rt::Button cb_1{*this, "cb_1"};
    int entered = 0;
    int entered_2 = 0;
};

template <class W>
QWidget* widget_of(QWidget& view, const char* name) {
    return view.findChild<W*>(QString::fromUtf8(name));
}

void answer_next_box(const char* button) {
    QTimer::singleShot(0, [button] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible())
                box->findChild<QPushButton*>(QString::fromUtf8(button))->click();
    });
}

TEST(Focus, GetfocusFollowsTheOperatorAndNotAClosingMessageBox) {
    testing::application();
    QtBackend& backend = install_backend();
    auto* window = static_cast<TwoBoxes*>(rt::open(std::make_unique<TwoBoxes>()));
    ASSERT_NE(window, nullptr);
    WindowView* view = backend.view_of(*window);
    ASSERT_NE(view, nullptr);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    const int at_open = window->entered;  // the first box takes the focus as the window opens

    QTest::mouseClick(widget_of<QLineEdit>(*view, "sle_2"), Qt::LeftButton);
    EXPECT_EQ(window->focused(), &window->sle_2);
    QTest::mouseClick(widget_of<QLineEdit>(*view, "sle_1"), Qt::LeftButton);
    EXPECT_EQ(window->entered, at_open + 1);

    // A question asked from the box's own window: Qt hands the focus back to sle_1 afterwards.
    answer_next_box("no");
    rt::dispatch([&] { window->cb_1.trigger("clicked"); });
    // The window is active again: Qt gives the focus back to sle_1 as the box goes.
    QApplication::setActiveWindow(view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QApplication::processEvents();
    EXPECT_TRUE(widget_of<QLineEdit>(*view, "sle_1")->hasFocus());
    EXPECT_EQ(window->entered, at_open + 1);

    // Qt's own hand-overs (a window activated again, a popup closed) are not the operator's moves,
    // even where they land on another control.
    const int second_before = window->entered_2;
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::OtherFocusReason}) {
        QFocusEvent given(QEvent::FocusIn, reason);
        QApplication::sendEvent(widget_of<QLineEdit>(*view, "sle_2"), &given);
    }
    EXPECT_EQ(window->focused(), &window->sle_1);
    EXPECT_EQ(window->entered_2, second_before);

    // Tab is the operator's move: the runtime's tab order takes it to sle_2, and back-tab returns.
    QTest::keyClick(widget_of<QLineEdit>(*view, "sle_1"), Qt::Key_Tab);
    EXPECT_EQ(window->focused(), &window->sle_2);
    EXPECT_TRUE(widget_of<QLineEdit>(*view, "sle_2")->hasFocus());
    QTest::keyClick(widget_of<QLineEdit>(*view, "sle_2"), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window->entered, at_open + 2);

    rt::drop_all();
    rt::collect_windows();
}

// The amount-paid box writes "0" into itself as the clerk enters it; entered by Tab or Enter its
// text is all selected, so what the clerk types replaces it.
class Payment : public rt::Window {
  public:
    Payment() : Window("w_payment") {
        layout(rt::Column{sle_2, sle_1});
        sle_1.on("getfocus", [this] { sle_1.set_text("0"); });
        // Enter moves on as Tab does, as the host's windows do.
        on("key", [this](const rt::EventArgs& args) {
            if (args.key == rt::Key::enter) sle_1.set_focus();
        });
    }
    rt::SingleLineEdit sle_2{*this, "sle_2"};
    rt::SingleLineEdit sle_1{*this, "sle_1"};
};

TEST(Focus, AnEditEnteredByTabOrEnterIsTypedOver) {
    testing::application();
    QtBackend& backend = install_backend();
    auto* window = static_cast<Payment*>(rt::open(std::make_unique<Payment>()));
    WindowView* view = backend.view_of(*window);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    auto* before = static_cast<QLineEdit*>(widget_of<QLineEdit>(*view, "sle_2"));
    auto* paid = static_cast<QLineEdit*>(widget_of<QLineEdit>(*view, "sle_1"));

    for (Qt::Key move : {Qt::Key_Tab, Qt::Key_Return}) {
        QTest::mouseClick(before, Qt::LeftButton);
        ASSERT_EQ(window->focused(), &window->sle_2);
        QTest::keyClick(before, move);
        ASSERT_EQ(window->focused(), &window->sle_1);
        EXPECT_EQ(paid->text(), "0");
        EXPECT_EQ(paid->selectedText(), "0");
        QTest::keyClicks(paid, "20");
        EXPECT_EQ(window->sle_1.text(), "20");
    }
    // A click places the caret where it lands instead.
    QTest::mouseClick(before, Qt::LeftButton);
    QTest::mouseClick(paid, Qt::LeftButton);
    EXPECT_FALSE(paid->hasSelectedText());

    rt::drop_all();
    rt::collect_windows();
}

// The style draws a control's focus only in a window where the keyboard moved it; the runtime gives
// the focus too (a window opening on its first control, Enter moving on as Tab does, a box gone),
// and the control it lands on shows it all the same, a button or a closed drop-down box included.
TEST(Focus, AControlGivenTheFocusByTheWindowShowsIt) {
    testing::application();
    QtBackend& backend = install_backend();
    auto* window = static_cast<TwoBoxes*>(rt::open(std::make_unique<TwoBoxes>()));
    WindowView* view = backend.view_of(*window);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    for (rt::Control* control : std::initializer_list<rt::Control*>{&window->cb_1, &window->sle_2}) {
        // After a click elsewhere in the window, as after the window opened.
        QTest::mouseClick(widget_of<QLineEdit>(*view, "sle_1"), Qt::LeftButton);
        rt::dispatch([&] { control->set_focus(); });
        QApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QStyleOption drawn;
        drawn.initFrom(focus);
        EXPECT_TRUE(drawn.state & QStyle::State_HasFocus) << control->name();
        EXPECT_TRUE(drawn.state & QStyle::State_KeyboardFocusChange) << control->name();
    }
    rt::drop_all();
    rt::collect_windows();
}

}  // namespace
}  // namespace desktop
