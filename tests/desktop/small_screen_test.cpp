// On a small screen what the keyboard reaches comes into sight: a grid scrolls to its current cell
// no further than it must and takes its leading columns back once it has room, a sheet wider than
// the frame scrolls to the cell, and the navigation pane leaves the sheets the room it can.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <string>

#include "desktop/frame_view.h"
#include "desktop/qt_backend.h"
#include "desktop/window_view.h"
#include "runtime/datawindow/builder.h"
#include "runtime/objects/registry.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/frame.h"
#include "tests/desktop/qt_test_application.h"

namespace desktop {
namespace {

constexpr int column_width = 110;

// A record of nine columns, as wide together as the cash form, whose entry starts in the third,
// with a total under its fifth.
rt::dw::Definition wide_record() {
    rt::dw::GridSpec spec;
    spec.name = "d_wide_record";
    for (int i = 1; i <= 9; ++i)
        spec.columns.push_back({.name = "c" + std::to_string(i),
                                .type = i == 5 ? rt::dw::ColumnType::decimal : rt::dw::ColumnType::text,
                                .heading = "栏目" + std::to_string(i),
                                .width = column_width});
    spec.totals = {{.under = "c5"}};
    return rt::dw::build(spec);
}

class WideRecord : public rt::Window {
  public:
    explicit WideRecord(const char* name, bool wide_header = false) : Window(name) {
        dw_1.set_definition(wide_record());
        if (wide_header) {
            // A caption that keeps the sheet wider than a small screen's frame.
            st_1.set_text(std::string(100, 'W'));
            layout(rt::Column{rt::Row{sle_1, st_1}, rt::Grow{dw_1}});
        } else {
            layout(rt::Column{rt::Grow{dw_1}});
        }
        on("open", [this] {
            dw_1.set_column("c3");
            dw_1.scroll_to_row(dw_1.insert_row());
            dw_1.set_focus();
        });
    }
    rt::SingleLineEdit sle_1{*this, "sle_1"};
    rt::StaticText st_1{*this, "st_1"};
    rt::DataWindow dw_1{*this, "dw_1"};
};

QRect cell_in(QTableView& table, int column) { return table.visualRect(table.model()->index(0, column)); }

bool shows_whole(QTableView& table, int column) { return table.viewport()->rect().contains(cell_in(table, column)); }

// Opens the window and shows its view at that size; null where either fails.
WindowView* shown_at(std::unique_ptr<rt::Window> made, QSize size) {
    testing::application();
    QtBackend& backend = install_backend();
    rt::Window* window = rt::open(std::move(made));
    if (!window) return nullptr;
    WindowView* view = backend.view_of(*window);
    view->resize(size);
    view->show();
    return QTest::qWaitForWindowExposed(view) ? view : nullptr;
}

TEST(SmallScreen, AGridScrollsToItsCellNoFurtherThanItMustAndTakesItsLeadingColumnsBack) {
    WindowView* view = shown_at(std::make_unique<WideRecord>("w_wide_record"), {520, 200});
    ASSERT_NE(view, nullptr);
    auto* window = static_cast<WideRecord*>(&view->window());
    auto* table = view->findChild<QTableView*>("dw_1");
    ASSERT_NE(table, nullptr);
    QScrollBar* across = table->horizontalScrollBar();

    // The entry starts in the third column, which fits beside the first two: none is scrolled away,
    // though the cursor came there before the window had its size.
    ASSERT_GE(table->viewport()->width(), 3 * column_width);
    EXPECT_EQ(across->value(), 0);
    EXPECT_TRUE(shows_whole(*table, 0));

    // A column beyond the edge scrolls in only as far as it must: the first still shows in part.
    rt::dispatch([&] { window->dw_1.set_column("c5"); });
    QApplication::processEvents();
    ASSERT_LT(table->viewport()->width(), 5 * column_width);
    EXPECT_TRUE(shows_whole(*table, 4));
    EXPECT_GT(across->value(), 0);
    EXPECT_GT(cell_in(*table, 0).right(), 0);
    // Its total stays under it.
    auto* total = table->findChild<QLabel*>("c5_sum");
    ASSERT_NE(total, nullptr);
    EXPECT_NEAR(total->geometry().right(), cell_in(*table, 4).right(), 1);

    // Given room for all five, the grid shows them from the first again.
    view->resize(900, 200);
    QApplication::processEvents();
    EXPECT_EQ(across->value(), 0);
    EXPECT_TRUE(shows_whole(*table, 4));

    // Narrowed, it keeps the current cell in sight.
    view->resize(300, 200);
    QApplication::processEvents();
    EXPECT_TRUE(shows_whole(*table, 4));

    // Scrolled by hand, it stays where it was when only its height changes (a hint line under it
    // taking a second line as the pointer moves).
    across->setValue(across->maximum());
    view->resize(300, 260);
    QApplication::processEvents();
    EXPECT_EQ(across->value(), across->maximum());
    rt::drop_all();
    rt::collect_windows();
}

// The cash form's shape: a number before the first column that takes input, an amount after the
// last, neither of which the keyboard can reach.
class RecordWithFixedEnds : public rt::Window {
  public:
    RecordWithFixedEnds() : Window("w_fixed_ends") {
        rt::dw::Definition record = wide_record();
        record.columns.front().protect = "1";
        record.columns.back().protect = "1";
        dw_1.set_definition(record);
        layout(rt::Column{rt::Grow{dw_1}});
        on("open", [this] {
            dw_1.scroll_to_row(dw_1.insert_row());
            dw_1.set_focus();
        });
    }
    rt::DataWindow dw_1{*this, "dw_1"};
};

TEST(SmallScreen, ACellReachedBringsTheColumnsBesideItThatTakeNoInputIntoSight) {
    WindowView* view = shown_at(std::make_unique<RecordWithFixedEnds>(), {520, 200});
    ASSERT_NE(view, nullptr);
    auto* window = static_cast<RecordWithFixedEnds*>(&view->window());
    auto* table = view->findChild<QTableView*>("dw_1");
    ASSERT_NE(table, nullptr);
    ASSERT_LT(table->viewport()->width(), 9 * column_width);
    // On to the last cell that takes input and the amount after it shows; back to the first and the
    // number before it shows again.
    struct Step {
        const char* column;
        int shown;
    };
    for (const Step step : {Step{"c8", 8}, Step{"c2", 0}, Step{"c8", 8}}) {
        rt::dispatch([&] { window->dw_1.set_column(step.column); });
        QApplication::processEvents();
        EXPECT_TRUE(shows_whole(*table, step.shown)) << step.column;
        EXPECT_TRUE(shows_whole(*table, step.shown == 0 ? 1 : 7)) << step.column;
    }
    rt::drop_all();
    rt::collect_windows();
}

// A list with the keyboard frames its rows, and the frame stays whole as the rows scroll under it:
// what scrolled is drawn anew, not only the strip that came into sight.
TEST(SmallScreen, AListScrolledSidewaysDrawsItsRowsAnewUnderItsFrame) {
    auto made = std::make_unique<WideRecord>("w_wide_list");
    rt::dw::Definition list = wide_record();
    for (auto& column : list.columns) column.protect = "1";
    made->dw_1.set_definition(list);
    WindowView* view = shown_at(std::move(made), {520, 200});
    ASSERT_NE(view, nullptr);
    auto* table = view->findChild<QTableView*>("dw_1");
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->hasFocus());
    QRegion painted;
    struct Painted : QObject {
        QRegion& region;
        explicit Painted(QRegion& r) : region(r) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } watch(painted);
    table->viewport()->installEventFilter(&watch);
    QApplication::processEvents();
    painted = QRegion();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QApplication::processEvents();
    ASSERT_GT(table->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(painted.intersected(table->viewport()->rect()), QRegion(table->viewport()->rect()));
    table->viewport()->removeEventFilter(&watch);
    rt::drop_all();
    rt::collect_windows();
}

TEST(SmallScreen, ASheetWiderThanTheFrameScrollsToTheCellTheCursorReached) {
    testing::application();
    QtBackend& backend = install_backend();
    rt::Registry::instance().add_window("w_wide_sheet",
                                        [] { return std::make_unique<WideRecord>("w_wide_sheet", true); });
    FrameView frame;
    backend.set_frame(&frame);
    frame.resize(800, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    auto* window = static_cast<WideRecord*>(rt::open("w_wide_sheet"));
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    WindowView* view = backend.view_of(*window);
    auto* area = qobject_cast<QScrollArea*>(view->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    auto* table = view->findChild<QTableView*>("dw_1");
    ASSERT_NE(table, nullptr);
    // The sheet is wider than its area, and the grid as wide as the sheet: the grid itself has all
    // its columns in its own view, and only the sheet can bring the last ones into sight.
    ASSERT_GT(view->width(), area->viewport()->width());
    ASSERT_TRUE(shows_whole(*table, 8));

    auto in_area = [&](int column) {
        const QRect cell = cell_in(*table, column);
        const QRect shown(table->viewport()->mapTo(area->viewport(), cell.topLeft()), cell.size());
        return area->viewport()->rect().contains(shown);
    };
    ASSERT_FALSE(in_area(8));
    rt::dispatch([&] { window->dw_1.set_column("c9"); });
    QApplication::processEvents();
    EXPECT_TRUE(in_area(8));
    rt::dispatch([&] { window->dw_1.set_column("c1"); });
    QApplication::processEvents();
    EXPECT_TRUE(in_area(0));

    // The same cursor moved in a grid that has not the keyboard leaves the sheet where it is.
    rt::dispatch([&] {
        window->sle_1.set_focus();
        window->dw_1.set_column("c9");
    });
    QApplication::processEvents();
    EXPECT_FALSE(in_area(8));
    backend.set_frame(nullptr);
    rt::drop_all();
    rt::collect_windows();
}

// A list of one column (the repair orders' states) beside a wide one.
class NarrowBesideWide : public rt::Window {
  public:
    NarrowBesideWide() : Window("w_narrow_beside_wide") {
        rt::dw::GridSpec narrow;
        narrow.name = "d_narrow";
        narrow.columns = {{.name = "zt", .heading = "维修状态", .width = column_width}};
        dw_1.set_definition(rt::dw::build(narrow));
        dw_2.set_definition(wide_record());
        layout(rt::Row{dw_1, rt::Grow{dw_2}});
    }
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::DataWindow dw_2{*this, "dw_2"};
};

TEST(SmallScreen, AListOfOneColumnLeavesTheRestOfItsRowToTheGridBesideIt) {
    WindowView* view = shown_at(std::make_unique<NarrowBesideWide>(), {620, 300});
    ASSERT_NE(view, nullptr);
    auto* narrow = view->findChild<QTableView*>("dw_1");
    auto* wide = view->findChild<QTableView*>("dw_2");
    ASSERT_TRUE(narrow && wide);
    // Its column, its frame and room for a scroll bar, and no more.
    EXPECT_GE(narrow->viewport()->width(), column_width);
    EXPECT_LE(narrow->width(), column_width + 40);
    EXPECT_GT(wide->width(), 400);
    rt::drop_all();
    rt::collect_windows();
}

TEST(SmallScreen, TheNavigationPaneTakesAFifthOfASmallScreen) {
    testing::application();
    install_backend();
    rt::frame().set_menu({{.caption = "生产管理/生产加工配料表", .class_name = "w_nowhere"}});
    FrameView frame;
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LE(room.width(), 1000) << "the test's screen is a small one";
    frame.setGeometry(room);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QApplication::processEvents();
    auto* pane = frame.findChild<QDockWidget*>("navigation_pane");
    ASSERT_NE(pane, nullptr);
    EXPECT_LE(pane->width(), std::max(room.width() / 5, 160));
    // Its longest entry still shows whole.
    auto* tree = frame.findChild<QTreeWidget*>("navigation");
    const QTreeWidgetItem* longest = tree->topLevelItem(0)->child(0);
    EXPECT_LE(tree->visualItemRect(longest).left() + tree->fontMetrics().horizontalAdvance(longest->text(0)),
              tree->viewport()->width());
}

}  // namespace
}  // namespace desktop
