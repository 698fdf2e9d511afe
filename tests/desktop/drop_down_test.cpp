// A drop-down box through Qt: the box chooses, not Qt's own list. The arrows take the first entry
// from an empty box, and the open list shows highlighted the entry that Enter takes, or none, the
// one the pointer rests on too.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

#include "desktop/qt_backend.h"
#include "desktop/window_view.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "tests/desktop/qt_test_application.h"

namespace desktop {
namespace {

class Partners : public rt::Window {
  public:
    Partners() : Window("w_partners") {
        layout(rt::Column{ddlb_1, sle_1});
        for (const char* name : {"乙商店", "甲商店", "零售客户"}) ddlb_1.add_item(name);
    }
    rt::DropDownListBox ddlb_1{*this, "ddlb_1"};
    rt::SingleLineEdit sle_1{*this, "sle_1"};
};

// The entry drawn highlighted, from 1, or 0 where none is.
int highlighted(QComboBox& combo) {
    const QModelIndexList rows = combo.view()->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? 0 : rows.front().row() + 1;
}

TEST(DropDown, TheArrowsAndTheOpenListFollowTheBoxOnTheScreen) {
    testing::application();
    QtBackend& backend = install_backend();
    auto* window = static_cast<Partners*>(rt::open(std::make_unique<Partners>()));
    WindowView* view = backend.view_of(*window);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    auto* combo = view->findChild<QComboBox*>("ddlb_1");
    ASSERT_NE(combo, nullptr);
    QLineEdit* edit = combo->lineEdit();
    rt::dispatch([&] { window->ddlb_1.set_focus(); });
    QApplication::processEvents();

    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(window->ddlb_1.text(), "乙商店");
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(window->ddlb_1.text(), "乙商店");
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), "甲商店");

    // Open on the entry the box holds; the keys in the list move the box's own choice.
    QTest::keyClick(edit, Qt::Key_F4);
    ASSERT_TRUE(combo->view()->isVisible());
    EXPECT_EQ(highlighted(*combo), 2);
    QTest::keyClick(combo->view(), Qt::Key_Down);
    EXPECT_EQ(window->ddlb_1.list_choice(), 3);
    EXPECT_EQ(highlighted(*combo), 3);
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(window->ddlb_1.text(), "甲商店");

    // An empty box opens on no entry: the first Down highlights the first, and Enter takes it.
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    ASSERT_EQ(window->ddlb_1.text(), "");
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(combo->view()->isVisible());
    EXPECT_EQ(highlighted(*combo), 0);
    QTest::keyClick(combo->view(), Qt::Key_Down);
    EXPECT_EQ(highlighted(*combo), 1);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_FALSE(window->ddlb_1.list_open());
    EXPECT_EQ(window->ddlb_1.text(), "乙商店");
    EXPECT_EQ(window->focused(), &window->ddlb_1);  // Enter took the entry and moved nothing

    // The pointer resting on an entry highlights it as the arrows would, and the arrows and Enter
    // go on from there.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_F4);
    ASSERT_TRUE(combo->view()->isVisible());
    QAbstractItemView* list = combo->view();
    // On a real screen the pointer moves there in its own time, and only a move is a rest.
    for (int row : {0, 2}) {
        QTest::mouseMove(list->viewport(), list->visualRect(combo->model()->index(row, 0)).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->ddlb_1.list_choice() == row + 1; }, 2000));
    }
    EXPECT_EQ(highlighted(*combo), 3);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(highlighted(*combo), 2);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(window->ddlb_1.text(), "甲商店");

    // A list that Qt opened by itself (a click on its arrow) is the box's open list too.
    combo->showPopup();
    EXPECT_TRUE(window->ddlb_1.list_open());
    QTest::keyClick(combo->view(), Qt::Key_End);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_EQ(window->ddlb_1.text(), "零售客户");

    rt::drop_all();
    rt::collect_windows();
}

// A box of many partners, filled one by one as a document fills its customers as it opens, is
// copied to the screen once the filling is done: four times the partners take about four times the
// time, where a copy for each item took sixteen, and the box shows them all, its text among them.
TEST(DropDown, ABoxFilledItemByItemIsCopiedOnceForAllItsItems) {
    testing::application();
    QtBackend& backend = install_backend();
    auto* window = static_cast<Partners*>(rt::open(std::make_unique<Partners>()));
    auto* combo = backend.view_of(*window)->findChild<QComboBox*>("ddlb_1");
    ASSERT_NE(combo, nullptr);
    auto fill = [&](int partners) {
        const qint64 began = testing::thread_time();
        rt::dispatch([&] {
            window->ddlb_1.reset();
            for (int i = 1; i <= partners; ++i) window->ddlb_1.add_item("客户" + std::to_string(i));
            window->ddlb_1.set_text("客户7");
        });
        QApplication::processEvents();
        return testing::thread_time() - began;
    };
    fill(10);  // the first copy lays the box out
    // The quickest of three each, in this thread's processor time: a busy machine's other work counts
    // for neither.
    auto quickest = [&](int partners) { return std::min({fill(partners), fill(partners), fill(partners)}); };
    const qint64 once = quickest(1000);
    const qint64 four_times = quickest(4000);
    EXPECT_LT(four_times, 8 * once + 5e6) << once << " ns, then " << four_times << " ns";
    EXPECT_EQ(combo->count(), 4000);
    EXPECT_EQ(combo->itemText(3999), QString::fromUtf8("客户4000"));
    EXPECT_EQ(combo->currentText(), QString::fromUtf8("客户7"));
    rt::drop_all();
    rt::collect_windows();
}

}  // namespace
}  // namespace desktop
