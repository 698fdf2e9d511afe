// A top-most window on the screen: the clock floats above every window that is not top-most, those
// opened after it included, until it lets go.
#include <gtest/gtest.h>

#include <QApplication>

#include "desktop/qt_backend.h"
#include "desktop/window_view.h"
#include "qsheet/windows/windows.h"
#include "runtime/objects/registry.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "tests/desktop/qt_test_application.h"

namespace desktop {
namespace {

// An ordinary window that never asks to be top-most, opened second so that the clock has a
// newcomer to stay above.
class Later : public rt::Window {
  public:
    Later() : Window("w_later") { layout(rt::Column{sle_1}); }
    rt::SingleLineEdit sle_1{*this, "sle_1"};
};

// Reads the flag the widget carries, not the stacking order the desktop really gives it.
bool on_top(const QWidget* shown) { return shown->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

TEST(Topmost, TheClockStaysAboveTheWindowsOpenedAfterItUntilItLetsGo) {
    testing::application();
    QtBackend& backend = install_backend();
    // Comes before the open below, which finds the clock's class by name alone.
    qsheet::offer_export(rt::Registry::instance());
    rt::Window* clock = rt::open("w_timer");
    ASSERT_NE(clock, nullptr);
    QWidget* shown = backend.view_of(*clock);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isWindow());
    EXPECT_TRUE(on_top(shown));
    EXPECT_TRUE(shown->isVisible());

    rt::Window* later = rt::open(std::make_unique<Later>());
    ASSERT_NE(later, nullptr);
    EXPECT_FALSE(on_top(backend.view_of(*later)));
    EXPECT_TRUE(on_top(shown));

    clock->set_topmost(false);
    EXPECT_FALSE(on_top(shown));
    // Qt hides a widget whose window flags change through setWindowFlags, so being visible is
    // checked again after each switch, off and on.
    EXPECT_TRUE(shown->isVisible());
    clock->set_topmost(true);
    EXPECT_TRUE(on_top(shown));
    EXPECT_TRUE(shown->isVisible());

    // The runtime owns both windows, so clock, later and shown must not be used from here on.
    rt::drop_all();
    rt::collect_windows();
    QApplication::processEvents();
}

}  // namespace
}  // namespace desktop
