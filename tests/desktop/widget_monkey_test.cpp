// Any operator through the widgets: the seeded walk of the headless monkey, on the real program's
// Qt views offscreen. It presses anywhere in the window in front, not only on controls (headings and
// the bar beside them, the totals, the scroll bars, the edges between sections, the room below the
// rows), sends the keys a clerk uses, opens windows from the menu, answers every message box with a
// button of its own and leaves every modal window after a few actions. Nothing may crash the program
// or end in a fault's box, and the books must be whole afterwards. The run is short by default;
// STOCKBOOK_WIDGET_MONKEY_STEPS makes it longer (it stops after STOCKBOOK_WIDGET_MONKEY_SECONDS all
// the same, two minutes unless set), STOCKBOOK_WIDGET_MONKEY_SEED repeats one and
// STOCKBOOK_MONKEY_TRACE prints every action as it is done.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <array>
#include <chrono>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "desktop/frame_view.h"
#include "desktop/qt_backend.h"
#include "desktop/text.h"
#include "desktop/window_view.h"
#include "host/program.h"
#include "runtime/objects/registry.h"
#include "runtime/sql/transaction.h"
#include "runtime/values/clock.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/event.h"
#include "runtime/windows/frame.h"
#include "runtime/windows/layout.h"
#include "tests/desktop/qt_test_application.h"
#include "tests/host/monkey/shop.h"
#include "tests/processes/books_audit.h"
#include "tests/support/books.h"

namespace monkey {
namespace {

// A step's boxes and modal windows beyond these are answered at once: a window that asks again and
// again must still let the walk go on.
constexpr int most_boxes = 40;
constexpr int deepest = 3;

class WidgetOperator;

// The program's backend with the operator in its waits: it answers the boxes and acts in the modal
// windows, and prints and files go nowhere.
class OperatorBackend : public desktop::QtBackend {
  public:
    explicit OperatorBackend(WidgetOperator& walker) : walker_(walker) {}
    rt::print::Outcome print(const rt::print::Document&) override { return {.ok = true, .where = "recorder"}; }
    std::optional<std::filesystem::path> choose_file(const rt::FileRequest& request) override;
    bool open_file(const std::filesystem::path&) override { return false; }

  protected:
    int wait_for_box(QMessageBox& box, const rt::MessageRequest& request) override;
    void wait_for_modal(QDialog& dialog, rt::Window& window) override;

  private:
    WidgetOperator& walker_;
};

class WidgetOperator {
  public:
    WidgetOperator(unsigned seed, std::filesystem::path folder) : random_(seed), folder_(std::move(folder)) {}

    long below(long n) { return n <= 0 ? 0 : std::uniform_int_distribution<long>(0, n - 1)(random_); }
    bool chance(int percent) { return below(100) < percent; }
    const std::filesystem::path& folder() const { return folder_; }
    long steps() const { return step_; }

    void note(const std::string& action) {
        if (std::getenv("STOCKBOOK_MONKEY_TRACE")) std::cout << "step " << step_ << ": " << action << std::endl;
        if (recent_.size() >= 12) recent_.erase(recent_.begin());
        recent_.push_back("step " + std::to_string(step_) + ": " + action);
    }
    std::string trail() const {
        std::string text;
        for (const std::string& action : recent_) text += "\n    " + action;
        return text;
    }

    void run(long steps, std::chrono::seconds most) {
        const auto until = std::chrono::steady_clock::now() + most;
        for (long i = 0; i < steps && std::chrono::steady_clock::now() < until; ++i) {
            ++step_;
            boxes_ = 0;
            QWidget* front = QApplication::activeModalWidget();
            if (!front || !front->isVisible()) front = frame;
            if (!front) return;
            if (front == frame && (rt::open_windows().empty() || chance(6)))
                open_something();
            else
                act_in(*front);
            settle();
        }
    }

    // A box: a few of the clerk's keys, then one of its buttons, pressed.
    int answer(QMessageBox& box, const rt::MessageRequest& request,
               const std::function<int(QMessageBox&, const rt::MessageRequest&)>& wait) {
        note("box \"" + request.text.substr(0, 60) + "\"");
        const bool at_once = ++boxes_ > most_boxes || depth_ >= deepest;
        QPointer<QMessageBox> shown = &box;
        QTimer::singleShot(0, &box, [this, shown, at_once] {
            if (!shown) return;
            if (!at_once && chance(30)) QTest::keyClick(shown, chance(50) ? Qt::Key_Tab : Qt::Key_Right);
            if (!shown) return;
            auto buttons = shown->buttons();
            if (buttons.isEmpty()) return shown->done(0);
            QAbstractButton* button = at_once ? static_cast<QAbstractButton*>(shown->defaultButton())
                                              : buttons.at(static_cast<int>(below(buttons.size())));
            if (!button) button = buttons.front();
            QTest::mouseClick(button, Qt::LeftButton);
        });
        ++boxes_waiting_;
        const int answered = wait(box, request);
        --boxes_waiting_;
        return answered;
    }

    // A modal window: a few actions in it, then it is left (the program drops what is still open).
    void in_modal(QDialog& dialog, rt::Window& window) {
        note("modal " + window.class_name());
        dialog.show();
        dialog.activateWindow();
        settle();
        if (++boxes_ > most_boxes || depth_ >= deepest) return;
        ++depth_;
        QPointer<QDialog> still = &dialog;
        for (long i = 0, actions = 1 + below(12); i < actions && still && still->isVisible() && window.is_open(); ++i) {
            act_in(*still);
            settle();
        }
        if (still && still->isVisible() && window.is_open() && chance(50)) {
            note("escape from " + window.class_name());
            QTest::keyClick(still->focusWidget() ? still->focusWidget() : still.data(), Qt::Key_Escape);
            settle();
        }
        if (still && still->isVisible() && window.is_open()) {
            note("the close box of " + window.class_name());
            still->close();
            settle();
        }
        // One that stays open all the same is dropped by the program once this returns, as its
        // dialog's loop would end: the dialog goes from the screen first, so that no box opens over it.
        if (still && window.is_open()) still->hide();
        --depth_;
    }

    QPointer<desktop::FrameView> frame;
    std::map<std::string, long> opened;

  private:
    // As the program's own event loop does once a handler returns: the widgets given up meanwhile
    // (the dialog of a closed modal window) are deleted then, not under a box that a later step
    // opens over them.
    void settle() {
        QApplication::processEvents();
        if (depth_ == 0 && boxes_waiting_ == 0) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        rt::collect_windows();
    }

    void open_something() {
        const auto& menu = rt::frame().menu();
        if (menu.empty()) return;
        const rt::MenuEntry& entry = menu[static_cast<std::size_t>(below(static_cast<long>(menu.size())))];
        note("menu " + entry.class_name);
        ++opened[entry.class_name];
        rt::dispatch([&] { rt::frame().choose(entry); });
    }

    void act_in(QWidget& window) {
        const long what = below(100);
        if (what < 40) return press_anywhere(window);
        if (what < 60) return press_on_a_grid(window);
        if (what < 92) return key();
        if (window.inherits("QDialog")) return key(Qt::Key_Escape);
        note("close the sheet");
        if (rt::Window* front = rt::front_window()) rt::dispatch([front] { front->user_close(); });
    }

    void press_at(QWidget& area, QPoint at, const std::string& what) {
        if (!area.isVisible() || !area.rect().contains(at)) return;
        const bool twice = chance(12);
        // Named by the nearest widget that has a name of its own (a control, a window).
        const QWidget* named = &area;
        while (named->parentWidget() &&
               (named->objectName().isEmpty() || named->objectName().startsWith(QLatin1String("qt_"))))
            named = named->parentWidget();
        note((twice ? "double-press " : "press ") + what + " " + desktop::utf8(named->objectName()) + " (" +
             area.metaObject()->className() + ") at " + std::to_string(at.x()) + "," + std::to_string(at.y()));
        QPointer<QWidget> target = &area;
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        if (twice && target) QTest::mouseDClick(target, Qt::LeftButton, {}, at);
    }

    // Any point of the window, whatever widget stands there.
    void press_anywhere(QWidget& window) {
        const QPoint at(static_cast<int>(below(window.width())), static_cast<int>(below(window.height())));
        QWidget* under = window.childAt(at);
        if (!under) under = &window;
        press_at(*under, under->mapFrom(&window, at), "anywhere on");
    }

    // The parts of a grid that hold no cell: the headings and the bar beside them, the edges
    // between sections, the row numbers, the totals, the scroll bars and the room below the rows.
    void press_on_a_grid(QWidget& window) {
        std::vector<QTableView*> grids;
        for (QTableView* table : window.findChildren<QTableView*>())
            if (table->isVisible() && !table->inherits("QCalendarView")) grids.push_back(table);
        if (grids.empty()) return press_anywhere(window);
        QTableView& table = *grids[static_cast<std::size_t>(below(static_cast<long>(grids.size())))];
        QHeaderView& header = *table.horizontalHeader();
        switch (below(7)) {
            case 0: {  // right of the last heading, scrolled or not
                if (chance(50)) table.horizontalScrollBar()->setValue(table.horizontalScrollBar()->maximum());
                const int end = header.length() - header.offset();
                return press_at(
                    *header.viewport(),
                    QPoint(std::min(header.width() - 1, end + static_cast<int>(below(40))), header.height() / 2),
                    "beside the headings of");
            }
            case 1: {  // on an edge between two sections, where a drag resizes
                if (header.count() == 0) return;
                const int section = static_cast<int>(below(header.count()));
                const int edge = header.sectionViewportPosition(section) + header.sectionSize(section) - 1;
                const QPoint at(edge + static_cast<int>(below(3)) - 1, header.height() / 2);
                note("drag the edge of section " + std::to_string(section));
                QTest::mousePress(header.viewport(), Qt::LeftButton, {}, at);
                QTest::mouseMove(header.viewport(), at + QPoint(static_cast<int>(below(120)) - 60, 0));
                QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, at + QPoint(static_cast<int>(below(9)), 0));
                return;
            }
            case 2:
                return press_at(*header.viewport(),
                                QPoint(static_cast<int>(below(header.viewport()->width())), header.height() / 2),
                                "the headings of");
            case 3: {
                QHeaderView& rows = *table.verticalHeader();
                return press_at(*rows.viewport(),
                                QPoint(rows.width() / 2, static_cast<int>(below(rows.viewport()->height()))),
                                "the row numbers of");
            }
            case 4:
                if (QWidget* totals = table.findChild<QWidget*>(QStringLiteral("summary")))
                    return press_at(
                        *totals,
                        QPoint(static_cast<int>(below(totals->width())), static_cast<int>(below(totals->height()))),
                        "the totals of");
                [[fallthrough]];
            case 5: {
                QScrollBar* bar = chance(50) ? table.horizontalScrollBar() : table.verticalScrollBar();
                return press_at(*bar,
                                QPoint(static_cast<int>(below(bar->width())), static_cast<int>(below(bar->height()))),
                                "the scroll bar of");
            }
            default: {
                QWidget& rows = *table.viewport();
                return press_at(
                    rows,
                    QPoint(static_cast<int>(below(rows.width())), rows.height() - 1 - static_cast<int>(below(20))),
                    "low in the rows of");
            }
        }
    }

    // The keys of a clerk at work, and what the clerk types: figures, names, awkward text, Chinese
    // through the input method.
    void key(int forced = 0) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) focus = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : frame.data();
        if (!focus) return;
        static constexpr std::array keys{
            Qt::Key_Tab,  Qt::Key_Return, Qt::Key_Enter,  Qt::Key_Escape,    Qt::Key_Up,    Qt::Key_Down,
            Qt::Key_Left, Qt::Key_Right,  Qt::Key_PageUp, Qt::Key_PageDown,  Qt::Key_Home,  Qt::Key_End,
            Qt::Key_F2,   Qt::Key_F4,     Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Space, Qt::Key_Backtab};
        static const std::array<const char*, 10> typed{"3",   "12.5", "-2",   "0",           "1e3",
                                                       "abc", "'",    "100%", "99999999999", "\"; drop"};
        static const std::array<const char*, 6> chinese{"螺丝", "甲", "仓库", "个", "零售客户", "销售"};
        QPointer<QWidget> target = focus;
        if (forced) {
            note("key " + std::to_string(forced));
            return QTest::keyClick(target, static_cast<Qt::Key>(forced));
        }
        const long what = below(100);
        if (what < 60) {
            const Qt::Key key = keys[static_cast<std::size_t>(below(keys.size()))];
            const Qt::KeyboardModifiers modifiers =
                chance(8) ? Qt::ShiftModifier : (chance(5) ? Qt::AltModifier : Qt::NoModifier);
            note("key " + std::to_string(key) + (modifiers ? " with a modifier" : ""));
            return QTest::keyClick(target, key, modifiers);
        }
        if (what < 85) {
            const char* text = typed[static_cast<std::size_t>(below(typed.size()))];
            note(std::string("keys ") + text);
            return QTest::keyClicks(target, QString::fromUtf8(text));
        }
        const char* text = chinese[static_cast<std::size_t>(below(chinese.size()))];
        note(std::string("input method ") + text);
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(text));
        QApplication::sendEvent(target, &commit);
    }

    std::mt19937 random_;
    std::filesystem::path folder_;
    long step_ = 0;
    int boxes_ = 0;
    int depth_ = 0;
    int boxes_waiting_ = 0;
    std::vector<std::string> recent_;
};

std::optional<std::filesystem::path> OperatorBackend::choose_file(const rt::FileRequest& request) {
    walker_.note("file dialog \"" + request.title + "\"");
    if (walker_.chance(20)) return std::nullopt;
    return walker_.folder() / ("导出 it's 100%_" + std::to_string(walker_.below(3)) + ".xls");
}

int OperatorBackend::wait_for_box(QMessageBox& box, const rt::MessageRequest& request) {
    return walker_.answer(box, request, [this](QMessageBox& shown, const rt::MessageRequest& asked) {
        return QtBackend::wait_for_box(shown, asked);
    });
}

void OperatorBackend::wait_for_modal(QDialog& dialog, rt::Window& window) { walker_.in_modal(dialog, window); }

// The walk on the frame with the program's menu as it stands, the faults that reached the box as
// they came.
struct Walk {
    long steps = 0;
    double seconds = 0;
    std::map<std::string, long> opened;
    std::vector<std::string> faults;
};

Walk walk(unsigned seed, long steps, std::chrono::seconds most, const std::filesystem::path& folder) {
    desktop::testing::application();
    WidgetOperator walker(seed, folder);
    auto made = std::make_unique<OperatorBackend>(walker);
    OperatorBackend& backend = *made;
    rt::set_backend(std::move(made));
    Walk done;
    auto listener =
        rt::set_fault_listener([&](const std::string& what) { done.faults.push_back(what + walker.trail()); });
    desktop::WindowView::set_timers_tick(false);
    {
        auto frame = std::make_unique<desktop::FrameView>();
        backend.set_frame(frame.get());
        frame->resize(1366, 768);
        frame->show();
        frame->activateWindow();
        walker.frame = frame.get();
        QApplication::processEvents();
        const auto started = std::chrono::steady_clock::now();
        walker.run(steps, most);
        done.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        rt::drop_all();
        backend.set_frame(nullptr);
        frame.reset();
        QApplication::processEvents();
    }
    rt::set_fault_listener(listener);
    rt::set_backend(nullptr);
    desktop::WindowView::set_timers_tick(true);
    done.steps = walker.steps();
    done.opened = walker.opened;
    return done;
}

TEST(WidgetMonkey, NothingEndsInAFaultOrACrashAndTheBooksStayWhole) {
    const unsigned seed = static_cast<unsigned>(setting("STOCKBOOK_WIDGET_MONKEY_SEED", std::random_device{}()));
    const long steps = setting("STOCKBOOK_WIDGET_MONKEY_STEPS", 1500);
    const long seconds = setting("STOCKBOOK_WIDGET_MONKEY_SECONDS", 120);
    // Printed first, so that a crash still tells how to repeat it.
    std::cout << "widget monkey: seed " << seed << ", " << steps << " steps (STOCKBOOK_WIDGET_MONKEY_SEED=" << seed
              << " STOCKBOOK_WIDGET_MONKEY_STEPS=" << steps << " repeats it)" << std::endl;

    testing_support::Folder folder;
    Walk done;
    {
        auto program = open_shop(folder.path());
        ASSERT_EQ(program->log_in("0000", ""), "");
        done = walk(seed, steps, std::chrono::seconds(seconds), folder.path());
        program->stop();
    }
    rt::clock::set(std::nullopt);
    std::cout << "widget monkey: " << done.steps << " steps in " << done.seconds << " s, windows opened:";
    for (const auto& [window, count] : done.opened) std::cout << " " << window << "=" << count;
    std::cout << std::endl;
    for (const std::string& fault : done.faults) ADD_FAILURE() << fault;

    const processes::Audit audit = processes::audit_whole(folder / "books.db");
    for (const std::string& fault : audit.faults) ADD_FAILURE() << "the books: " << fault;
}

// The walk's own check: a window whose button fails is found out, with the way there, and its
// pointer reaches the button among whatever else the window holds.
class w_trap : public rt::Window {
  public:
    w_trap() : Window("w_trap") {
        cb_1.on("clicked", [] { throw std::runtime_error("the trap went off"); });
        layout(rt::Column{sle_1, cb_1});
    }
    rt::SingleLineEdit sle_1{*this, "sle_1"};
    rt::Button cb_1{*this, "cb_1"};
};

TEST(WidgetMonkey, FindsAFaultThatReachesTheBox) {
    testing_support::Folder folder;
    rt::Registry::instance().add_window("w_trap", [] { return std::make_unique<w_trap>(); });
    auto menu = rt::frame().menu();
    rt::frame().set_menu({rt::MenuEntry{.caption = "陷阱/陷阱", .class_name = "w_trap"}});
    const Walk done = walk(7, 400, std::chrono::seconds(60), folder.path());
    rt::frame().set_menu(menu);
    ASSERT_FALSE(done.faults.empty());
    EXPECT_EQ(done.faults.front().rfind("the trap went off", 0), 0U) << done.faults.front();
    EXPECT_NE(done.faults.front().find("press"), std::string::npos) << done.faults.front();
}

}  // namespace
}  // namespace monkey
