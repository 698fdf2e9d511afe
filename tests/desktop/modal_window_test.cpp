// Modal windows on the screen: one opened from another stands in front of it and takes the keys,
// a question asked there stands in front of both, and the window below takes the keys back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "desktop/application.h"
#include "desktop/qt_backend.h"
#include "desktop/window_view.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/message_box.h"
#include "tests/desktop/qt_test_application.h"

namespace desktop {
namespace {

// A response window with a box to type into; `cb_1` runs what the test gives it.
class Modal : public rt::Window {
  public:
    explicit Modal(const char* name) : Window(name, rt::WindowType::response) {
        preferred_size = {360, 240};
        layout(rt::Column{sle_1, cb_1});
        cb_1.on("clicked", [this] {
            if (next) next();
        });
    }
    rt::SingleLineEdit sle_1{*this, "sle_1"};
    rt::Button cb_1{*this, "cb_1"};
    std::function<void()> next;
};

// Runs `act` once the event loop of the modal window that shows next is running.
void when_shown(std::function<void()> act) { QTimer::singleShot(0, std::move(act)); }

QWidget* top_of(QWidget* widget) { return widget ? widget->window() : nullptr; }

TEST(ModalWindow, OneOpenedFromAnotherStandsInFrontTakesTheKeysAndHandsThemBack) {
    testing::application();
    QtBackend& backend = install_backend();
    auto outer_made = std::make_unique<Modal>("w_outer");
    Modal& outer = *outer_made;
    QDialog* outer_dialog = nullptr;
    QDialog* inner_dialog = nullptr;
    QStringList order_with_box;  // the windows' names, the lowest first
    bool keys_in_inner = false;
    bool keys_back_after_box = false;
    bool keys_back_in_outer = false;

    outer.next = [&] {
        auto inner = std::make_unique<Modal>("w_inner");
        Modal& opened = *inner;
        when_shown([&] {
            inner_dialog = backend.dialog_of(opened);
            ASSERT_NE(inner_dialog, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == inner_dialog; }, 2000));
            // The keys go to the newest window, into its focused box.
            QTest::keyClicks(QApplication::focusWidget(), "6901");
            keys_in_inner = opened.sle_1.text() == "6901";
            // A question asked here stands in front of all of them.
            when_shown([&] {
                for (QWidget* top : stacked_windows()) order_with_box << top->objectName();
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible())
                        box->findChild<QPushButton*>("ok")->click();
            });
            rt::message_box("提示", "条形码已存在!");
            keys_back_after_box = QTest::qWaitFor([&] { return QApplication::activeWindow() == inner_dialog; }, 1000);
            rt::dispatch([&opened] { opened.close(); });
        });
        rt::open(std::move(inner));
        // The window underneath takes the keys again.
        QApplication::processEvents();
        keys_back_in_outer = top_of(QApplication::focusWidget()) == outer_dialog;
    };
    when_shown([&] {
        outer_dialog = backend.dialog_of(outer);
        ASSERT_NE(outer_dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == outer_dialog; }, 2000));
        rt::dispatch([&] { outer.cb_1.trigger("clicked"); });
        rt::dispatch([&] { outer.close(); });
    });
    rt::open(std::move(outer_made));

    EXPECT_TRUE(keys_in_inner);
    EXPECT_TRUE(keys_back_after_box);
    EXPECT_TRUE(keys_back_in_outer);
    ASSERT_GE(order_with_box.size(), 3);
    EXPECT_EQ(order_with_box.mid(order_with_box.size() - 3),
              (QStringList{"dialog_w_outer", "dialog_w_inner", "message_box"}));
    rt::collect_windows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The widget a modal window stands over may go while the window runs, and the window's dialog with
// it: its loop ends, and nothing of the dialog is touched after.
TEST(ModalWindow, OneWhoseWidgetBelowGoesWhileItRunsEndsWithIt) {
    testing::application();
    QtBackend& backend = install_backend();
    auto* below = new QWidget;
    below->show();
    below->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(below));
    auto made = std::make_unique<Modal>("w_over_gone");
    Modal& modal = *made;
    QPointer<QDialog> dialog;
    when_shown([&] {
        dialog = backend.dialog_of(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->parentWidget(), below);
        QTimer::singleShot(0, below, [below] { below->deleteLater(); });
    });
    rt::open(std::move(made));
    EXPECT_TRUE(dialog.isNull());
    rt::drop_all();
    rt::collect_windows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}  // namespace
}  // namespace desktop
