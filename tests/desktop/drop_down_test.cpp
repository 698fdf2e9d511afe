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

#include <string>
#include <vector>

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

// A window fills its box item by item, then changes it in the middle and empties it: the widget
// holds the box's items in their order each time, and takes each item once, not the whole list
// again for every item added.
TEST(DropDown, TheWidgetTakesEachItemOnceAndHoldsTheBoxsItemsInOrder) {
    testing::application();
    QtBackend& backend = install_backend();
    auto* window = static_cast<Partners*>(rt::open(std::make_unique<Partners>()));
    WindowView* view = backend.view_of(*window);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    auto* combo = view->findChild<QComboBox*>("ddlb_1");
    ASSERT_NE(combo, nullptr);
    auto shown = [&] {
        std::vector<std::string> items;
        for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
        return items;
    };
    int taken = 0;
    QObject::connect(combo->model(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) { taken += last - first + 1; });
    rt::dispatch([&] {
        window->ddlb_1.reset();
        for (int i = 1; i <= 2000; ++i) window->ddlb_1.add_item("客户" + std::to_string(i));
    });
    EXPECT_EQ(shown(), window->ddlb_1.items());
    EXPECT_EQ(taken, 2000);

    rt::dispatch([&] {
        window->ddlb_1.insert_item("甲商店", 2);
        window->ddlb_1.insert_item("客户1", 1);  // the same name twice, side by side
        window->ddlb_1.add_item("客户2000");
    });
    EXPECT_EQ(shown(), window->ddlb_1.items());
    EXPECT_EQ(window->ddlb_1.total_items(), 2003);
    rt::dispatch([&] {
        window->ddlb_1.reset();
        window->ddlb_1.add_item("乙商店");
    });
    EXPECT_EQ(shown(), std::vector<std::string>{"乙商店"});

    rt::drop_all();
    rt::collect_windows();
}

}  // namespace
}  // namespace desktop
