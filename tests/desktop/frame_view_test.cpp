// The frame on the screen: its menu bar and navigation pane come from the menu table, sheets are
// its tabs, the status line shows the operator and the file.
#include "desktop/frame_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

#include "desktop/qt_backend.h"
#include "desktop/window_view.h"
#include "runtime/objects/registry.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/frame.h"
#include "tests/desktop/qt_test_application.h"

namespace desktop {
namespace {

class Sheet : public rt::Window {
  public:
    explicit Sheet(std::string class_name = "w_frame_sheet") : Window(std::move(class_name)) {
        set_title("商品销售");
        layout(rt::Column{sle_1});
    }
    rt::SingleLineEdit sle_1{*this, "sle_1"};
};

QStringList texts(const QList<QAction*>& actions) {
    QStringList all;
    for (QAction* action : actions) all << action->text();
    return all;
}

TEST(FrameView, BuildsItsMenuAndPaneFromTheTableAndShowsSheetsAsTabs) {
    testing::application();
    QtBackend& backend = install_backend();
    rt::Registry::instance().add_window("w_frame_sheet", [] { return std::make_unique<Sheet>(); });
    rt::frame().set_menu({{.caption = "销售管理/商品销售", .class_name = "w_frame_sheet"},
                          {.caption = "系统/重新登录", .class_name = "w_nowhere"}});
    rt::frame().set_status("操作员：系统管理员    帐套：/tmp/books.db");
    FrameView frame;
    backend.set_frame(&frame);
    frame.show();

    EXPECT_EQ(texts(frame.menuBar()->actions()),
              (QStringList{QString::fromUtf8("销售管理"), QString::fromUtf8("系统")}));
    auto* pane = frame.findChild<QTreeWidget*>("navigation");
    ASSERT_EQ(pane->topLevelItemCount(), 2);
    EXPECT_EQ(pane->topLevelItem(0)->child(0)->text(0), QString::fromUtf8("商品销售"));
    EXPECT_TRUE(frame.statusBar()->findChild<QLabel*>()->text().contains(QString::fromUtf8("系统管理员")));
    EXPECT_TRUE(frame.findChild<QLabel*>("welcome")->isVisible());

    // A click in the pane opens the sheet as a tab of its own.
    QTreeWidgetItem* entry = pane->topLevelItem(0)->child(0);
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, pane->visualItemRect(entry).center());
    rt::Window* sheet = rt::find_window("w_frame_sheet");
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(frame.sheets().count(), 1);
    EXPECT_EQ(frame.sheets().tabText(0), QString::fromUtf8("商品销售"));
    EXPECT_FALSE(frame.findChild<QLabel*>("welcome")->isVisible());

    rt::dispatch([&] { sheet->close(); });
    rt::collect_windows();
    EXPECT_EQ(frame.sheets().count(), 0);
    EXPECT_TRUE(frame.findChild<QLabel*>("welcome")->isVisible());
    backend.set_frame(nullptr);
    rt::frame().set_menu({});
}

QStringList entries_with_keys(const QMenu& menu) {
    QStringList all;
    for (QAction* action : menu.actions()) all << action->text() + " " + action->shortcut().toString();
    return all;
}

TEST(FrameView, ItsOwnCommandsLeadTheMenuBarAndStayThroughANewMenu) {
    testing::application();
    install_backend();
    FrameView frame;
    int printed = 0;
    frame.add_command("文件/打印当前列表", "Ctrl+P", [&printed] { ++printed; });
    frame.add_command("文件/导出当前列表", "Ctrl+E", [] {});
    frame.add_command("文件/退出", "Ctrl+Q", [] {});
    // The login sets the menu of the operator after the frame has its commands.
    rt::frame().set_menu({{.caption = "系统/重新登录", .class_name = "w_nowhere"},
                          {.caption = "销售管理/销售单", .class_name = "w_nowhere_either"}});
    frame.show();

    const QList<QAction*> bar = frame.menuBar()->actions();
    EXPECT_EQ(texts(bar),
              (QStringList{QString::fromUtf8("文件"), QString::fromUtf8("系统"), QString::fromUtf8("销售管理")}));
    ASSERT_NE(bar.front()->menu(), nullptr);
    EXPECT_EQ(entries_with_keys(*bar.front()->menu()),
              (QStringList{QString::fromUtf8("打印当前列表 Ctrl+P"), QString::fromUtf8("导出当前列表 Ctrl+E"),
                           QString::fromUtf8("退出 Ctrl+Q")}));
    bar.front()->menu()->actions().front()->trigger();
    EXPECT_EQ(printed, 1);
    rt::frame().set_menu({});
    EXPECT_EQ(texts(frame.menuBar()->actions()), (QStringList{QString::fromUtf8("文件")}));
}

// Without a mouse: F10 opens the menus, Ctrl+L goes to the pane, where Enter opens an entry, and F6
// goes between the pane and the sheet.
TEST(FrameView, TheMenusAndThePaneAreReachedFromTheKeyboard) {
    testing::application();
    QtBackend& backend = install_backend();
    rt::Registry::instance().add_window("w_frame_sheet", [] { return std::make_unique<Sheet>(); });
    rt::frame().set_menu({{.caption = "销售管理/商品销售", .class_name = "w_frame_sheet"}});
    FrameView frame;
    backend.set_frame(&frame);
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    auto* pane = frame.findChild<QTreeWidget*>("navigation");

    QTest::keyClick(&frame, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(pane->hasFocus());
    QTest::keyClick(pane, Qt::Key_Down);
    QTest::keyClick(pane, Qt::Key_Return);
    rt::Window* sheet = rt::find_window("w_frame_sheet");
    ASSERT_NE(sheet, nullptr);
    auto* edit = frame.findChild<QLineEdit*>("sle_1");
    QApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());

    QTest::keyClick(edit, Qt::Key_F6);
    EXPECT_TRUE(pane->hasFocus());
    QTest::keyClick(pane, Qt::Key_F6);
    EXPECT_TRUE(edit->hasFocus());

    QTest::keyClick(edit, Qt::Key_F10);
    EXPECT_EQ(frame.menuBar()->activeAction(), frame.menuBar()->actions().value(0));
    if (QAction* open = frame.menuBar()->activeAction(); open && open->menu()) open->menu()->close();

    rt::dispatch([&] { sheet->close(); });
    rt::collect_windows();
    backend.set_frame(nullptr);
    rt::frame().set_menu({});
}

// A box that keeps every key for itself, as a line edit on X keeps Ctrl+E for the end of its line.
class KeepsKeys : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) event->accept();
        return false;
    }
};

// The frame's keys act with the keyboard in a box: the export, F6 to the pane, and Ctrl+F4, which
// closes the sheet in front as its close box does and hands the keyboard to the sheet beneath.
TEST(FrameView, ItsKeysActWhereverTheKeyboardStands) {
    testing::application();
    QtBackend& backend = install_backend();
    FrameView frame;
    int exported = 0;
    frame.add_command("文件/导出当前列表", "Ctrl+E", [&exported] { ++exported; });
    backend.set_frame(&frame);
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    rt::Window* below = nullptr;
    rt::Window* front = nullptr;
    rt::dispatch([&] { below = rt::open(std::make_unique<Sheet>()); });
    rt::dispatch([&] { front = rt::open(std::make_unique<Sheet>("w_frame_front")); });
    ASSERT_NE(front, nullptr);
    QApplication::processEvents();
    QLineEdit* edit = backend.view_of(*front)->findChild<QLineEdit*>("sle_1");
    ASSERT_TRUE(edit->hasFocus());
    KeepsKeys keeps;
    edit->installEventFilter(&keeps);

    QTest::keyClick(edit, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(exported, 1);
    QTest::keyClick(edit, Qt::Key_F6);
    EXPECT_TRUE(frame.findChild<QTreeWidget*>("navigation")->hasFocus());
    QTest::keyClick(frame.findChild<QTreeWidget*>("navigation"), Qt::Key_F6);
    ASSERT_TRUE(edit->hasFocus());

    QTest::keyClick(edit, Qt::Key_F4, Qt::ControlModifier);
    rt::collect_windows();
    EXPECT_EQ(rt::front_window(), below);
    ASSERT_EQ(frame.sheets().count(), 1);
    QApplication::processEvents();
    EXPECT_TRUE(backend.view_of(*below)->findChild<QLineEdit*>("sle_1")->hasFocus());

    rt::drop_all();
    backend.set_frame(nullptr);
}

}  // namespace
}  // namespace desktop
