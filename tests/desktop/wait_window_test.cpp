// The wait window on the screen: painted at once, floating beside the window that works, taking
// no keys from it, under any question asked meanwhile, and gone on every road out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "desktop/qt_backend.h"
#include "desktop/window_view.h"
#include "host/host_windows.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/message_box.h"
#include "tests/desktop/qt_test_application.h"

namespace desktop {
namespace {

class Working : public rt::Window {
  public:
    Working() : Window("w_working") { layout(rt::Column{sle_1}); }
    rt::SingleLineEdit sle_1{*this, "sle_1"};
};

QWidget* wait_view() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "w_wait" && top->isVisible()) return top;
    return nullptr;
}

TEST(WaitWindow, ShowsPaintedWithoutTakingTheKeysStandsUnderAQuestionAndAlwaysCloses) {
    testing::application();
    QtBackend& backend = install_backend();
    host::offer_host_services(rt::Registry::instance());
    rt::Window* working = rt::open(std::make_unique<Working>());
    WindowView* view = backend.view_of(*working);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));

    try {
        rt::WaitWindow wait("正在保存,请稍候.....");
        QWidget* shown = wait_view();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->findChild<QLabel*>("st_1")->text(), QString::fromUtf8("正在保存,请稍候....."));
        EXPECT_FALSE(shown->grab().isNull());
        EXPECT_EQ(QApplication::activeWindow(), view);  // the clerk's window keeps the keys
        EXPECT_FALSE(shown->windowFlags() & Qt::WindowStaysOnTopHint);

        // A question meanwhile opens over the working window, never over the wait window, and
        // stands clear of it, so that each can be read.
        QWidget* parent_of_box = nullptr;
        QRect box_at;
        QTimer::singleShot(0, [&parent_of_box, &box_at] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                    parent_of_box = box->parentWidget();
                    box_at = box->frameGeometry();
                    box->findChild<QPushButton*>("ok")->click();
                }
        });
        rt::message_box("", "销售款未收取，已计入应收帐款!", rt::Icon::exclamation);
        EXPECT_EQ(parent_of_box, view);
        ASSERT_FALSE(box_at.isEmpty());
        EXPECT_FALSE(box_at.intersects(shown->frameGeometry())) << "the box covers the wait window";
        throw std::runtime_error("保存失败");
    } catch (const std::runtime_error&) {
    }
    rt::collect_windows();
    QApplication::processEvents();
    EXPECT_EQ(wait_view(), nullptr);
    EXPECT_EQ(rt::find_window("w_wait"), nullptr);

    rt::drop_all();
    rt::collect_windows();
}

// Long work behind the wait window hands the event loop a moment now and then: what waits to be
// drawn is drawn and the bar shows how far the work has come, while the windows' timers keep still
// (their handlers would run inside the work). With no wait window open nothing runs meanwhile, nor
// in the first moments after it showed its text: a short work is over before anyone sees it wait.
TEST(WaitWindow, LongWorkKeepsTheScreenDrawnAndShowsHowFarItHasCome) {
    testing::application();
    install_backend();
    host::offer_host_services(rt::Registry::instance());
    auto* working = static_cast<Working*>(rt::open(std::make_unique<Working>()));
    int ticks = 0;
    working->on("timer", [&ticks] { ++ticks; });
    bool drawn = false;
    QTimer::singleShot(0, [&drawn] { drawn = true; });
    rt::still_working(1, 4);
    EXPECT_FALSE(drawn);  // no wait window: the work holds the loop

    {
        rt::WaitWindow wait("正在统计库存,请稍候.....");
        drawn = false;
        working->start_timer(0.001);
        QTimer::singleShot(0, [&drawn] { drawn = true; });
        std::this_thread::sleep_for(std::chrono::milliseconds(60));  // the timer is due meanwhile
        rt::still_working(1, 4);
        EXPECT_FALSE(drawn);
        EXPECT_EQ(wait_view()->findChild<QProgressBar*>("progress"), nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        rt::still_working(1, 4);
        EXPECT_TRUE(drawn);
        EXPECT_EQ(ticks, 0);
        QWidget* shown = wait_view();
        ASSERT_NE(shown, nullptr);
        auto* bar = shown->findChild<QProgressBar*>("progress");
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->maximum(), 4);
        EXPECT_EQ(bar->value(), 1);
        EXPECT_GE(shown->height(), bar->geometry().bottom());
        // A step soon after the last draws nothing again; one a moment later does.
        rt::still_working(2, 4);
        EXPECT_EQ(bar->value(), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        rt::still_working(3, 4);
        EXPECT_EQ(bar->value(), 3);
        EXPECT_EQ(ticks, 0);
        working->start_timer(0);
    }
    rt::drop_all();
    rt::collect_windows();
}

}  // namespace
}  // namespace desktop
