// A text control whose text changes: drawn anew where it stands while it takes the same room, the
// window laid out again where it takes more, and its window's ground drawn by the text itself with
// the same pixels the window would draw.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <memory>
#include <string>

#include "desktop/qt_backend.h"
#include "desktop/views/control_view.h"
#include "desktop/window_view.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "tests/desktop/qt_test_application.h"

namespace desktop {
namespace {

class Totals : public rt::Window {
  public:
    Totals() : Window("w_totals") {
        layout(rt::Column{rt::Row{st_1, sle_1, rt::Space{}}, st_2, rt::Row{cb_1, rt::Space{}}});
        st_1.set_text("85.00");
        st_2.set_text(sentence);
        cb_1.set_text("保存");
    }
    static constexpr const char* sentence = "请在这里输入商品的名称或者编码,再输入数量";
    rt::StaticText st_1{*this, "st_1"};
    rt::SingleLineEdit sle_1{*this, "sle_1"};
    rt::StaticText st_2{*this, "st_2"};
    rt::Button cb_1{*this, "cb_1"};
};

// What reaches a widget: calls for a new layout and paints.
class Heard : public QObject {
  public:
    int layouts = 0;
    int paints = 0;
    void clear() { layouts = paints = 0; }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) ++layouts;
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The window as a sheet shows it, in a scroll area that fills the window's ground; or alone, as a
// window of its own whose ground Qt draws.
class TextControl : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        testing::application();
        QtBackend& backend = install_backend();
        window = static_cast<Totals*>(rt::open(std::make_unique<Totals>()));
        ASSERT_NE(window, nullptr);
        view = backend.view_of(*window);
        QWidget* shown = view;
        if (GetParam()) {
            area = std::make_unique<QScrollArea>();
            area->setWidgetResizable(true);
            area->setFrameShape(QFrame::NoFrame);
            area->setWidget(view);
            shown = area.get();
        }
        shown->resize(480, 200);
        shown->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
        QApplication::processEvents();
        figure = label_of(window->st_1);
        hint = label_of(window->st_2);
        view->installEventFilter(&on_window);
        figure->installEventFilter(&on_figure);
        hint->installEventFilter(&on_hint);
    }
    void TearDown() override {
        if (area) area->takeWidget();
        rt::drop_all();
        rt::collect_windows();
        QApplication::processEvents();
    }
    QLabel* label_of(rt::Control& control) { return static_cast<QLabel*>(view->view_of(control)->widget()); }
    void set(rt::StaticText& text, const std::string& shown) {
        rt::dispatch([&] { text.set_text(shown); });
        QApplication::processEvents();
    }
    // The window drawn whole, the texts drawing nothing of their ground.
    QImage drawn_by_the_window() {
        const bool own[] = {figure->testAttribute(Qt::WA_OpaquePaintEvent),
                            hint->testAttribute(Qt::WA_OpaquePaintEvent)};
        figure->setAttribute(Qt::WA_OpaquePaintEvent, false);
        hint->setAttribute(Qt::WA_OpaquePaintEvent, false);
        QImage drawn = view->grab().toImage();
        figure->setAttribute(Qt::WA_OpaquePaintEvent, own[0]);
        hint->setAttribute(Qt::WA_OpaquePaintEvent, own[1]);
        return drawn;
    }

    std::unique_ptr<QScrollArea> area;
    Totals* window = nullptr;
    WindowView* view = nullptr;
    QLabel* figure = nullptr;
    QLabel* hint = nullptr;
    Heard on_window, on_figure, on_hint;
};

TEST_P(TextControl, ANewTextOfTheSameRoomIsDrawnWithoutLayingTheWindowOutAndOneOfAnotherIsLaidOut) {
    // Laid out in a sheet, and in a window of its own: there a wrapped text's height at the window's
    // least width sets the window's least size, and the window is laid out at each new sentence.
    const struct {
        rt::StaticText Totals::*text;
        std::string shown;
        bool in_sheet;
        bool alone;
    } cases[] = {
        {&Totals::st_1, "58.00", false, false},                                     // the same digits in another order
        {&Totals::st_1, "1,058.00", true, true},                                    // a figure that grows
        {&Totals::st_1, "8.00", true, true},                                        // and shrinks
        {&Totals::st_2, "请在这里输入商品的编码或者名称,再输入数量", false, true},  // as many characters
        {&Totals::st_2, "请在这里输入商品的名称或者编码,再输入数量和单价,最后按回车键保存这一行商品", true, true},
        {&Totals::st_1, "这张单据已经保存过了,不能再改动其中的商品", true, true},  // a figure becomes a sentence
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.shown);
        rt::StaticText& text = window->*each.text;
        QLabel* label = label_of(text);
        const QRect before = label->geometry();
        on_window.clear();
        Heard& on_label = label == figure ? on_figure : on_hint;
        on_label.clear();
        set(text, each.shown);
        EXPECT_EQ(label->text(), QString::fromStdString(each.shown));
        const bool laid_out = GetParam() ? each.in_sheet : each.alone;
        EXPECT_EQ(on_window.layouts, laid_out ? 1 : 0);
        EXPECT_GE(on_label.paints, 1);
        if (!laid_out) {
            EXPECT_EQ(label->geometry(), before);
        }
        // Shown whole, at the size it asks for.
        EXPECT_GE(label->width(), label->minimumSizeHint().width());
        if (label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        } else {
            EXPECT_GE(label->width(), label->sizeHint().width());
        }
    }
}

TEST_P(TextControl, ATextDrawsItsWindowsGroundItselfWithTheWindowsPixels) {
    // Texts that change as the clerk works: a figure, and a hint of a sentence.
    set(window->st_1, "58.00");
    set(window->st_2, "请在这里输入商品的编码或者名称,再输入数量");
    on_window.clear();
    on_figure.clear();
    on_hint.clear();
    set(window->st_1, "85.00");
    set(window->st_2, Totals::sentence);
    EXPECT_EQ(on_window.paints, 0);
    EXPECT_EQ(on_figure.paints, 1);
    EXPECT_EQ(on_hint.paints, 1);
    ASSERT_TRUE(figure->testAttribute(Qt::WA_OpaquePaintEvent));
    ASSERT_TRUE(hint->testAttribute(Qt::WA_OpaquePaintEvent));
    const QImage own = view->grab().toImage();
    EXPECT_EQ(own, drawn_by_the_window());

    // Disabled, its letters grey on the window's ground all the same.
    rt::dispatch([&] { window->st_2.set_enabled(false); });
    QApplication::processEvents();
    const QImage disabled = view->grab().toImage();
    EXPECT_EQ(disabled, drawn_by_the_window());
}

INSTANTIATE_TEST_SUITE_P(SheetOrWindow, TextControl, ::testing::Bool());

}  // namespace
}  // namespace desktop
