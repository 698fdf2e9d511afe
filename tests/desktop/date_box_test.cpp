// A date box through Qt: F4 opens its calendar, what is typed while the calendar stands open
// leaves nothing behind once it closes with its window, and a date typed and left in the box counts
// before its window asks to close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "desktop/qt_backend.h"
#include "desktop/window_view.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "tests/desktop/qt_test_application.h"

#include <string>
#include <vector>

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

// The window open and active, with the keyboard in its date box.
class DateBox : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::application();
        QtBackend& backend = install_backend();
        window = static_cast<Dated*>(rt::open(std::make_unique<Dated>()));
        view = backend.view_of(*window);
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view));
        edit = view->findChild<QLineEdit*>("uo_1");
        ASSERT_NE(edit, nullptr);
        rt::dispatch([&] { window->uo_1.set_focus(); });
        QApplication::processEvents();
    }
    // The window closed is gone, with its views.
    static bool gone() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        rt::collect_windows();
        QApplication::processEvents();
        return rt::find_window("w_dated") == nullptr;
    }
    Dated* window = nullptr;
    WindowView* view = nullptr;
    QLineEdit* edit = nullptr;
};

// Under the leak checker this fails where the calendar's own typing line was left behind by a
// calendar that closed while it showed.
TEST_F(DateBox, KeysTypedIntoTheOpenCalendarLeaveTheDateAndNothingBehind) {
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
    EXPECT_TRUE(gone());
}

// Ctrl+F4 and the close box leave the keyboard in the box: the date typed there is told as refused
// before the window's question, never over it.
TEST_F(DateBox, ADateLeftTypedInTheBoxIsToldBeforeTheWindowAsksToClose) {
    std::vector<std::string> heard;
    window->on("closequery", [&] {
        heard.emplace_back("closequery");
        return 0L;
    });
    edit->selectAll();
    QTest::keyClicks(edit, "2014-02-30");
    // Each box that shows is heard and answered.
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                heard.push_back(box->text().toStdString());
                box->done(QMessageBox::Ok);
            }
    });
    answering.start(10);
    view->close_asked();
    answering.stop();
    EXPECT_EQ(heard, (std::vector<std::string>{std::string(rt::DateControl::refusal), "closequery"}));
    EXPECT_TRUE(gone());
}

}  // namespace
}  // namespace desktop
