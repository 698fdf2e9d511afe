// The skinned button on a real widget: the mouse and the keys through Qt, its tip, and its faces.
// With STOCKBOOK_SHOTS naming a folder, every style in every state, wide and tall, is saved there as
// one picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include "desktop/qt_backend.h"
#include "desktop/views/control_view.h"
#include "desktop/views/tip_popup.h"
#include "desktop/window_view.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "system/skinned_button/xpbutton.h"
#include "tests/desktop/qt_test_application.h"

namespace desktop {
namespace {

// The fixture's window: an edit stands before the button, so Tab has somewhere to start from and
// return to, and the clicked handler leaves a record the tests can read.
class Buttons : public rt::Window {
  public:
    Buttons() : Window("w_buttons") {
        layout(rt::Column{sle_1, cb_1});
        cb_1.set_text("确定");
        cb_1.tag = "保存这张单据";
        cb_1.preferred_size = {90, 24};
        // The balloon test depends on the tip style chosen here, and the mouse tests compare the
        // faces of style 6; the style sheet test sets its own style over it.
        cb_1.on("ue_init", [this] {
            cb_1.ii_style = 6;
            cb_1.ii_tipstyle = 2;
        });
        // The handler notes the pressed flag as it stands while the click is being handled. The
        // field starts true, so a test that finds it false knows that the handler ran and that the
        // button was already up.
        cb_1.on("clicked", [this] {
            ++clicks;
            pressed_at_click = cb_1.ib_pressed;
        });
    }
    rt::SingleLineEdit& sle_1 = add<rt::SingleLineEdit>("sle_1");
    uo_xpbutton& cb_1 = add<uo_xpbutton>("cb_1");
    int clicks = 0;
    bool pressed_at_click = true;
};

class SelfDrawnView : public ::testing::Test {
  protected:
    // A fatal failure here skips the test body, but TearDown still runs, which is why TearDown
    // uses none of the pointers below.
    void SetUp() override {
        testing::application();
        // A hover with the button held is a press: a test before this one must not leave it held.
        ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton) << "the mouse button is still held";
        backend = &install_backend();
        // Ownership passes to the runtime with the move; the fixture keeps a plain pointer, good
        // until TearDown drops the windows.
        window = static_cast<Buttons*>(rt::open(std::make_unique<Buttons>()));
        view = backend->view_of(*window);
        view->ensure_built();
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        widget = view->view_of(window->cb_1)->widget();
        edit = view->view_of(window->sle_1)->widget();
        // The tests' coordinates rest on this size: (45, 12) is the middle of the button and x =
        // 140 lies outside it.
        widget->setFixedSize(90, 24);
        QApplication::processEvents();
    }
    void TearDown() override {
        rt::drop_all();
        rt::collect_windows();
        QApplication::processEvents();
    }
    // grab() renders the widget at the call, so the colour shows the present state without waiting
    // for a paint event.
    QRgb middle() { return widget->grab().toImage().pixel(45, 12); }

    QtBackend* backend = nullptr;
    Buttons* window = nullptr;
    WindowView* view = nullptr;
    QWidget* widget = nullptr;
    QWidget* edit = nullptr;
};

TEST_F(SelfDrawnView, AClickWithTheMouseComesOnceAfterTheRelease) {
    ASSERT_EQ(window->cb_1.width(), 90);
    // Taken before the pointer arrives, since both the hover and the drag away are judged against
    // this colour.
    const QRgb idle = middle();
    QTest::mouseMove(widget, QPoint(40, 10));
    const QRgb hovered = middle();
    EXPECT_NE(hovered, idle);
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_TRUE(window->cb_1.ib_pressed);
    EXPECT_TRUE(window->cb_1.has_focus());
    EXPECT_NE(middle(), hovered);
    EXPECT_EQ(window->clicks, 0);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(window->clicks, 1);
    EXPECT_FALSE(window->pressed_at_click);

    // Pressed, dragged off and let go outside: no click, and the face is back to normal at once.
    QTest::mouseMove(widget, QPoint(42, 12));
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(42, 12));
    // Built by hand to state that the left button is still held during the move: no button
    // changed, but the left one is down. At x = 140 the pointer is 50 past the edge of a widget 90
    // wide.
    QMouseEvent away(QEvent::MouseMove, QPointF(140, 10), widget->mapToGlobal(QPointF(140, 10)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(widget, &away);
    EXPECT_FALSE(window->cb_1.ib_pressed);
    // Checked before the release, so it is the move alone that must restore the face.
    EXPECT_EQ(middle(), idle);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(140, 10));
    EXPECT_EQ(window->clicks, 1);
}

TEST_F(SelfDrawnView, TabThenSpaceOrEnterClicksFromTheKeyboard) {
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_TRUE(window->cb_1.has_focus());
    EXPECT_TRUE(widget->hasFocus());
    EXPECT_EQ(window->clicks, 0);
    // Press and release are sent apart to see the pressed state between them; Space clicks on the
    // release.
    QTest::keyPress(widget, Qt::Key_Space);
    EXPECT_TRUE(window->cb_1.ib_pressed);
    QTest::keyRelease(widget, Qt::Key_Space);
    EXPECT_EQ(window->clicks, 1);
    QTest::keyClick(widget, Qt::Key_Return);
    EXPECT_EQ(window->clicks, 2);
    // Tab leaves the button as it leaves any control.
    QTest::keyClick(widget, Qt::Key_Tab);
    EXPECT_TRUE(window->sle_1.has_focus());
}

TEST_F(SelfDrawnView, TheTagShowsAsABalloonTipOverTheButton) {
    QTest::mouseMove(widget, QPoint(30, 10));
    // Sent directly, so the test does not wait out Qt's hover delay before a tip.
    QHelpEvent help(QEvent::ToolTip, QPoint(30, 10), widget->mapToGlobal(QPoint(30, 10)));
    QApplication::sendEvent(widget, &help);
    TipPopup& tip = TipPopup::instance();
    EXPECT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.text(), QString::fromUtf8("保存这张单据"));
    EXPECT_TRUE(tip.balloon());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
    EXPECT_FALSE(tip.isVisible());
    EXPECT_FALSE(window->cb_1.ib_mouseover);
}

// One face of the button as Qt paints it.
QImage face(uo_xpbutton& button, QWidget& widget, QSize size) {
    // The resize is processed before the restyle event, so its handler meets the new size along
    // with the fields the caller has just set.
    widget.setFixedSize(size);
    QApplication::processEvents();
    button.trigger("ue_restyle");
    return widget.grab().toImage();
}

TEST_F(SelfDrawnView, EveryStyleInEveryStatePaintsAFace) {
    struct State {
        const char* name;
        bool over, pressed, is_default, enabled, checked, focus;
    };
    // The loop sets the focus before the enabled flag, so the state that takes the focus must not
    // follow the disabled one directly: set_focus() would reach a button still disabled.
    const State states[] = {
        {"普通", false, false, false, true, false, false}, {"悬停", true, false, false, true, false, false},
        {"按下", true, true, false, true, false, false},   {"禁用", false, false, false, false, false, false},
        {"默认", false, false, true, true, false, false},  {"焦点", false, false, false, true, false, true},
        {"选中", false, false, false, true, true, false}};
    const QSize sizes[] = {{90, 25}, {240, 25}, {70, 56}};
    // A block a style, a column a state; in each, the frame's own size, wide, and tall.
    const int cell_w = 250, block_h = 124, offsets[] = {0, 31, 62};
    // The 7 and the 12 must keep step with the states and the style loop. The sheet comes to 1790
    // by 1512, with 40 at the left for style numbers and 24 on top for state names.
    QImage sheet(40 + cell_w * 7, 24 + 12 * block_h, QImage::Format_RGB32);
    sheet.fill(QColor(200, 200, 200));
    QPainter painter(&sheet);
    uo_xpbutton& button = window->cb_1;
    button.is_picturename = "Save!";
    for (int style = 0; style < 12; ++style) {
        button.ii_style = style;
        for (std::size_t s = 0; s < std::size(states); ++s) {
            const State& state = states[s];
            // The focus first: leaving the button lets it go.
            if (state.focus)
                button.set_focus();
            else
                window->sle_1.set_focus();
            button.set_enabled(state.enabled);
            button.ib_mouseover = state.over;
            button.ib_pressed = state.pressed;
            button.is_default = state.is_default;
            button.ib_checked = state.checked;
            button.set_text(state.name);
            for (int k = 0; k < 3; ++k) {
                const QImage shot = face(button, *widget, sizes[k]);
                // A grabbed picture is measured in device pixels, hence the ratio.
                ASSERT_EQ(shot.size(), sizes[k] * widget->devicePixelRatio());
                // Style 2 in the fourth state (s = 3), wide (k = 1), lands at x = 40 + 750 = 790
                // and y = 24 + 248 + 31 = 303.
                const int x = 40 + static_cast<int>(s) * cell_w, y = 24 + style * block_h + offsets[k];
                painter.drawImage(QPoint(x, y), shot);
                if (style == 0 && k == 0) painter.drawText(QPoint(x, 16), QString::fromUtf8(state.name));
                if (s == 0 && k == 0) painter.drawText(QPoint(8, y + 16), QString::number(style));
            }
        }
    }
    // The painter must let go of the image before it is saved.
    painter.end();
    // Without the variable the picture is discarded and the size checks above are the test; with
    // it, a folder that cannot be written to fails the test.
    if (const char* folder = std::getenv("STOCKBOOK_SHOTS")) {
        EXPECT_TRUE(sheet.save(QString::fromUtf8(folder) + "/button_styles.png"));
    }
}

}  // namespace
}  // namespace desktop
