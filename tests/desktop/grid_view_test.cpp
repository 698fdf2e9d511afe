// The grid's view: typed text stays pending when the focus leaves the grid, is accepted by a move
// to another cell, and the rows, headings and numbers show as the definition says.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "desktop/qt_backend.h"
#include "desktop/views/grid_model.h"
#include "desktop/window_view.h"
#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/library.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "tests/desktop/qt_test_application.h"
#include "tests/support/double_click.h"

namespace desktop {
namespace {

rt::dw::Definition lines() {
    rt::dw::GridSpec spec;
    spec.name = "d_lines";
    spec.columns = {
        {.name = "spmc", .type = rt::dw::ColumnType::text, .heading = "商品名称"},
        {.name = "xsje", .type = rt::dw::ColumnType::decimal, .heading = "金额"},
        {.name = "idbh", .type = rt::dw::ColumnType::integer, .heading = "行号", .visible = false},
        {.name = "flag",
         .type = rt::dw::ColumnType::text,
         .heading = "赠品",
         .edit = rt::dw::checkbox(),
         .initial = "N"},
    };
    return rt::dw::build(spec);
}

class Lines : public rt::Window {
  public:
    Lines() : Window("w_lines") {
        dw_1.set_definition(lines());
        layout(rt::Column{sle_1, rt::Grow{dw_1}});
        dw_1.on("itemchanged", [this](const rt::EventArgs& args) { changes.push_back(args.data); });
        dw_1.on("clicked", [this] { ++clicks; });
        dw_1.on("doubleclicked", [this] { ++double_clicks; });
    }
    rt::SingleLineEdit sle_1{*this, "sle_1"};
    rt::DataWindow dw_1{*this, "dw_1"};
    std::vector<std::string> changes;
    int clicks = 0, double_clicks = 0;
};

struct GridViewTest : ::testing::Test {
    void SetUp() override {
        testing::application();
        backend = &install_backend();
        window = static_cast<Lines*>(rt::open(std::make_unique<Lines>()));
        ASSERT_NE(window, nullptr);
        view = backend->view_of(*window);
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view));
        table = view->findChild<QTableView*>("dw_1");
        ASSERT_NE(table, nullptr);
    }
    void TearDown() override {
        rt::drop_all();
        rt::collect_windows();
    }
    void click_cell(int row, int column) {
        QRect cell = table->visualRect(table->model()->index(row, column));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QLineEdit* editor() { return table->findChild<QLineEdit*>("cell_editor"); }

    QtBackend* backend = nullptr;
    Lines* window = nullptr;
    WindowView* view = nullptr;
    QTableView* table = nullptr;
};

TEST_F(GridViewTest, TypedTextStaysPendingWhenTheFocusLeavesAndAMoveAcceptsIt) {
    rt::dispatch([&] {
        window->dw_1.insert_row();
        window->dw_1.insert_row();
    });
    click_cell(0, 0);
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), "M8");
    EXPECT_EQ(window->dw_1.pending_text(), std::optional<std::string>("M8"));

    // Qt itself would store the cell as its editor loses the focus; the runtime must not.
    QTest::mouseClick(view->findChild<QLineEdit*>("sle_1"), Qt::LeftButton);
    EXPECT_EQ(window->focused(), &window->sle_1);
    EXPECT_TRUE(window->dw_1.get_item(1, "spmc").is_null());
    EXPECT_TRUE(window->changes.empty());
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), "M8");  // still shown where it was typed

    // Back in the grid, a move to another cell accepts it, once.
    click_cell(1, 0);
    EXPECT_EQ(window->dw_1.get_item(1, "spmc").display(), "M8");
    EXPECT_EQ(window->changes, std::vector<std::string>{"M8"});
    EXPECT_EQ(window->dw_1.get_row(), 2);
}

TEST_F(GridViewTest, EnterAcceptsAndTheModelShowsMoneyRightAlignedWithHiddenColumnsLeftOut) {
    rt::dispatch([&] {
        window->dw_1.insert_row();
        window->dw_1.insert_row();
    });
    click_cell(0, 1);
    QTest::keyClicks(editor(), "12.5");
    QTest::keyClick(editor(), Qt::Key_Return);  // with no handler of its own, Enter moves as Tab does
    EXPECT_EQ(window->dw_1.get_item(1, "xsje").display(), "12.5");
    EXPECT_EQ(window->dw_1.get_row(), 1);
    EXPECT_EQ(window->dw_1.get_column_name(), "flag");

    QAbstractItemModel& model = *table->model();
    EXPECT_EQ(model.columnCount(), 3);  // idbh is hidden
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("商品名称"));
    EXPECT_EQ(model.index(0, 1).data().toString(), "12.50");
    EXPECT_EQ(model.index(0, 1).data(GridModel::AcceptedRole).toString(), "12.5");
    EXPECT_TRUE(model.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
}

// A cell the cursor comes to is typed over, as in a spreadsheet, whether the cursor came by a
// click, by Tab or with the focus from another control; F2 goes into its text to add to it.
// The current cell shows as a box, as a drop-down cell does: an empty one would show nothing else.
TEST_F(GridViewTest, TheCellBeingEditedShowsAsABoxEvenEmpty) {
    rt::dispatch([&] { window->dw_1.scroll_to_row(window->dw_1.insert_row()); });
    click_cell(0, 0);
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(editor()->text().isEmpty());
    EXPECT_TRUE(editor()->hasFrame());
}

TEST_F(GridViewTest, TypingInACellThatHoldsTextReplacesItUnlessF2WentIntoIt) {
    rt::dispatch([&] {
        window->dw_1.insert_row();
        window->dw_1.set_item(1, "spmc", rt::Value("螺丝"));
        window->dw_1.set_item(1, "xsje", rt::Value(12));
    });
    click_cell(0, 0);  // the old cell's editor goes later: the keys go where the focus is
    QTest::keyClicks(QApplication::focusWidget(), "M8");
    EXPECT_EQ(window->dw_1.pending_text(), std::optional<std::string>("M8"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(window->dw_1.get_column_name(), "xsje");
    QTest::keyClicks(QApplication::focusWidget(), "20");
    EXPECT_EQ(window->dw_1.pending_text(), std::optional<std::string>("20"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), "5");
    EXPECT_EQ(window->dw_1.pending_text(), std::optional<std::string>("205"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(window->dw_1.get_item(1, "xsje").display(), "205");
    EXPECT_EQ(window->dw_1.get_item(1, "spmc").display(), "M8");

    // The focus coming back from another control selects the cell's text too.
    click_cell(0, 0);
    QTest::mouseClick(view->findChild<QLineEdit*>("sle_1"), Qt::LeftButton);
    QTest::keyClick(view->findChild<QLineEdit*>("sle_1"), Qt::Key_Tab);
    ASSERT_EQ(window->focused(), &window->dw_1);
    QTest::keyClicks(QApplication::focusWidget(), "M6");
    EXPECT_EQ(window->dw_1.pending_text(), std::optional<std::string>("M6"));
}

// An editor left by the cursor stands again for the next cell of its column as a new one would:
// the cell's text, nothing of the last cell's to undo, the column's alignment. Its text is set once.
TEST_F(GridViewTest, AnEditorTakenAgainForItsColumnShowsTheNewCellsTextSetOnce) {
    rt::dispatch([&] {
        window->dw_1.insert_row();
        window->dw_1.insert_row();
        window->dw_1.set_item(1, "spmc", rt::Value("螺丝"));
        window->dw_1.set_item(2, "spmc", rt::Value("垫片"));
    });
    click_cell(0, 0);
    QPointer<QLineEdit> first = editor();
    ASSERT_NE(first, nullptr);
    QTest::keyClicks(first, "M8");
    ASSERT_TRUE(first->isUndoAvailable());
    click_cell(0, 1);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(editor()->alignment() & Qt::AlignRight);

    int changes = 0;
    QObject::connect(first, &QLineEdit::textChanged, [&changes] { ++changes; });
    click_cell(1, 0);
    ASSERT_EQ(editor(), first.data());
    EXPECT_EQ(first->text(), QString::fromUtf8("垫片"));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(first->isUndoAvailable());
    EXPECT_TRUE(first->alignment() & Qt::AlignLeft);
    EXPECT_EQ(first->selectedText(), first->text());
    QTest::keyClick(first, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(first->text(), QString::fromUtf8("垫片"));
}

// What an input method commits is typed as keys are: over the selected text, reported to the grid,
// and undone with Ctrl+Z; what it composes joins the text only once committed.
TEST_F(GridViewTest, AnInputMethodsTextIsTypedAndUndoneAsKeysAre) {
    rt::dispatch([&] {
        window->dw_1.insert_row();
        window->dw_1.set_item(1, "spmc", rt::Value("螺丝"));
    });
    click_cell(0, 0);
    QLineEdit* line = editor();
    ASSERT_NE(line, nullptr);
    auto send = [&](const QString& composed, const QString& committed) {
        QInputMethodEvent event(composed, {});
        event.setCommitString(committed);
        QApplication::sendEvent(line, &event);
    };
    send({}, QString::fromUtf8("灯泡"));
    EXPECT_EQ(line->text(), QString::fromUtf8("灯泡"));
    EXPECT_EQ(window->dw_1.pending_text(), std::optional<std::string>("灯泡"));
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(line->text(), QString::fromUtf8("螺丝"));
    EXPECT_EQ(window->dw_1.pending_text(), std::optional<std::string>("螺丝"));

    line->end(false);
    send(QStringLiteral("m"), {});
    send(QStringLiteral("mu"), {});
    EXPECT_EQ(line->text(), QString::fromUtf8("螺丝"));
    send({}, QString::fromUtf8("母"));
    EXPECT_EQ(line->text(), QString::fromUtf8("螺丝母"));
    send({}, QString::fromUtf8("钉"));
    EXPECT_EQ(line->text(), QString::fromUtf8("螺丝母钉"));
    EXPECT_EQ(window->dw_1.pending_text(), std::optional<std::string>("螺丝母钉"));
    // Texts typed one after another are taken back together, as keys typed are.
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(line->text(), QString::fromUtf8("螺丝"));
}

TEST_F(GridViewTest, ACheckBoxCellTicksOnAClickWhereTheCursorIsAndOnSpace) {
    rt::dispatch([&] { window->dw_1.insert_row(); });
    QAbstractItemModel& model = *table->model();
    click_cell(0, 2);  // the first click moves there
    EXPECT_EQ(window->dw_1.get_column_name(), "flag");
    EXPECT_EQ(window->dw_1.get_item(1, "flag").display(), "N");
    click_cell(0, 2);
    EXPECT_EQ(window->dw_1.get_item(1, "flag").display(), "Y");
    EXPECT_EQ(model.index(0, 2).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(window->dw_1.get_item(1, "flag").display(), "N");
}

TEST_F(GridViewTest, AClickInTheCellBeingEditedStillReachesTheGrid) {
    rt::dispatch([&] { window->dw_1.insert_row(); });
    click_cell(0, 0);
    ASSERT_NE(editor(), nullptr);
    const int before = window->clicks;
    QTest::mouseClick(editor(), Qt::LeftButton);
    EXPECT_EQ(window->clicks, before + 1);
    testing_support::double_click(editor());
    EXPECT_EQ(window->double_clicks, 1);
    EXPECT_EQ(window->dw_1.get_column_name(), "spmc");
}

// Every row is as high as the next and nothing measures all of them, so a list of 100,000 rows shows
// and scrolls at once (a few milliseconds a page here; the bound only catches a view that walks them).
TEST_F(GridViewTest, AHundredThousandRowsShowAndScrollWithoutWalkingThem) {
    rt::dispatch([&] {
        for (long r = 1; r <= 100000; ++r) {
            long row = window->dw_1.insert_row();
            window->dw_1.set_item(row, "spmc", rt::Value("螺丝 M" + std::to_string(r)));
            window->dw_1.set_item(row, "xsje", rt::Value(rt::Decimal(r)));
        }
    });
    QElapsedTimer clock;
    clock.start();
    view->resize(1000, 600);
    QApplication::processEvents();
    for (int page = 0; page <= 50; ++page) {
        table->verticalScrollBar()->setValue(page * table->verticalScrollBar()->maximum() / 50);
        table->viewport()->repaint();
    }
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(table->model()->rowCount(), 100000);
    EXPECT_EQ(table->model()->index(99999, 1).data().toString(), "100000.00");
}

// A grid of goods lines whose name is chosen from a list of the goods.
class Picks : public rt::Window {
  public:
    Picks() : Window("w_picks") {
        rt::dw::library::add(rt::dw::build({.name = "t_pick_names", .columns = {{.name = "spmc"}}}));
        dw_1.set_definition(rt::dw::build(rt::dw::GridSpec{
            .name = "d_picks",
            .columns = {{.name = "spmc", .heading = "商品名称", .edit = rt::dw::dddw("t_pick_names", "spmc", "spmc")},
                        {.name = "xssl", .type = rt::dw::ColumnType::decimal, .heading = "数量"}}}));
        layout(rt::Column{rt::Grow{dw_1}});
    }
    void add_name(const std::string& name) {
        rt::dw::DataStore& names = dw_1.get_child(1);
        names.set_item(names.insert_row(0), "spmc", rt::Value(name));
    }
    rt::DataWindow dw_1{*this, "dw_1"};
};

// One list serves every row of a drop-down column: the editor of each of its cells shows the
// column's list as it stands, read again only once the list's rows or the definition have changed.
TEST(GridViewList, TheEditorOfADropDownCellShowsTheColumnsOneListAsItStands) {
    testing::application();
    QtBackend& backend = install_backend();
    auto* window = static_cast<Picks*>(rt::open(std::make_unique<Picks>()));
    WindowView* view = backend.view_of(*window);
    view->show();
    // The editor left behind goes once its deletion is delivered, so that only the current one is found.
    auto settle = [] {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    rt::dispatch([&] {
        for (const char* name : {"螺丝", "垫圈", "胶水"}) window->add_name(name);
        window->dw_1.insert_row(0);
        window->dw_1.insert_row(0);
        window->dw_1.set_row(1);
        window->dw_1.set_column("spmc");
    });
    settle();
    auto editor = [&] { return view->findChild<QComboBox*>("cell_editor"); };
    auto items = [&] {
        std::vector<std::string> shown;
        for (int i = 0; editor() && i < editor()->count(); ++i) shown.push_back(editor()->itemText(i).toStdString());
        return shown;
    };
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(items(), (std::vector<std::string>{"螺丝", "垫圈", "胶水"}));
    const QPointer<QAbstractItemModel> list = editor()->model();

    rt::dispatch([&] { window->dw_1.set_row(2); });
    settle();
    ASSERT_NE(editor(), nullptr);
    ASSERT_FALSE(list.isNull());
    EXPECT_EQ(editor()->model(), list.data());
    EXPECT_EQ(items(), (std::vector<std::string>{"螺丝", "垫圈", "胶水"}));

    rt::dispatch([&] {
        window->add_name("铁钉");
        window->dw_1.set_row(1);
    });
    settle();
    EXPECT_EQ(items(), (std::vector<std::string>{"螺丝", "垫圈", "胶水", "铁钉"}));

    // The definition given again brings a list of its own, which the editor shows in place of the old.
    rt::dispatch([&] {
        window->dw_1.set_definition(window->dw_1.definition());
        window->add_name("木板");
        window->dw_1.insert_row(0);
        window->dw_1.set_row(1);
        window->dw_1.set_column("spmc");
    });
    settle();
    EXPECT_EQ(items(), (std::vector<std::string>{"木板"}));
    // Nor does a list made while the editor stands elsewhere show late.
    rt::dispatch([&] {
        window->dw_1.insert_row(0);
        window->dw_1.set_row(2);
        window->add_name("胶带");
        window->dw_1.set_row(1);
    });
    settle();
    EXPECT_EQ(items(), (std::vector<std::string>{"木板", "胶带"}));

    rt::drop_all();
    rt::collect_windows();
}

// A window that gives its grid the definition as it opens, after the view was made.
class LateLines : public rt::Window {
  public:
    LateLines() : Window("w_late_lines") {
        layout(rt::Column{rt::Grow{dw_1}});
        on("open", [this] {
            dw_1.set_definition(lines());
            dw_1.insert_row(0);
        });
    }
    rt::DataWindow dw_1{*this, "dw_1"};
};

TEST(GridViewDefinition, AGridFollowsADefinitionGivenAfterItsViewWasMade) {
    testing::application();
    QtBackend& backend = install_backend();
    rt::Window* window = rt::open(std::make_unique<LateLines>());
    ASSERT_NE(window, nullptr);
    auto* table = backend.view_of(*window)->findChild<QTableView*>("dw_1");
    ASSERT_NE(table, nullptr);
    QStringList headings;
    for (int section = 0; section < table->model()->columnCount(); ++section)
        headings << table->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headings,
              (QStringList{QString::fromUtf8("商品名称"), QString::fromUtf8("金额"), QString::fromUtf8("赠品")}));
    EXPECT_EQ(table->model()->rowCount(), 1);
    EXPECT_GT(table->columnWidth(0), 40);
    rt::drop_all();
    rt::collect_windows();
}

// A window whose grid totals its money and its hidden line numbers in the summary band.
class TotalledLines : public rt::Window {
  public:
    TotalledLines() : Window("w_totalled_lines") { layout(rt::Column{rt::Grow{dw_1}}); }
    void define() {
        rt::dw::GridSpec spec;
        spec.name = "d_totalled_lines";
        spec.columns = {
            {.name = "spmc", .heading = "商品名称"},
            {.name = "xsje", .type = rt::dw::ColumnType::decimal, .heading = "金额"},
            {.name = "idbh", .type = rt::dw::ColumnType::integer, .heading = "行号", .visible = false},
        };
        spec.totals = {{.under = "xsje"}, {.under = "idbh"}};
        dw_1.set_definition(rt::dw::build(spec));
    }
    rt::DataWindow dw_1{*this, "dw_1"};
};

TEST(GridViewSummary, TotalsShowUnderTheirColumnsAndFollowTheRows) {
    testing::application();
    QtBackend& backend = install_backend();
    auto* window = static_cast<TotalledLines*>(rt::open(std::make_unique<TotalledLines>()));
    ASSERT_NE(window, nullptr);
    WindowView* view = backend.view_of(*window);
    view->resize(600, 300);
    auto* table = view->findChild<QTableView*>("dw_1");
    ASSERT_NE(table, nullptr);
    view->show();
    QApplication::processEvents();
    // The definition comes once the table shows, as a window gives it as it opens, and the grid is
    // reset while its totals show.
    rt::dispatch([&] { window->define(); });
    QApplication::processEvents();
    rt::dispatch([&] {
        window->dw_1.reset();
        for (int r = 1; r <= 40; ++r) {
            const long row = window->dw_1.insert_row();
            window->dw_1.set_item(row, "xsje", rt::Value(rt::Decimal(r % 2 ? 1 : 2)));
        }
    });
    QApplication::processEvents();

    auto* total = table->findChild<QLabel*>("xsje_sum");
    ASSERT_NE(total, nullptr);
    EXPECT_TRUE(total->isVisible());
    EXPECT_EQ(total->text(), "60.00");
    EXPECT_EQ(table->findChild<QLabel*>("idbh_sum"), nullptr);  // a hidden column's total goes with it
    // The totals follow each change once the event loop has turned after it.
    rt::dispatch([&] { window->dw_1.set_item(1, "xsje", rt::Value(*rt::Decimal::parse("0.5"))); });
    QApplication::processEvents();
    EXPECT_EQ(total->text(), "59.50");
    rt::dispatch([&] { window->dw_1.delete_row(2); });
    QApplication::processEvents();
    EXPECT_EQ(total->text(), "57.50");

    // The strip lies under the rows, its total under the money column, and the last row still
    // scrolls into full view above it.
    auto* strip = table->findChild<QWidget*>("summary");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_GT(strip->height(), 0);
    EXPECT_EQ(strip->y(), table->viewport()->geometry().bottom() + 1);
    EXPECT_EQ(total->x(), table->horizontalHeader()->sectionViewportPosition(1));
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    QApplication::processEvents();
    const QRect last = table->visualRect(table->model()->index(table->model()->rowCount() - 1, 0));
    EXPECT_LE(last.bottom(), table->viewport()->height());

    // A column hidden as the window opens (a cost, from an operator who may not see costs) takes
    // its total with it.
    rt::dispatch([&] { window->dw_1.modify("xsje.visible=0"); });
    QApplication::processEvents();
    EXPECT_EQ(table->findChild<QLabel*>("xsje_sum"), nullptr);
    EXPECT_FALSE(strip->isVisible());
    rt::drop_all();
    rt::collect_windows();
}

// A list filled row by row and cell by cell, as a statistics window fills its rows, with a total
// under its money: the view sums the total and measures the figures once for the whole fill, so
// twice the rows take it no more than about twice the time.
TEST(GridViewSummary, AFillCostsTheViewInProportionToItsRowsAndShowsItsTotalOnce) {
    testing::application();
    QtBackend& backend = install_backend();
    auto* window = static_cast<TotalledLines*>(rt::open(std::make_unique<TotalledLines>()));
    ASSERT_NE(window, nullptr);
    WindowView* view = backend.view_of(*window);
    view->resize(800, 500);
    view->show();
    rt::dispatch([&] { window->define(); });
    QApplication::processEvents();
    auto* table = view->findChild<QTableView*>("dw_1");
    ASSERT_NE(table, nullptr);
    // The quickest of three fills, each from no rows to the last shown with its total, in the
    // processor time of this thread: a busy machine's other work counts for neither size.
    auto fill = [&](int rows) {
        qint64 fastest = -1;
        for (int run = 0; run < 3; ++run) {
            rt::dispatch([&] { window->dw_1.reset(); });
            QApplication::processEvents();
            const qint64 began = testing::thread_time();
            rt::dispatch([&] {
                for (int r = 1; r <= rows; ++r) {
                    const long row = window->dw_1.insert_row();
                    window->dw_1.set_item(row, "spmc", rt::Value("螺丝 M" + std::to_string(r)));
                    window->dw_1.set_item(row, "xsje", rt::Value(*rt::Decimal::parse("0.01")));
                    window->dw_1.set_item(row, "idbh", rt::Value(rt::Decimal(r)));
                }
            });
            QApplication::processEvents();
            const qint64 took = testing::thread_time() - began;
            if (fastest < 0 || took < fastest) fastest = took;
        }
        return fastest;
    };
    // GRID_FILL_ROWS=50000 times the fills of 50,000 and 100,000 rows (a multiple of 50).
    const int rows = std::getenv("GRID_FILL_ROWS") ? std::atoi(std::getenv("GRID_FILL_ROWS")) : 2000;
    const qint64 once = fill(rows);
    const qint64 twice = fill(2 * rows);
    std::cout << "a fill of " << rows << " rows through the view: " << static_cast<double>(once) / 1e6 << " ms, of "
              << 2 * rows << " rows: " << static_cast<double>(twice) / 1e6 << " ms\n";
    // Twice the work, and what a busy machine adds; a sum per cell would take four times as long.
    EXPECT_LT(twice, 3 * once + 5e6) << once << " ns, then " << twice << " ns";
    auto* total = table->findChild<QLabel*>("xsje_sum");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text(), QString::number(2 * rows / 100) + ".00");
    EXPECT_EQ(table->model()->rowCount(), 2 * rows);
    rt::drop_all();
    rt::collect_windows();
}

// Sales lines with an amount worked out from each line, shown in a table of ten rows.
class PricedLines : public rt::Window {
  public:
    PricedLines() : Window("w_priced_lines") {
        rt::dw::GridSpec spec;
        spec.name = "d_priced_lines";
        spec.columns = {{.name = "spmc", .heading = "商品名称"},
                        {.name = "xssl", .type = rt::dw::ColumnType::decimal, .heading = "数量"},
                        {.name = "xsdj", .type = rt::dw::ColumnType::decimal, .heading = "单价"}};
        spec.computes = {{.name = "xsje", .expression = "xssl * xsdj", .heading = "金额"}};
        spec.totals = {{.under = "xsje"}};
        dw_1.set_definition(rt::dw::build(spec));
        layout(rt::Column{sle_1, rt::Grow{dw_1}});
    }
    rt::SingleLineEdit sle_1{*this, "sle_1"};
    rt::DataWindow dw_1{*this, "dw_1"};
};

// Gathers what a widget paints of itself.
struct Painted : QObject {
    QRegion region;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// Waits until the window has drawn all it had to draw: a while with nothing drawn, as a busy
// machine may hold back a window's first drawing.
void drawn_out(QWidget& window) {
    Painted painted;
    for (QWidget* widget : window.findChildren<QWidget*>()) widget->installEventFilter(&painted);
    for (int wait = 0; wait < 100; ++wait) {
        painted.region = {};
        QTest::qWait(30);
        if (painted.region.isEmpty()) break;
    }
    for (QWidget* widget : window.findChildren<QWidget*>()) widget->removeEventFilter(&painted);
}

// A change draws what it changed: a cell set draws that cell and the amount beside it, and the
// keyboard going from cell to cell draws the two cells, not the whole table each time.
TEST(GridViewDrawing, AChangeDrawsTheCellsItChangedAndNotTheWholeTable) {
    testing::application();
    QtBackend& backend = install_backend();
    auto* window = static_cast<PricedLines*>(rt::open(std::make_unique<PricedLines>()));
    ASSERT_NE(window, nullptr);
    WindowView* view = backend.view_of(*window);
    view->resize(700, 420);
    view->show();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    auto* table = view->findChild<QTableView*>("dw_1");
    ASSERT_NE(table, nullptr);
    rt::dispatch([&] {
        for (int r = 1; r <= 10; ++r) {
            const long row = window->dw_1.insert_row();
            window->dw_1.set_item(row, "spmc", rt::Value("螺丝 M" + std::to_string(r)));
            window->dw_1.set_item(row, "xssl", rt::Value(rt::Decimal(1)));
            window->dw_1.set_item(row, "xsdj", rt::Value(rt::Decimal(r)));
        }
    });
    QTest::qWait(20);  // the rows laid out and drawn, which Qt does on a timer of its own
    auto cell = [&](int row, int section) { return table->visualRect(table->model()->index(row, section)); };
    auto row_of = [&](int row) { return cell(row, 0).united(cell(row, table->model()->columnCount() - 1)); };
    ASSERT_LT(row_of(9).bottom(), table->viewport()->height());
    Painted painted;
    table->viewport()->installEventFilter(&painted);

    rt::dispatch([&] { window->dw_1.set_item(4, "xssl", rt::Value(rt::Decimal(5))); });
    QApplication::processEvents();
    EXPECT_TRUE(painted.region.intersects(cell(3, 1)));
    EXPECT_TRUE(painted.region.intersects(cell(3, 3)));  // the amount follows the quantity
    EXPECT_TRUE(row_of(3).contains(painted.region.boundingRect()))
        << "drawn: " << painted.region.boundingRect().y() << ", " << painted.region.boundingRect().height();
    EXPECT_EQ(table->model()->index(3, 3).data().toString(), "20.00");
    EXPECT_EQ(table->findChild<QLabel*>("xsje_sum")->text(), "71.00");

    // The keyboard in the grid, the cursor moved from the first row's name to the second's.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell(0, 0).center());
    QApplication::processEvents();
    ASSERT_EQ(window->dw_1.get_row(), 1);
    painted.region = {};
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell(1, 0).center());
    QApplication::processEvents();
    EXPECT_EQ(window->dw_1.get_row(), 2);
    EXPECT_FALSE(painted.region.intersects(row_of(5)))
        << "drawn: " << painted.region.boundingRect().y() << ", " << painted.region.boundingRect().height();

    // The numbers beside the rows: the current row's is lit. A move within the row draws none of
    // them; a move to another row draws the two rows' numbers, and they look as when all are drawn.
    QWidget* numbers = table->verticalHeader()->viewport();
    auto number_of = [&](int row) {
        return QRect(0, table->verticalHeader()->sectionViewportPosition(row), numbers->width(),
                     table->verticalHeader()->sectionSize(row));
    };
    auto looks_as_drawn_whole = [&] {
        const QImage shown = numbers->grab().toImage();
        numbers->repaint();
        return shown == numbers->grab().toImage();
    };
    drawn_out(*view);
    Painted numbered;
    numbers->installEventFilter(&numbered);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell(1, 1).center());
    QApplication::processEvents();
    EXPECT_EQ(window->dw_1.get_column(), 2);
    EXPECT_TRUE(numbered.region.isEmpty()) << "drawn: " << numbered.region.boundingRect().y();
    EXPECT_TRUE(looks_as_drawn_whole());
    numbered.region = {};
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell(4, 1).center());
    QApplication::processEvents();
    EXPECT_EQ(window->dw_1.get_row(), 5);
    EXPECT_TRUE(numbered.region.intersects(number_of(1)));
    EXPECT_TRUE(numbered.region.intersects(number_of(4)));
    EXPECT_FALSE(numbered.region.intersects(number_of(2)));
    EXPECT_TRUE(looks_as_drawn_whole());

    rt::drop_all();
    rt::collect_windows();
}

// A window of names to pick and quantities, open and shown at 400 × 300.
std::pair<Picks*, WindowView*> shown_picks() {
    testing::application();
    QtBackend& backend = install_backend();
    auto* window = static_cast<Picks*>(rt::open(std::make_unique<Picks>()));
    WindowView* view = backend.view_of(*window);
    view->resize(400, 300);
    view->show();
    return {window, view};
}

// Typing in a drop-down cell draws the box's edit field alone: the box around it and the grid
// beneath are not drawn again for each letter, and the cell looks as when all of it is drawn.
TEST(GridViewDrawing, TypingInADropDownCellDrawsItsFieldAlone) {
    auto [window, view] = shown_picks();
    rt::dispatch([&] {
        for (const char* name : {"螺丝", "垫圈"}) window->add_name(name);
        window->dw_1.insert_row(0);
        window->dw_1.set_row(1);
        window->dw_1.set_column("spmc");
    });
    drawn_out(*view);
    auto* table = view->findChild<QTableView*>("dw_1");
    auto* box = view->findChild<QComboBox*>("cell_editor");
    ASSERT_NE(table, nullptr);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->lineEdit(), nullptr);
    Painted beneath, around, field;
    table->viewport()->installEventFilter(&beneath);
    box->installEventFilter(&around);
    box->lineEdit()->installEventFilter(&field);
    QTest::keyClicks(box->lineEdit(), "M8");
    QApplication::processEvents();
    EXPECT_FALSE(field.region.isEmpty());
    EXPECT_TRUE(around.region.isEmpty());
    EXPECT_FALSE(beneath.region.intersects(box->geometry()));
    const QImage shown = box->grab().toImage();
    view->repaint();
    EXPECT_EQ(shown, box->grab().toImage());

    rt::drop_all();
    rt::collect_windows();
}

// A box of text over its cell draws the cell's ground itself: the grid is not drawn beneath it as
// it is typed in or comes to a cell, and what shows is what shows when the grid draws the cell
// beneath the box, on a row of either colour, in a box and in a line editor, in front and behind.
TEST(GridViewDrawing, AnEditorDrawsItsCellsGroundAndTheGridIsNotDrawnBeneathIt) {
    auto [window, view] = shown_picks();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    rt::dispatch([&] {
        for (const char* name : {"螺丝", "垫圈"}) window->add_name(name);
        for (int r = 1; r <= 3; ++r) {
            const long row = window->dw_1.insert_row(0);
            window->dw_1.set_item(row, "spmc", rt::Value(std::string(r % 2 ? "螺丝" : "垫圈")));
            window->dw_1.set_item(row, "xssl", rt::Value(rt::Decimal(r)));
        }
        window->dw_1.set_focus();
    });
    auto* table = view->findChild<QTableView*>("dw_1");
    ASSERT_NE(table, nullptr);
    auto go_to = [&](long row, const char* column) {
        rt::dispatch([&] {
            window->dw_1.set_row(row);
            window->dw_1.set_column(column);
        });
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    auto open_editor = [&]() -> QWidget* {
        for (QWidget* editor : table->viewport()->findChildren<QWidget*>("cell_editor", Qt::FindDirectChildrenOnly))
            if (editor->isVisible()) return editor;
        return nullptr;
    };
    // The table and its editor as they show, and as they show where the grid draws the cell beneath.
    auto looks_as_drawn_beneath = [&](const char* where) {
        QWidget* editor = open_editor();
        ASSERT_NE(editor, nullptr) << where;
        EXPECT_TRUE(editor->testAttribute(Qt::WA_OpaquePaintEvent)) << where;
        const QImage shown = table->grab().toImage();
        editor->setAttribute(Qt::WA_OpaquePaintEvent, false);
        const QImage beneath = table->grab().toImage();
        editor->setAttribute(Qt::WA_OpaquePaintEvent, true);
        EXPECT_EQ(shown, beneath) << where;
    };
    const std::vector<std::pair<long, const char*>> cells = {{1, "spmc"}, {2, "spmc"}, {3, "xssl"}, {2, "xssl"}};
    for (const auto& [row, column] : cells) {
        go_to(row, column);
        looks_as_drawn_beneath((std::to_string(row) + " " + column).c_str());
    }
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    looks_as_drawn_beneath("behind");
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));

    // Typed in and reached, the editors draw themselves alone over their cells.
    go_to(2, "xssl");
    drawn_out(*view);
    Painted beneath;
    table->viewport()->installEventFilter(&beneath);
    auto* line = qobject_cast<QLineEdit*>(open_editor());
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, "12");
    QApplication::processEvents();
    EXPECT_FALSE(beneath.region.intersects(line->geometry()));
    go_to(3, "spmc");
    QWidget* box = open_editor();
    ASSERT_NE(qobject_cast<QComboBox*>(box), nullptr);
    EXPECT_FALSE(beneath.region.intersects(box->geometry()));
    table->viewport()->removeEventFilter(&beneath);

    rt::drop_all();
    rt::collect_windows();
}

// A grid of names, figures and remarks in columns aligned each its own way, and nothing else.
class Remarks : public rt::Window {
  public:
    Remarks() : Window("w_remarks") {
        rt::dw::GridSpec spec;
        spec.name = "d_remarks";
        spec.columns = {{.name = "spmc", .heading = "商品名称", .width = 120},
                        {.name = "xsje", .type = rt::dw::ColumnType::decimal, .heading = "金额"},
                        {.name = "dw", .heading = "单位", .alignment = 2},
                        {.name = "bz", .heading = "备注", .width = 160}};
        dw_1.set_definition(rt::dw::build(spec));
        layout(rt::Column{sle_1, rt::Grow{dw_1}});
    }
    rt::SingleLineEdit sle_1{*this, "sle_1"};
    rt::DataWindow dw_1{*this, "dw_1"};
};

// The cells the grid draws itself show the same pixels as the style would draw: texts that fit and
// texts cut short, left, right and centred, a remark of two lines (its first line and an ellipsis),
// in a grid in front, in one behind another window, in a disabled one and in one of the window's own
// colours, and under the pointer of
// a style that lights the cell there.
TEST(GridViewDrawing, APlainCellLooksAsTheStyleDrawsIt) {
    testing::application();
    QtBackend& backend = install_backend();
    auto* window = static_cast<Remarks*>(rt::open(std::make_unique<Remarks>()));
    ASSERT_NE(window, nullptr);
    WindowView* view = backend.view_of(*window);
    view->resize(700, 420);
    view->show();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    auto* table = view->findChild<QTableView*>("dw_1");
    ASSERT_NE(table, nullptr);
    const std::vector<std::string> texts = {"螺丝 M8",
                                            "一段很长很长很长很长很长很长很长很长很长很长很长的商品名称",
                                            "两行\n第二行",
                                            "回车\r\n换行",
                                            "分行\u2028第二行",
                                            "制表\t符",
                                            "  前有空格",
                                            "a&b",
                                            ""};
    rt::dispatch([&] {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const long row = window->dw_1.insert_row();
            for (const char* column : {"spmc", "dw", "bz"}) window->dw_1.set_item(row, column, rt::Value(texts[i]));
            window->dw_1.set_item(row, "xsje", rt::Value(rt::Decimal(static_cast<long>(i) * 1234567)));
        }
        window->sle_1.set_focus();  // no cell is being edited
    });
    QTest::qWait(20);
    // What the style draws, in the same table over the same rows.
    auto drawn_by_style = [&] {
        QAbstractItemDelegate* own = table->itemDelegate();
        QStyledItemDelegate style;
        table->setItemDelegate(&style);
        QImage image = table->viewport()->grab().toImage();
        table->setItemDelegate(own);
        return image;
    };
    EXPECT_EQ(table->viewport()->grab().toImage(), drawn_by_style()) << "in front";

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(table->viewport()->grab().toImage(), drawn_by_style()) << "behind";

    rt::dispatch([&] { window->dw_1.set_enabled(false); });
    QApplication::processEvents();
    EXPECT_EQ(table->viewport()->grab().toImage(), drawn_by_style()) << "disabled";

    rt::dispatch([&] {
        window->dw_1.set_enabled(true);
        window->dw_1.set_text_colour(rt::Colour(0x0000c0));
        window->dw_1.set_background_colour(rt::Colour(0xe0f0ff));
    });
    QApplication::processEvents();
    EXPECT_EQ(table->viewport()->grab().toImage(), drawn_by_style()) << "in the window's colours";

    // A style that lights the cell under the pointer, as some desktops' do, lights it in the grid too.
    class Lighting : public QProxyStyle {
      public:
        void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const override {
            if (element == PE_PanelItemViewItem && (option->state & State_MouseOver))
                painter->fillRect(option->rect, QColor(229, 243, 255));
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    } lighting;
    rt::dispatch([&] { window->dw_1.set_enabled(true); });
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    table->setStyle(&lighting);
    table->viewport()->setAttribute(Qt::WA_Hover);
    const QRect under = table->visualRect(table->model()->index(0, 0));
    QTest::mouseMove(table->viewport(), under.center() - QPoint(0, 1));
    QTest::mouseMove(table->viewport(), under.center());
    QApplication::processEvents();
    const QImage style = drawn_by_style();
    const bool hovered = style.pixelColor(under.left() + 2, under.top() + 2) == QColor(229, 243, 255);
    if (hovered) {
        EXPECT_EQ(table->viewport()->grab().toImage(), style) << "under the pointer";
    }
    table->setStyle(nullptr);
    rt::drop_all();
    rt::collect_windows();
    if (!hovered) GTEST_SKIP() << "this screen moves no pointer over the cell";
}

// A column of figures narrower than its figures, as a register's money once was.
class NarrowFigures : public rt::Window {
  public:
    NarrowFigures() : Window("w_narrow_figures") {
        rt::dw::GridSpec spec;
        spec.name = "d_narrow_figures";
        spec.columns = {{.name = "spmc", .heading = "商品名称"},
                        {.name = "xsje", .type = rt::dw::ColumnType::decimal, .heading = "金额", .width = 40}};
        spec.totals = {{.under = "xsje"}};
        dw_1.set_definition(rt::dw::build(spec));
        layout(rt::Column{rt::Grow{dw_1}});
    }
    rt::DataWindow dw_1{*this, "dw_1"};
};

// Every figure and its total show whole: the column widens to the widest of them as rows come and
// change, and a total still shows whole, reaching left, once the operator narrows its column.
TEST(GridViewFigures, AColumnOfFiguresWidensToItsWidestFigureAndATotalIsNeverCut) {
    testing::application();
    QtBackend& backend = install_backend();
    auto* window = static_cast<NarrowFigures*>(rt::open(std::make_unique<NarrowFigures>()));
    ASSERT_NE(window, nullptr);
    WindowView* view = backend.view_of(*window);
    view->resize(600, 300);
    view->show();
    QApplication::processEvents();
    auto* table = view->findChild<QTableView*>("dw_1");
    ASSERT_NE(table, nullptr);
    auto holds = [&](const QString& text) {
        return table->columnWidth(1) >= table->fontMetrics().horizontalAdvance(text) + 8;
    };
    auto total_whole = [&] {
        auto* total = table->findChild<QLabel*>("xsje_sum");
        if (!total) return false;
        const QMargins m = total->contentsMargins();
        return total->width() >= total->fontMetrics().horizontalAdvance(total->text()) + m.left() + m.right();
    };
    rt::dispatch([&] {
        for (const char* amount : {"1748.5", "-10828.2364"})
            window->dw_1.set_item(window->dw_1.insert_row(), "xsje", rt::Value(*rt::Decimal::parse(amount)));
    });
    QApplication::processEvents();
    EXPECT_TRUE(holds("-10828.2364")) << table->columnWidth(1);
    EXPECT_EQ(table->findChild<QLabel*>("xsje_sum")->text(), "-9079.7364");
    EXPECT_TRUE(total_whole());
    // A changed figure widens the column too.
    rt::dispatch([&] { window->dw_1.set_item(1, "xsje", rt::Value(*rt::Decimal::parse("-1234567.891"))); });
    QApplication::processEvents();
    EXPECT_TRUE(holds("-1234567.891")) << table->columnWidth(1);
    EXPECT_TRUE(total_whole());
    table->setColumnWidth(1, 40);
    QApplication::processEvents();
    auto* total = table->findChild<QLabel*>("xsje_sum");
    EXPECT_TRUE(total_whole()) << total->width();
    EXPECT_EQ(total->geometry().right() + 1,
              table->horizontalHeader()->sectionViewportPosition(1) + table->horizontalHeader()->sectionSize(1));
    // A change of the definition sizes the columns anew, and the figures widen theirs again.
    rt::dispatch([&] { window->dw_1.modify("xsje.visible=1"); });
    QApplication::processEvents();
    EXPECT_TRUE(holds("-1234567.891")) << table->columnWidth(1);
    EXPECT_TRUE(total_whole());
    rt::drop_all();
    rt::collect_windows();
}

// The widest figure is looked for with each number's text made once: a number met again answers the
// size its text had, whether it is written the same way or not, and the cell whose typed text is
// pending answers that text's size, not its number's.
TEST(GridViewFigures, ASizeKnownByItsNumberIsTheSizeOfTheCellsOwnText) {
    testing::application();
    install_backend();
    auto* window = static_cast<NarrowFigures*>(rt::open(std::make_unique<NarrowFigures>()));
    ASSERT_NE(window, nullptr);
    rt::DataWindow& grid = window->dw_1;
    rt::dispatch([&] {
        for (const char* amount : {"1748.5", "-10828.2364", "1748.50", "", "1748.5", "-10828.2364", "7"}) {
            const long row = grid.insert_row();
            grid.set_item(row, "spmc", rt::Value("螺丝"));
            if (*amount) grid.set_item(row, "xsje", rt::Value(*rt::Decimal::parse(amount)));
        }
    });
    {
        // The model goes before its grid.
        GridModel model(grid);
        for (const int section : {0, 1}) {
            GridModel::KnownSizes known(section);
            for (int row = 0; row < model.rowCount(); ++row)
                EXPECT_EQ(model.text_size(row, known), model.text_size(row, section)) << section << ", " << row;
        }
        rt::dispatch([&] {
            grid.set_row(5);
            grid.set_column("xsje");
            grid.set_text("123456789.25");
        });
        GridModel::KnownSizes known(1);
        EXPECT_EQ(model.text_size(0, known), model.text_size(0, 1));
        EXPECT_EQ(model.text_size(4, known), 12);
        EXPECT_EQ(model.text_size(4, known), model.text_size(4, 1));

        // A walk down a section hands on the rows a row-by-row look at each cell's own text finds
        // longer than all before, over any stretch of rows and above any length already shown.
        struct Walk {
            int first, last;
            qsizetype longest;
        };
        for (const int section : {0, 1}) {
            for (const Walk walk : {Walk{0, 6, 0}, Walk{2, 5, 0}, Walk{0, 6, 6}, Walk{-3, 40, 0}, Walk{5, 2, 0}}) {
                std::vector<int> expected;
                qsizetype longest = walk.longest;
                for (int row = std::max(walk.first, 0); row <= std::min(walk.last, model.rowCount() - 1); ++row) {
                    const qsizetype size = model.text_size(row, section);
                    if (size <= longest) continue;
                    longest = size;
                    expected.push_back(row);
                }
                std::vector<int> handed;
                qsizetype grown = walk.longest;
                model.longer_texts(section, walk.first, walk.last, grown, [&](int row) { handed.push_back(row); });
                EXPECT_EQ(handed, expected) << section << ": " << walk.first << " to " << walk.last;
                EXPECT_EQ(grown, longest) << section << ": " << walk.first << " to " << walk.last;
            }
        }
    }
    rt::drop_all();
    rt::collect_windows();

    // Figures that hardly repeat, a register's amounts, answer their own sizes all the same.
    window = static_cast<NarrowFigures*>(rt::open(std::make_unique<NarrowFigures>()));
    ASSERT_NE(window, nullptr);
    rt::dispatch([&] {
        for (int k = 0; k < 1100; ++k)
            window->dw_1.set_item(window->dw_1.insert_row(), "xsje",
                                  rt::Value(*rt::Decimal::parse(std::to_string(k * 37) + ".5")));
    });
    {
        GridModel model(window->dw_1);
        GridModel::KnownSizes amounts(1);
        for (int row = 0; row < model.rowCount(); ++row)
            ASSERT_EQ(model.text_size(row, amounts), model.text_size(row, 1)) << row;
    }
    rt::drop_all();
    rt::collect_windows();
}

// A list of documents: no column takes input, and its current row shows whole.
class Documents : public rt::Window {
  public:
    Documents() : Window("w_documents") {
        rt::dw::GridSpec spec;
        spec.name = "d_documents";
        spec.columns = {{.name = "bh", .type = rt::dw::ColumnType::text, .heading = "单据编号", .protect = "1"},
                        {.name = "khmc", .type = rt::dw::ColumnType::text, .heading = "客户", .protect = "1"}};
        dw_1.set_definition(rt::dw::build(spec));
        layout(rt::Column{rt::Grow{dw_1}});
        dw_1.on("clicked", [this](const rt::EventArgs& args) { clicked.push_back(args.row); });
        dw_1.on("doubleclicked", [this](const rt::EventArgs& args) { double_clicked.push_back(args.row); });
    }
    rt::DataWindow dw_1{*this, "dw_1"};
    std::vector<long> clicked, double_clicked;
};

// The row numbers beside a grid's rows: a press on one reaches the grid as a press on its row, in
// a list and in a grid that takes input alike, so that the row shown as current is the grid's.
TEST(GridViewRowNumbers, APressOnARowNumberIsAPressOnItsRowAndBelowThemOnNothing) {
    testing::application();
    QtBackend& backend = install_backend();
    for (const bool list : {true, false}) {
        SCOPED_TRACE(list ? "a list" : "a grid that takes input");
        rt::Window* window = list ? rt::open(std::make_unique<Documents>()) : rt::open(std::make_unique<Lines>());
        ASSERT_NE(window, nullptr);
        rt::DataWindow& grid = list ? static_cast<Documents*>(window)->dw_1 : static_cast<Lines*>(window)->dw_1;
        WindowView* view = backend.view_of(*window);
        view->resize(500, 400);
        view->show();
        auto* table = view->findChild<QTableView*>("dw_1");
        ASSERT_NE(table, nullptr);
        rt::dispatch([&] {
            for (int r = 0; r < 3; ++r) grid.insert_row();
            grid.set_row(1);
        });
        QApplication::processEvents();
        QHeaderView* numbers = table->verticalHeader();
        ASSERT_TRUE(numbers->isVisible());
        auto press_number = [&](int y) {
            QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {}, QPoint(numbers->width() / 2, y));
            QApplication::processEvents();
        };
        const int column = grid.get_column();
        press_number(numbers->sectionViewportPosition(2) + 4);
        EXPECT_EQ(grid.get_row(), 3);
        EXPECT_EQ(grid.get_column(), column);
        EXPECT_EQ(table->currentIndex().row(), 2);
        EXPECT_EQ(table->selectionModel()->selectedIndexes().value(0).row(), 2);
        // Below the last number: a press on nothing, which leaves the cursor and the row shown.
        press_number(numbers->viewport()->height() - 3);
        EXPECT_EQ(grid.get_row(), 3);
        EXPECT_EQ(table->currentIndex().row(), 2);
        if (auto* documents = dynamic_cast<Documents*>(window)) {
            EXPECT_EQ(documents->clicked, (std::vector<long>{3, 0}));
        }
        rt::drop_all();
        rt::collect_windows();
    }
}

}  // namespace
}  // namespace desktop
