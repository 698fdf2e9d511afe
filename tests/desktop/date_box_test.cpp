// A date box through Qt: F4 opens its calendar, and what is typed while the calendar stands open
// leaves nothing behind once it closes with its window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>

#include "desktop/qt_backend.h"
#include "desktop/window_view.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "tests/desktop/qt_test_application.h"

namespace desktop {
namespace {

class Dated : public rt::Window {
  public:
    Dated() : Window("w_dated") {
        layout(rt::Column{uo_1, sle_1});
        uo_1.set_text("2014-03-10");
    }
    rt::DateControl uo_1{*this, "uo_1"};
    rt::SingleLineEdit sle_1{*this, "sle_1"};
};

// Under the leak checker this fails where the calendar's own typing line was left behind by a
// calendar that closed while it showed.
TEST(DateBox, KeysTypedIntoTheOpenCalendarLeaveTheDateAndNothingBehind) {
    testing::application();
    QtBackend& backend = install_backend();
    auto* window = static_cast<Dated*>(rt::open(std::make_unique<Dated>()));
    WindowView* view = backend.view_of(*window);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    auto* edit = view->findChild<QLineEdit*>("uo_1");
    ASSERT_NE(edit, nullptr);
    rt::dispatch([&] { window->uo_1.set_focus(); });
    QApplication::processEvents();

    QTest::keyClick(edit, Qt::Key_F4);
    auto* calendar = view->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->isVisible());
    QWidget* days = QApplication::focusWidget();
    ASSERT_NE(days, nullptr);
    QTest::keyClicks(days, "2");
    QApplication::processEvents();
    EXPECT_EQ(window->uo_1.text(), "2014-03-10");

    rt::dispatch([&] { window->user_close(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rt::collect_windows();
    QApplication::processEvents();
    EXPECT_EQ(rt::find_window("w_dated"), nullptr);
}

}  // namespace
}  // namespace desktop
