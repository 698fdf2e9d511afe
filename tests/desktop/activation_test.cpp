// A window that goes behind a box and comes to the front again draws anew only what looks
// different then: a list whose colours are the same either way, and whose picture is so the same,
// keeps it; one whose current row turns grey draws it, and the widgets inside a list still hear
// of the change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <map>
#include <memory>

#include "desktop/message_box.h"
#include "desktop/qt_backend.h"
#include "desktop/window_view.h"
#include "runtime/datawindow/builder.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/message_box.h"
#include "tests/desktop/qt_test_application.h"

namespace desktop {
namespace {

// Counts the paint events of the widgets it watches.
class Paints : public QObject {
  public:
    void watch(QWidget* widget) {
        widget->installEventFilter(this);
        counts_[widget] = 0;
    }
    int of(QWidget* widget) const { return counts_.at(widget); }
    void clear() {
        for (auto& [widget, count] : counts_) count = 0;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++counts_[static_cast<QWidget*>(watched)];
        return false;
    }

  private:
    std::map<QWidget*, int> counts_;
};

QTableWidget* list_in(QWidget& window) {
    auto* list = new QTableWidget(30, 4);
    for (int row = 0; row < 30; ++row)
        for (int column = 0; column < 4; ++column)
            list->setItem(row, column, new QTableWidgetItem(QString::number(row * 4 + column)));
    list->setCurrentCell(2, 1);
    list->item(2, 1)->setSelected(true);
    window.layout()->addWidget(list);
    return list;
}

void settle() {
    for (int turn = 0; turn < 3; ++turn) QApplication::processEvents();
}

TEST(Activation, OnlyWhatLooksDifferentInAWindowBehindABoxIsDrawnAnew) {
    testing::application();
    QWidget window;
    new QVBoxLayout(&window);
    QTableWidget* same = list_in(window);
    QTableWidget* greyed = list_in(window);
    QPalette grey = greyed->palette();
    grey.setColor(QPalette::Inactive, QPalette::Highlight, Qt::lightGray);
    greyed->setPalette(grey);
    // A label inside the rows, drawn over a ground of its own, whose text greys with its window.
    auto* inside = new QLabel(QStringLiteral("12"), same->viewport());
    inside->setAutoFillBackground(true);
    QPalette label = inside->palette();
    label.setColor(QPalette::Inactive, QPalette::WindowText, Qt::gray);
    inside->setPalette(label);
    // The list that greys has the keyboard, so that its current cell shows in full colour in front.
    greyed->setFocus();
    window.resize(500, 700);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    settle();

    // As the lists stand in front: the one spared draws the same behind the box.
    const QImage same_in_front = same->viewport()->grab().toImage();
    const QImage greyed_in_front = greyed->viewport()->grab().toImage();
    Paints paints;
    for (QWidget* watched :
         {same->viewport(), same->horizontalHeader()->viewport(), greyed->viewport(), static_cast<QWidget*>(inside)})
        paints.watch(watched);
    QWidget box;
    box.resize(200, 80);
    for (int round = 0; round < 2; ++round) {
        paints.clear();
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        settle();
        EXPECT_EQ(paints.of(same->viewport()), 0) << round;
        EXPECT_EQ(paints.of(same->horizontalHeader()->viewport()), 0) << round;
        EXPECT_GT(paints.of(greyed->viewport()), 0) << round;
        EXPECT_GT(paints.of(inside), 0) << round;
        EXPECT_EQ(same->viewport()->grab().toImage(), same_in_front) << round;
        EXPECT_NE(greyed->viewport()->grab().toImage(), greyed_in_front) << round;

        paints.clear();
        box.hide();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        settle();
        EXPECT_EQ(paints.of(same->viewport()), 0) << round;
        EXPECT_GT(paints.of(greyed->viewport()), 0) << round;
        EXPECT_GT(paints.of(inside), 0) << round;
    }
}

class Lines : public rt::Window {
  public:
    Lines() : Window("w_lines") {
        rt::dw::GridSpec spec;
        spec.name = "d_lines";
        spec.columns = {{.name = "spmc", .type = rt::dw::ColumnType::text, .heading = "商品名称"},
                        {.name = "xsje", .type = rt::dw::ColumnType::decimal, .heading = "金额"}};
        dw_1.set_definition(rt::dw::build(spec));
        layout(rt::Column{sle_1, rt::Grow{dw_1}});
    }
    rt::SingleLineEdit sle_1{*this, "sle_1"};
    rt::DataWindow dw_1{*this, "dw_1"};
};

// The question of a save over a window of lines, the keyboard in a box beside them: the lines
// stand as they were drawn while it shows and after it has gone.
TEST(Activation, AQuestionOverAWindowOfLinesLeavesTheLinesAsTheyWereDrawn) {
    testing::application();
    QtBackend& backend = install_backend();
    auto* window = static_cast<Lines*>(rt::open(std::make_unique<Lines>()));
    ASSERT_NE(window, nullptr);
    rt::dispatch([&] {
        for (int row = 1; row <= 20; ++row) {
            window->dw_1.insert_row();
            window->dw_1.set_item(row, "spmc", rt::Value("螺丝"));
            window->dw_1.set_item(row, "xsje", rt::Value(row));
        }
        window->sle_1.set_focus();
    });
    WindowView* view = backend.view_of(*window);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    settle();
    auto* rows = view->findChild<QTableView*>("dw_1");
    ASSERT_NE(rows, nullptr);
    Paints paints;
    paints.watch(rows->viewport());
    paints.watch(rows->horizontalHeader()->viewport());
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(box));
                settle();
                EXPECT_EQ(paints.of(rows->viewport()), 0);
                box->findChild<QPushButton*>("yes")->click();
            }
    });
    EXPECT_EQ(rt::message_box("", "是否确认保存单据?", rt::Icon::exclamation, rt::Buttons::yes_no, 2), 1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    settle();
    EXPECT_EQ(paints.of(rows->viewport()), 0);
    EXPECT_EQ(paints.of(rows->horizontalHeader()->viewport()), 0);
    rt::drop_all();
    rt::collect_windows();
    QApplication::processEvents();
}

}  // namespace
}  // namespace desktop
