// A one-record grid is drawn as a form whose fields follow the grid control's cursor: typing stays
// pending when the focus leaves the grid, Tab accepts and moves to the next field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "desktop/qt_backend.h"
#include "desktop/window_view.h"
#include "runtime/datawindow/builder.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "tests/desktop/qt_test_application.h"

namespace desktop {
namespace {

// One row with two visible fields and a hidden third, below a plain edit that gives the focus a
// place to go outside the grid.
class CashForm : public rt::Window {
  public:
    CashForm() : Window("w_cash_form") {
        rt::dw::GridSpec spec{.name = "d_cash_form", .style = rt::dw::Style::freeform};
        spec.columns = {
            {.name = "khmc", .type = rt::dw::ColumnType::text, .heading = "客户名称"},
            {.name = "ready_money", .type = rt::dw::ColumnType::decimal, .heading = "金额"},
            {.name = "bh", .type = rt::dw::ColumnType::text, .heading = "单据编号", .visible = false},
        };
        dw_1.set_definition(rt::dw::build(spec));
        // The test reads this row as row 1 and counts on its khmc cell being null until typed text
        // is accepted.
        dw_1.insert_row();
        layout(rt::Column{sle_1, rt::Grow{dw_1}});
    }
    rt::SingleLineEdit sle_1{*this, "sle_1"};
    rt::DataWindow dw_1{*this, "dw_1"};
};

TEST(FormView, FieldsFollowTheCursorAndTypedTextWaitsForAMove) {
    testing::application();
    QtBackend& backend = install_backend();
    auto* window = static_cast<CashForm*>(rt::open(std::make_unique<CashForm>()));
    WindowView* view = backend.view_of(*window);
    view->activateWindow();
    // The focus checks below need an active window, since a widget in an inactive one does not
    // report hasFocus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    // Each visible column's editor carries the column's name as its object name, so a renamed
    // column must be renamed here too.
    auto* customer = view->findChild<QLineEdit*>("khmc");
    auto* amount = view->findChild<QLineEdit*>("ready_money");
    ASSERT_NE(customer, nullptr);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(view->findChild<QLineEdit*>("bh"), nullptr);  // hidden

    QTest::mouseClick(customer, Qt::LeftButton);
    EXPECT_EQ(window->dw_1.get_column_name(), "khmc");
    // Chinese comes from the input method, as the clerk types it.
    QInputMethodEvent typed;
    typed.setCommitString(QString::fromUtf8("甲"));
    QApplication::sendEvent(customer, &typed);
    QTest::mouseClick(view->findChild<QLineEdit*>("sle_1"), Qt::LeftButton);
    // The click on sle_1 moved the focus without accepting: the cell is still null while the
    // editor goes on showing 甲.
    EXPECT_TRUE(window->dw_1.get_item(1, "khmc").is_null());
    EXPECT_EQ(customer->text(), QString::fromUtf8("甲"));

    QTest::mouseClick(customer, Qt::LeftButton);
    // Nothing is typed again after the return, so the 甲 that Tab stores is the text left pending
    // before.
    QTest::keyClick(customer, Qt::Key_Tab);
    EXPECT_EQ(window->dw_1.get_item(1, "khmc").display(), "甲");
    EXPECT_EQ(window->dw_1.get_column_name(), "ready_money");
    EXPECT_TRUE(amount->hasFocus());
    QTest::keyClicks(amount, "20");
    // No Tab follows the 20, so accept_text is called directly to move it from the editor into the
    // cell.
    rt::dispatch([&] { window->dw_1.accept_text(); });
    EXPECT_EQ(amount->text(), "20");
    EXPECT_EQ(window->dw_1.get_item(1, "ready_money").display(), "20");

    // The runtime took ownership of the window in open, so the test has it dropped here rather
    // than deleting it.
    rt::drop_all();
    rt::collect_windows();
}

}  // namespace
}  // namespace desktop
