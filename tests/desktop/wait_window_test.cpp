// The wait window on the screen: painted at once, floating beside the window that works, taking
// no keys from it, under any question asked meanwhile, and gone on every road out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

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

        // A question meanwhile opens over the working window, never over the wait window.
        QWidget* parent_of_box = nullptr;
        QTimer::singleShot(0, [&parent_of_box] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                    parent_of_box = box->parentWidget();
                    box->findChild<QPushButton*>("ok")->click();
                }
        });
        rt::message_box("", "销售款未收取，已计入应收帐款!", rt::Icon::exclamation);
        EXPECT_EQ(parent_of_box, view);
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

}  // namespace
}  // namespace desktop
