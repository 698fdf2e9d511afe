// The `--gui` driver: the script's lines go to the Qt widgets as the operator's mouse, keys and
// input method, and what is expected is read back from the widgets. While a message box or a
// modal window shows, the runner goes on with the script, whose `box` line presses the box's button.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <exception>
#include <memory>
#include <tuple>
#include <utility>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "desktop/application.h"
#include "desktop/frame_view.h"
#include "desktop/message_box.h"
#include "desktop/printing.h"
#include "desktop/qt_backend.h"
#include "desktop/text.h"
#include "desktop/views/control_view.h"
#include "desktop/views/grid_model.h"
#include "desktop/window_view.h"
#include "driver.h"
#include "runner.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "tests/support/double_click.h"

namespace scenario {
namespace {

[[noreturn]] void no_widget(const std::string& what) {
    throw Failure{"(gui)", "expected " + what + " on the screen, got no widget"};
}

// On an X server Qt starts its accessibility bridge at the first question put to it, and with it a
// thread for the session's message bus, which Qt does not free at exit; the bridge is started here,
// where the leak checker is told to leave what it allocates be.
void start_accessibility() {
#ifdef __SANITIZE_ADDRESS__
    const __lsan::ScopedDisabler leave_be;
#endif
    static_cast<void>(QAccessible::isActive());
}

QApplication& application() {
    static int argc = 1;
    static char name[] = "scenario";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* made = new QApplication(argc, argv);
        desktop::prepare(*made);
        start_accessibility();
        return made;
    }();
    return *app;
}

Qt::Key qt_key(rt::Key key);

// Qt's xcb platform: a real X server, which shows windows and hands out the keyboard a moment after
// the program asks.
bool on_x_server() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The backend of the program on screen, whose waits hand over to the script.
class ScriptedBackend : public desktop::QtBackend {
  public:
    explicit ScriptedBackend(Waiter& waiter) : waiter_(waiter) {}
    std::vector<rt::print::Document> printed;

    rt::print::Outcome print(const rt::print::Document& document) override {
        printed.push_back(document);
        return {.ok = true, .where = "scenario"};
    }
    std::optional<std::filesystem::path> choose_file(const rt::FileRequest& request) override {
        return waiter_.file_asked(request);
    }
    bool open_file(const std::filesystem::path&) override { return true; }
    QMessageBox* box() const { return box_; }

    // How deep the driver is in handing events to Qt.
    int delivering = 0;

    // Goes on with what the script threw (a failure, the case's end) once Qt has delivered the
    // event that was under way when it was thrown.
    void rethrow_stop() {
        if (!stopped_) return;
        std::exception_ptr stop = std::exchange(stopped_, nullptr);
        std::rethrow_exception(stop);
    }

  protected:
    // A wait runs inside an event that Qt is delivering. What the script throws there must not
    // unwind through Qt's frames, which free nothing on the way (the event's own copies stay
    // allocated): it is kept, the wait ends, and the driver throws it again once the event is done.
    // Until then a box answers its default and a modal window ends at once, as the case is over.
    int wait_for_box(QMessageBox& box, const rt::MessageRequest& request) override {
        if (stopped_) return request.default_button;
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        QApplication::processEvents();
        // On an X server the box is laid out once the server shows it: its buttons are there to
        // click only then, as the clerk sees them.
        if (on_x_server()) static_cast<void>(QTest::qWaitForWindowExposed(&box, 5000));
        QMessageBox* outer = box_;
        box_ = &box;
        int wanted = 0;
        try {
            wanted = waiter_.box_shown(request);
        } catch (...) {
            box_ = outer;
            if (!delivering) throw;
            if (!stopped_) stopped_ = std::current_exception();  // the first stop is the one to tell
            return request.default_button;
        }
        box_ = outer;
        press(box, request, wanted);
        return desktop::answer_of(box, request);
    }
    void wait_for_modal(QDialog& dialog, rt::Window& window) override {
        if (stopped_) return;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        dialog.activateWindow();
        QApplication::processEvents();
        if (on_x_server()) static_cast<void>(QTest::qWaitForWindowExposed(&dialog, 5000));
        try {
            waiter_.modal_running(window);
        } catch (...) {
            if (!delivering) throw;
            if (!stopped_) stopped_ = std::current_exception();  // the first stop is the one to tell
        }
    }

  private:
    // The button the script chose, pressed as the operator would (the default one with Enter), or
    // the key the script answered with.
    void press(QMessageBox& box, const rt::MessageRequest& request, int wanted) {
        if (const rt::Key key = waiter_.box_key(); key != rt::Key::none) {
            QWidget* target = QApplication::focusWidget() && box.isAncestorOf(QApplication::focusWidget())
                                  ? QApplication::focusWidget()
                                  : &box;
            QTest::keyClick(target, qt_key(key));
            // A button pressed by its letter shows itself pressed a moment before it clicks.
            for (int waited = 0; !box.clickedButton() && box.isVisible() && waited < 100; ++waited) {
                QApplication::processEvents();
                QTest::qWait(10);
            }
            return;
        }
        QAbstractButton* target =
            box.findChild<QPushButton*>(QString::fromStdString(desktop::button_name(request.buttons, wanted)));
        if (!target) target = box.defaultButton();
        if (target) QTest::mouseClick(target, Qt::LeftButton);
    }

    Waiter& waiter_;
    QMessageBox* box_ = nullptr;
    std::exception_ptr stopped_;
};

Qt::Key qt_key(rt::Key key) {
    switch (key) {
        case rt::Key::enter:
            return Qt::Key_Return;
        case rt::Key::tab:
        case rt::Key::ctrl_tab:
            return Qt::Key_Tab;
        case rt::Key::back_tab:
        case rt::Key::ctrl_back_tab:
            return Qt::Key_Backtab;
        case rt::Key::up:
            return Qt::Key_Up;
        case rt::Key::down:
            return Qt::Key_Down;
        case rt::Key::left:
            return Qt::Key_Left;
        case rt::Key::right:
            return Qt::Key_Right;
        case rt::Key::page_up:
        case rt::Key::ctrl_page_up:
            return Qt::Key_PageUp;
        case rt::Key::page_down:
        case rt::Key::ctrl_page_down:
            return Qt::Key_PageDown;
        case rt::Key::home:
            return Qt::Key_Home;
        case rt::Key::end:
            return Qt::Key_End;
        case rt::Key::escape:
            return Qt::Key_Escape;
        case rt::Key::del:
            return Qt::Key_Delete;
        case rt::Key::f1:
            return Qt::Key_F1;
        case rt::Key::ctrl_enter:
            return Qt::Key_Return;
        case rt::Key::f2:
            return Qt::Key_F2;
        case rt::Key::f4:
        case rt::Key::ctrl_f4:
            return Qt::Key_F4;
        case rt::Key::alt_down:
            return Qt::Key_Down;
        case rt::Key::space:
            return Qt::Key_Space;
        case rt::Key::f6:
            return Qt::Key_F6;
        case rt::Key::f10:
            return Qt::Key_F10;
        case rt::Key::ctrl_l:
            return Qt::Key_L;
        case rt::Key::ctrl_q:
            return Qt::Key_Q;
        case rt::Key::ctrl_e:
            return Qt::Key_E;
        case rt::Key::ctrl_p:
            return Qt::Key_P;
        case rt::Key::y:
            return Qt::Key_Y;
        case rt::Key::n:
            return Qt::Key_N;
        case rt::Key::none:
            break;
    }
    return Qt::Key_unknown;
}

Qt::KeyboardModifiers qt_modifiers(rt::Key key) {
    switch (key) {
        case rt::Key::back_tab:
            return Qt::ShiftModifier;
        case rt::Key::ctrl_tab:
        case rt::Key::ctrl_page_up:
        case rt::Key::ctrl_page_down:
        case rt::Key::ctrl_enter:
        case rt::Key::ctrl_l:
        case rt::Key::ctrl_q:
        case rt::Key::ctrl_e:
        case rt::Key::ctrl_p:
        case rt::Key::ctrl_f4:
            return Qt::ControlModifier;
        case rt::Key::alt_down:
            return Qt::AltModifier;
        case rt::Key::ctrl_back_tab:
            return Qt::ControlModifier | Qt::ShiftModifier;
        default:
            return Qt::NoModifier;
    }
}

// Replaces the text of an edit as an input method commits it: all of it selected, then the text.
// A line edit that is empty, or shows its text all selected as a cell's editor opens, is typed into
// straight away, as the clerk does.
void commit_text(QWidget& edit, const std::string& text) {
    auto* line = qobject_cast<QLineEdit*>(&edit);
    const bool empty = line && line->text().isEmpty();
    if (!line || line->selectedText() != line->text()) QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    if (text.empty()) {
        if (!empty) QTest::keyClick(&edit, Qt::Key_Delete);
        return;
    }
    QInputMethodEvent event;
    event.setCommitString(desktop::qt(text));
    QApplication::sendEvent(&edit, &event);
}

// For the length of an action that hands events to Qt.
class Delivering {
  public:
    explicit Delivering(ScriptedBackend* backend) : backend_(backend) {
        if (backend_) ++backend_->delivering;
    }
    ~Delivering() {
        if (backend_) --backend_->delivering;
    }
    Delivering(const Delivering&) = delete;
    Delivering& operator=(const Delivering&) = delete;

  private:
    ScriptedBackend* backend_;
};

class GuiDriver : public Driver {
  public:
    bool on_screen() const override { return true; }
    void attach(Waiter& waiter) override {
        application();
        auto made = std::make_unique<ScriptedBackend>(waiter);
        backend_ = made.get();
        shot_prints_ = 0;  // a new start prints anew
        rt::set_backend(std::move(made));
        desktop::WindowView::set_timers_tick(false);  // a tick is a line of the script
        frame_ = std::make_unique<desktop::FrameView>();
        // The program's frame commands on the list in front, with their keys.
        for (auto [path, shortcut, command] :
             {std::tuple{"文件/打印当前列表", "Ctrl+P", "print"}, std::tuple{"文件/导出当前列表", "Ctrl+E", "export"}})
            frame_->add_command(path, shortcut, [command] {
                if (rt::DataWindow* grid = rt::frame().current_grid()) rt::frame().run_command(command, *grid);
            });
        // Leaving closes the frame, which asks every window, as the program's 退出 does.
        frame_->add_command("文件/退出", "Ctrl+Q", [this] { frame_->close(); });
        backend_->set_frame(frame_.get());
        if (const QScreen* screen = QGuiApplication::primaryScreen()) frame_->setGeometry(screen->availableGeometry());
        frame_->show();
        // The frame takes the keyboard, as the program's does when it starts, also where no window
        // manager gives it: its own keys (Ctrl+L, F6, F10) answer only in the active window.
        frame_->activateWindow();
        QApplication::processEvents();
    }

    void detach() override {
        if (backend_) backend_->set_frame(nullptr);
        frame_.reset();
        rt::set_backend(nullptr);
        backend_ = nullptr;
        QApplication::processEvents();
    }

    void click(rt::Control& control) override {
        Delivering delivering(backend_);
        await_keyboard();
        if (auto* page = dynamic_cast<rt::TabPage*>(&control)) return click_page(*page);
        QWidget& widget = widget_of(control);
        // A list clicked with no cell named: where it has no cell, as the runtime takes it.
        if (auto* table = qobject_cast<QTableView*>(&widget)) {
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, outside_cells(*table, control.path()));
            return settle();
        }
        QPoint at = widget.rect().center();
        if (qobject_cast<QCheckBox*>(&widget) || qobject_cast<QRadioButton*>(&widget))
            at = QPoint(8, widget.height() / 2);
        QTest::mouseClick(target_of(widget), Qt::LeftButton, {}, target_of(widget) == &widget ? at : QPoint());
        // A click on a closed list opens it; the script's next line chooses, or goes elsewhere.
        if (auto* combo = qobject_cast<QComboBox*>(&widget); combo && combo->view()->isVisible()) {
            combo->hidePopup();
            clicked_open_ = combo;
            clicked_open_at_.start();
        }
        settle();
    }
    void click_cell(rt::DataWindow& grid, long row, const std::string& column) override {
        Delivering delivering(backend_);
        press_cell(grid, row, column, false);
    }
    void double_click(rt::Control& control) override {
        Delivering delivering(backend_);
        await_keyboard();
        QWidget& widget = widget_of(control);
        if (auto* table = qobject_cast<QTableView*>(&widget))
            testing_support::double_click(table->viewport(), outside_cells(*table, control.path()));
        else
            testing_support::double_click(target_of(widget));
        settle();
    }
    void double_click_cell(rt::DataWindow& grid, long row, const std::string& column) override {
        Delivering delivering(backend_);
        press_cell(grid, row, column, true);
    }

    void point(rt::DataWindow& grid, rt::DataWindow::Pointer over, long row, const std::string& column) override {
        Delivering delivering(backend_);
        await_keyboard();
        QTableView* table = table_of(grid);
        if (!table || !table->isVisible()) no_widget(grid.path());
        auto* model = qobject_cast<desktop::GridModel*>(table->model());
        const int section = column.empty() ? -1 : model->section_of(grid.column_number(column));
        if (!column.empty() && section < 0) no_widget("column " + column + " of " + grid.path());
        QWidget* area = table->viewport();
        QPoint at;
        switch (over) {
            case rt::DataWindow::Pointer::cell: {
                QModelIndex index = model->index(static_cast<int>(row - 1), section);
                table->scrollTo(index);
                at = table->visualRect(index).center();
                break;
            }
            case rt::DataWindow::Pointer::heading: {
                QHeaderView* header = table->horizontalHeader();
                table->scrollTo(model->index(0, section));
                area = header->viewport();
                at = QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                            header->height() / 2);
                break;
            }
            case rt::DataWindow::Pointer::total: {
                table->scrollTo(model->index(0, section));
                QLabel* total = table->findChild<QLabel*>(desktop::qt(model->total_name(section)));
                if (!total || !total->isVisible()) no_widget("the total under " + column + " of " + grid.path());
                area = total;
                at = total->rect().center();
                break;
            }
            case rt::DataWindow::Pointer::nothing: {
                // Below the last row, where the grid has room left.
                const int rows = model->rowCount();
                const int below = rows > 0 ? table->visualRect(model->index(rows - 1, 0)).bottom() + 1 : 0;
                if (below >= area->height() - 2) no_widget("an empty area below the rows of " + grid.path());
                at = QPoint(area->width() / 2, (below + area->height()) / 2);
                break;
            }
        }
        // Through the window, as the window system hands Qt a move of the mouse. Qt passes over a move
        // to where the pointer already is, so it comes from a pixel aside, over the same object.
        QWidget* top = area->window();
        QTest::mouseMove(top->windowHandle(), area->mapTo(top, at + QPoint(1, 1)));
        QTest::mouseMove(top->windowHandle(), area->mapTo(top, at));
        settle();
    }

    void press_empty(rt::DataWindow& grid, Empty where) override {
        Delivering delivering(backend_);
        await_keyboard();
        desktop::ControlView* view = view_of(grid);
        if (!view || !view->widget()->isVisible()) no_widget(grid.path());
        QTableView* table = table_of(grid);
        QWidget* area = nullptr;
        QPoint at;
        if (!table) {
            // A one-record form has its fields and nothing else: a point of it where none stands.
            if (where != Empty::rows)
                no_widget(std::string(where == Empty::heading ? "a heading bar" : "totals") + " of " + grid.path());
            area = view->widget();
            at = point_on_nothing(*area, "room between the fields of " + grid.path());
        } else if (where == Empty::heading) {
            // Scrolled to its right end, the bar shows what room it has right of its last heading.
            QHeaderView* header = table->horizontalHeader();
            if (!header->isVisible()) no_widget("the headings of " + grid.path());
            // Headings wider than the grid leave no room: the window grows until they do, as on a
            // wider screen, where the operator would find it.
            for (int tries = 0; tries < 3 && header->length() >= header->width() - 8; ++tries) {
                QWidget* top = table->window();
                top->resize(top->width() + header->length() - header->width() + 120, top->height());
                QApplication::processEvents();
            }
            table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
            const int end = header->length() - header->offset();
            if (end >= header->width() - 2) no_widget("room right of the last heading of " + grid.path());
            area = header->viewport();
            at = QPoint((end + area->width()) / 2, area->height() / 2);
        } else if (where == Empty::rows) {
            area = table->viewport();
            at = outside_cells(*table, grid.path());
        } else {
            area = table->findChild<QWidget*>(QStringLiteral("summary"));
            if (!area || !area->isVisible()) no_widget("the totals of " + grid.path());
            at = point_on_nothing(*area, "room between the totals of " + grid.path());
        }
        QTest::mouseClick(area, Qt::LeftButton, {}, at);
        settle();
    }

    void press_number(rt::DataWindow& grid, long row) override {
        Delivering delivering(backend_);
        await_keyboard();
        QTableView* table = table_of(grid);
        if (!table) no_widget("the row numbers of " + grid.path());
        QHeaderView* numbers = table->verticalHeader();
        if (!numbers->isVisible()) no_widget("the row numbers of " + grid.path());
        table->scrollTo(table->model()->index(static_cast<int>(row - 1), 0));
        QApplication::processEvents();
        const int top = numbers->sectionViewportPosition(static_cast<int>(row - 1));
        if (top < 0 || top >= numbers->viewport()->height())
            no_widget("the number of row " + std::to_string(row) + " of " + grid.path());
        QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {},
                          QPoint(numbers->width() / 2, top + numbers->sectionSize(static_cast<int>(row - 1)) / 2));
        settle();
    }

    // A point of the widget where none of its shown children stands, the middle of its height first.
    static QPoint point_on_nothing(QWidget& area, const std::string& what) {
        const auto children = area.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        const int middle = area.height() / 2;
        for (int y : {middle, middle / 2, middle + middle / 2, 2, area.height() - 3})
            for (int x = 2; x < area.width() - 2; x += 3)
                if (std::none_of(children.begin(), children.end(), [&](const QWidget* child) {
                        return child->isVisible() && child->geometry().contains(x, y);
                    }))
                    return {x, y};
        no_widget(what);
    }

    void type(rt::Control& control, const std::string& text) override {
        Delivering delivering(backend_);
        await_keyboard();
        QWidget& widget = widget_of(control);
        // A date counts once the clerk confirms it with Enter.
        if (control.kind() == rt::ControlKind::date) {
            QTest::mouseClick(&widget, Qt::LeftButton);
            commit_text(widget, text);
            QTest::keyClick(&widget, Qt::Key_Return);
            return settle();
        }
        // A closed list takes no typing: the clerk chooses the item instead.
        if (auto* combo = qobject_cast<QComboBox*>(&widget); combo && !combo->isEditable()) return pick(control, text);
        QWidget* edit = target_of(widget);
        QTest::mouseClick(edit, Qt::LeftButton);
        commit_text(*edit, text);
        settle();
    }
    void type_cell(rt::DataWindow& grid, long row, const std::string& column, const std::string& text) override {
        Delivering delivering(backend_);
        press_cell(grid, row, column, false);
        QWidget* editor = table_of(grid) ? cell_editor(grid) : form_field(grid, column);
        if (!editor) no_widget("an editor in " + grid.name() + " " + std::to_string(row) + " " + column);
        if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->lineEdit()) editor = combo->lineEdit();
        commit_text(*editor, text);
        settle();
    }
    void pick(rt::Control& control, const std::string& item) override {
        Delivering delivering(backend_);
        await_keyboard();
        auto* combo = qobject_cast<QComboBox*>(&widget_of(control));
        if (!combo) no_widget("a drop-down box " + control.name());
        if (combo->isEditable()) QTest::mouseClick(target_of(*combo), Qt::LeftButton);
        choose_in(*combo, item);
    }
    void pick_cell(rt::DataWindow& grid, long row, const std::string& column, const std::string& item) override {
        Delivering delivering(backend_);
        press_cell(grid, row, column, false);
        auto* combo = qobject_cast<QComboBox*>(table_of(grid) ? cell_editor(grid) : form_field(grid, column));
        if (!combo) no_widget("a drop-down cell " + grid.name() + " " + std::to_string(row) + " " + column);
        choose_in(*combo, item);
    }

    void key(rt::Window& window, rt::Key key) override {
        Delivering delivering(backend_);
        await_keyboard();
        QWidget* target = QApplication::focusWidget();
        if (rt::Control* focused = window.focused())
            if (desktop::ControlView* view = view_of(*focused)) target = view->focus_widget();
        // The keyboard may be outside the sheet: in the navigation pane, in the menu bar after F10,
        // or in an open list or menu, which takes every key while it shows.
        if (QWidget* outside = frame_keyboard()) target = outside;
        if (!target) target = backend_->view_of(window);
        if (!target) no_widget("window " + window.class_name());
        QTest::keyClick(target, qt_key(key), qt_modifiers(key));
        settle();
        list_shows_choice(window);
    }
    void frame_key(rt::Key key) override {
        Delivering delivering(backend_);
        await_keyboard();
        QWidget* target = frame_keyboard();
        if (!target) target = QApplication::focusWidget();
        if (!target) target = frame_.get();
        QTest::keyClick(target, qt_key(key), qt_modifiers(key));
        settle();
    }
    void hold(rt::Key key) override {
        Delivering delivering(backend_);
        await_keyboard();
        // Where the keyboard stands at each moment: the frame's, else the control that has it in
        // the window in front.
        auto receiver = [this]() -> QWidget* {
            if (QWidget* outside = frame_keyboard()) return outside;
            if (rt::Window* front = rt::front_window())
                if (rt::Control* focused = front->focused())
                    if (desktop::ControlView* view = view_of(*focused)) return view->focus_widget();
            if (QWidget* focus = QApplication::focusWidget()) return focus;
            return frame_.get();
        };
        const Qt::Key code = qt_key(key);
        const Qt::KeyboardModifiers modifiers = qt_modifiers(key);
        QTest::keyPress(receiver(), code, modifiers);
        settle();
        // A key held past the screen's delay repeats, each repeat a release and a press of its own.
        for (int repeat = 0; repeat < 3; ++repeat) {
            for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                QKeyEvent event(type, code, modifiers, QString(), true);
                QApplication::sendEvent(receiver(), &event);
            }
            settle();
        }
        QTest::keyRelease(receiver(), code, modifiers);
        settle();
    }
    void keys(rt::Window& window, const std::string& text) override {
        Delivering delivering(backend_);
        await_keyboard();
        QWidget* target = QApplication::focusWidget();
        if (!target) no_widget("the focus in " + window.class_name());
        // A character on the keyboard is a key; any other (Chinese) comes as an input method commits it.
        for (const char32_t c : desktop::qt(text).toUcs4()) {
            QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : target;
            if (c >= 0x20 && c < 0x7f) {
                QTest::keyClick(at, static_cast<char>(c));
            } else {
                QInputMethodEvent event;
                event.setCommitString(QString::fromUcs4(&c, 1));
                QApplication::sendEvent(at, &event);
            }
        }
        settle();
    }
    void close(rt::Window& window) override {
        Delivering delivering(backend_);
        if (QDialog* dialog = backend_->dialog_of(window)) {
            dialog->close();
        } else if (desktop::WindowView* view = backend_->view_of(window); view && frame_) {
            QTabWidget& sheets = frame_->sheets();
            int index = frame_->sheet_index(*view);
            QWidget* button = index >= 0 ? sheets.tabBar()->tabButton(index, QTabBar::RightSide) : nullptr;
            if (button)
                QTest::mouseClick(button, Qt::LeftButton);
            else
                window.user_close();
        } else {
            window.user_close();
        }
        settle();
    }
    void choose(const rt::MenuEntry& entry) override {
        Delivering delivering(backend_);
        for (QAction* action : frame_->menuBar()->findChildren<QAction*>(desktop::qt(entry.class_name))) {
            action->trigger();
            return settle();
        }
        rt::dispatch([&] { rt::frame().choose(entry); });
        settle();
    }
    // The window comes to the screen and takes the keyboard before the next line, as after a menu.
    void open(const std::string& class_name, const std::string& parameter) override {
        Delivering delivering(backend_);
        rt::dispatch([&] { rt::open(class_name, parameter); });
        settle();
    }
    void tick(rt::Window& window) override {
        Delivering delivering(backend_);
        window.user_tick();
        settle();
    }

    std::string text(rt::Control& control) override {
        const std::string own = runtime_text(control);
        desktop::ControlView* view = view_of(control);
        if (!view) return own;  // not on the screen: `expect` still reads it
        // A grid's text is what its cell editor holds: the pending text, else the cell's value.
        QWidget* source = view->widget();
        if (auto* grid = dynamic_cast<rt::DataWindow*>(&control)) {
            source = cell_editor(*grid);
            if (!source) return own;
        }
        QString shown = widget_text(*source);
        if (auto* box = qobject_cast<QCheckBox*>(view->widget())) return box->isChecked() ? "Y" : "N";
        if (auto* radio = qobject_cast<QRadioButton*>(view->widget())) return radio->isChecked() ? "Y" : "N";
        // The screen breaks the line where the runtime's text has "\r"; the two agree if they match.
        return shown == desktop::shown(own) ? own : desktop::utf8(shown);
    }
    rt::Value cell(rt::DataWindow& grid, long row, const std::string& column) override {
        rt::Value own = grid.get_item(row, column);
        auto* table = table_of(grid);
        auto* model = table ? qobject_cast<desktop::GridModel*>(table->model()) : nullptr;
        if (!model) return own;
        int section = model->section_of(grid.column_number(column));
        if (section < 0) return own;  // a hidden column: read from the grid
        QModelIndex index = model->index(static_cast<int>(row - 1), section);
        if (index.data(desktop::GridModel::NullRole).toBool()) return rt::Value();
        std::string accepted = desktop::utf8(index.data(desktop::GridModel::AcceptedRole).toString());
        return accepted == own.display() ? own : rt::Value(accepted);
    }
    // The current cell shows its editor's text, the others what the table draws.
    std::string shown_text(rt::DataWindow& grid, long row, const std::string& column) override {
        QTableView* table = table_of(grid);
        auto* model = table ? qobject_cast<desktop::GridModel*>(table->model()) : nullptr;
        const int section = model ? model->section_of(grid.column_number(column)) : -1;
        if (row == grid.get_row() && column == grid.get_column_name()) {
            QWidget* editor = table ? cell_editor(grid) : form_field(grid, column);
            if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->lineEdit()) editor = combo->lineEdit();
            if (auto* line = qobject_cast<QLineEdit*>(editor)) return desktop::utf8(line->text());
        }
        if (!model) {
            auto* field = qobject_cast<QLineEdit*>(form_field(grid, column));
            if (!field) no_widget("field " + column + " of " + grid.path());
            return desktop::utf8(field->text());
        }
        if (section < 0) no_widget("column " + column + " of " + grid.path());
        return desktop::utf8(model->index(static_cast<int>(row - 1), section).data(Qt::DisplayRole).toString());
    }
    bool focused(rt::Control& control) override {
        await_keyboard();
        desktop::ControlView* view = view_of(control);
        return view && keyboard_view() == view;
    }
    // What has Qt's keyboard focus, named: a control, a part of the frame, or a widget of neither.
    std::string focus_holder(rt::Window& front) override {
        await_keyboard();
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return QApplication::activeWindow() ? "nothing: the active window has no widget with the focus"
                                                : "nothing: no window of the program is active";
        if (desktop::ControlView* view = keyboard_view()) {
            rt::Control& control = view->control();
            std::string named = control.path();
            if (&control.owner() != &front) named += " of " + control.owner().class_name();
            return named;
        }
        const std::string widget = widget_name(*focus);
        if (frame_) {
            QTabWidget& sheets = frame_->sheets();
            if (focus == sheets.tabBar() || focus == &sheets) return "the tab strip of the sheets (" + widget + ")";
            if (focus->objectName() == QLatin1String("navigation")) return "the navigation pane (" + widget + ")";
            if (focus == frame_->menuBar() || frame_->menuBar()->isAncestorOf(focus))
                return "the menu bar (" + widget + ")";
        }
        if (desktop::WindowView* window = window_around(*focus))
            return window->detached()
                       ? "a widget of a window that has closed (" + widget + ")"
                       : "a widget of no control in " + window->window().class_name() + " (" + widget + ")";
        if (qobject_cast<QMessageBox*>(focus->window())) return "a message box (" + widget + ")";
        return "a widget of no control (" + widget + ")";
    }
    // Shown as its window draws it: laid out, and not hidden itself (a page not in front still
    // holds its controls shown, as the platform reads it).
    bool shown(rt::Control& control) override {
        desktop::ControlView* view = view_of(control);
        return view && !view->widget()->isHidden();
    }
    bool window_shown(rt::Window& window) override {
        desktop::WindowView* view = backend_->view_of(window);
        return view && !view->detached() && view->isVisible();
    }
    long count(rt::Control& control) override {
        if (auto* grid = dynamic_cast<rt::DataWindow*>(&control)) {
            auto* table = table_of(*grid);
            return table ? table->model()->rowCount() : grid->row_count();
        }
        if (desktop::ControlView* view = view_of(control))
            if (auto* combo = qobject_cast<QComboBox*>(view->widget())) return combo->count();
        return -1;
    }
    // The labels of the strip under the rows, as they read on the screen: one too narrow for its
    // text shows it cut at its left, which reads with a leading "…".
    std::vector<std::string> totals(rt::DataWindow& grid) override {
        Delivering delivering(backend_);
        settle();
        QTableView* table = table_of(grid);
        if (!table) return {};  // a form shows no totals
        auto* strip = table->findChild<QWidget*>("summary");
        if (!strip || strip->isHidden()) return {};
        std::vector<QLabel*> labels;
        for (QLabel* label : strip->findChildren<QLabel*>())
            if (!label->isHidden()) labels.push_back(label);
        std::stable_sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
        std::vector<std::string> texts;
        for (QLabel* label : labels) {
            const QMargins margins = label->contentsMargins();
            const bool cut = label->fontMetrics().horizontalAdvance(label->text()) + margins.left() + margins.right() >
                             label->width();
            texts.push_back((cut ? "…" : "") + desktop::utf8(label->text()));
        }
        return texts;
    }
    const rt::print::Document* last_print() override {
        return backend_ && !backend_->printed.empty() ? &backend_->printed.back() : nullptr;
    }
    void shot(const std::filesystem::path& file) override;

  private:
    // The view of the control that has Qt's keyboard focus: the focus widget or the nearest one above
    // it that is a control's, with an open list counting as its box's, in a window that is still
    // open. Null where the keyboard is in no control.
    static desktop::ControlView* keyboard_view() {
        for (QWidget* at = QApplication::focusWidget(); at; at = at->parentWidget()) {
            if (qobject_cast<desktop::WindowView*>(at)) return nullptr;  // in the window, in none of its controls
            for (auto* view : at->findChildren<desktop::ControlView*>(Qt::FindDirectChildrenOnly))
                if (view->widget() == at) {
                    desktop::WindowView* window = window_around(*at);
                    return window && !window->detached() ? view : nullptr;
                }
        }
        return nullptr;
    }
    static desktop::WindowView* window_around(QWidget& widget) {
        for (QWidget* at = &widget; at; at = at->parentWidget())
            if (auto* window = qobject_cast<desktop::WindowView*>(at)) return window;
        return nullptr;
    }
    static std::string widget_name(const QWidget& widget) {
        std::string name = widget.metaObject()->className();
        if (!widget.objectName().isEmpty()) name += " " + desktop::utf8(widget.objectName());
        return name;
    }

    // A point of a list's rows where no cell is: below its last row, else right of its last column.
    static QPoint outside_cells(QTableView& table, const std::string& path) {
        const QWidget* area = table.viewport();
        for (QPoint at : {QPoint(area->width() / 2, area->height() - 3), QPoint(area->width() - 3, area->height() / 2),
                          QPoint(area->width() - 3, area->height() - 3)})
            if (area->rect().contains(at) && !table.indexAt(at).isValid()) return at;
        no_widget("room outside the cells of " + path);
    }

    // Where the frame has the keyboard instead of a sheet's control: an open popup (a list, a
    // menu), the menu bar that F10 made active, or the navigation pane; null where it has not.
    QWidget* frame_keyboard() const {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup->focusWidget() ? popup->focusWidget() : popup;
        if (!frame_) return nullptr;
        if (frame_->menuBar()->activeAction()) return frame_->menuBar();
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->objectName() == QLatin1String("navigation")) return focus;
        return nullptr;
    }

    // An open list shows highlighted the entry that Enter takes, or none where Enter takes none.
    void list_shows_choice(rt::Window& window) {
        const auto open = rt::open_windows();
        if (std::find(open.begin(), open.end(), &window) == open.end()) return;  // the key closed it
        rt::Control* focused = window.focused();
        if (!focused) return;
        int choice = 0;
        QComboBox* combo = nullptr;
        if (auto* box = dynamic_cast<rt::DropDownListBox*>(focused); box && box->list_open()) {
            choice = box->list_choice();
            combo = qobject_cast<QComboBox*>(&widget_of(*box));
        } else if (auto* grid = dynamic_cast<rt::DataWindow*>(focused); grid && grid->list_open()) {
            choice = grid->list_choice();
            combo = qobject_cast<QComboBox*>(table_of(*grid) ? cell_editor(*grid)
                                                             : form_field(*grid, grid->get_column_name()));
        }
        if (!combo) return;
        if (!combo->view()->isVisible()) no_widget("the open list of " + focused->path());
        const QModelIndexList selected = combo->view()->selectionModel()->selectedIndexes();
        const int shown = selected.isEmpty() ? 0 : selected.front().row() + 1;
        if (shown != choice)
            throw Failure{"(gui)", "expected the open list of " + focused->path() + " to show entry " +
                                       std::to_string(choice) + " highlighted, got " + std::to_string(shown)};
    }

    // Every action ends here, back outside Qt's delivery of its events. Where the program would be
    // back in its own event loop, what it let go (a closed editor, a wait window gone) is deleted, as
    // that loop deletes it: a loop of processEvents alone keeps it all to the end.
    void settle() {
        QApplication::processEvents();
        if (!backend_ || backend_->delivering <= 1) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        rt::collect_windows();
        if (backend_) backend_->rethrow_stop();
        await_keyboard();
    }

    // On an X server a window comes to have the keyboard when the server says so, a moment after
    // the program asked for it: before the focus is read, a key goes out or the pointer presses, the
    // driver waits for the window that should have it (the message box or modal window in front,
    // else the frame), as the operator would see it come. One that does not come to have it is
    // waited for only once.
    void await_keyboard() {
        // A key typed or a click made on the screen reaches the program behind every event the server
        // sent before it, the keyboard's moves among them (a window just shown coming to have it); so
        // the driver takes them all in before it reads, types or clicks.
        if (on_x_server()) {
            QGuiApplication::sync();
            QApplication::processEvents();
        }
        if (!on_x_server() || QApplication::activePopupWidget()) return;
        QWidget* wanted = QApplication::activeModalWidget();
        if (!wanted) wanted = frame_.get();
        if (!wanted || !wanted->isVisible() || wanted->isActiveWindow()) {
            awaited_ = nullptr;
            return;
        }
        if (awaited_ == wanted) return;
        awaited_ = wanted;
        if (QTest::qWaitForWindowActive(wanted, 5000)) awaited_ = nullptr;
    }

    desktop::ControlView* view_of(const rt::Control& control) {
        desktop::WindowView* window = backend_ ? backend_->view_of(const_cast<rt::Control&>(control).owner()) : nullptr;
        if (!window) return nullptr;
        window->ensure_built();
        return window->view_of(control);
    }
    QWidget& widget_of(rt::Control& control) {
        desktop::ControlView* view = view_of(control);
        if (!view || !view->widget()->isVisible()) no_widget(control.path());
        return *view->widget();
    }
    // Where the mouse and the keys go: the edit inside a drop-down box, else the widget.
    static QWidget* target_of(QWidget& widget) {
        if (auto* combo = qobject_cast<QComboBox*>(&widget); combo && combo->lineEdit()) return combo->lineEdit();
        return &widget;
    }
    QTableView* table_of(rt::DataWindow& grid) {
        desktop::ControlView* view = view_of(grid);
        return view ? qobject_cast<QTableView*>(view->widget()) : nullptr;
    }
    QWidget* cell_editor(rt::DataWindow& grid) {
        QTableView* table = table_of(grid);
        if (!table) return nullptr;
        // An editor just closed lingers until Qt deletes it; the open one is the one shown. The
        // editors stand on the rows' area itself, not among the children of its children.
        QWidget* found = nullptr;
        for (QWidget* editor :
             table->viewport()->findChildren<QWidget*>(QStringLiteral("cell_editor"), Qt::FindDirectChildrenOnly))
            if (editor->isVisible()) found = editor;
        return found;
    }

    // A one-record grid drawn as a form: the field of a column bears the column's name.
    QWidget* form_field(rt::DataWindow& grid, const std::string& column) {
        desktop::ControlView* view = view_of(grid);
        return view ? view->widget()->findChild<QWidget*>(QString::fromStdString(column)) : nullptr;
    }

    void press_cell(rt::DataWindow& grid, long row, const std::string& column, bool twice) {
        await_keyboard();
        QTableView* table = table_of(grid);
        if (!table && row == 1) {
            QWidget* field = form_field(grid, column);
            if (!field || !field->isVisible()) no_widget("field " + column + " of " + grid.path());
            QWidget* target = target_of(*field);
            if (twice)
                testing_support::double_click(target);
            else
                QTest::mouseClick(target, Qt::LeftButton);
            return settle();
        }
        if (!table || !table->isVisible()) no_widget(grid.path());
        auto* model = qobject_cast<desktop::GridModel*>(table->model());
        int section = model->section_of(grid.column_number(column));
        if (section < 0) no_widget("column " + column + " of " + grid.path());
        QModelIndex index = model->index(static_cast<int>(row - 1), section);
        table->scrollTo(index);
        QPoint at = table->visualRect(index).center();
        if (twice)
            testing_support::double_click(table->viewport(), at);
        else
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        settle();
    }

    void click_page(rt::TabPage& page) {
        auto* tabs = qobject_cast<QTabWidget*>(&widget_of(page.tab()));
        if (!tabs) no_widget(page.path());
        const auto pages = page.tab().pages();
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i] == &page) {
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                                  tabs->tabBar()->tabRect(static_cast<int>(i)).center());
                return settle();
            }
        no_widget(page.path());
    }

    // Opens the list and clicks the item in it.
    void choose_in(QComboBox& combo, const std::string& item) {
        int index = combo.findText(desktop::qt(item), Qt::MatchExactly);
        if (index < 0) no_widget("\"" + item + "\" in the list of " + combo.objectName().toStdString());
        // A list that a click has just opened takes no click within a double click's time, lest the
        // press that opened it choose: the clerk's next click comes later, and so does the script's.
        if (clicked_open_ == &combo) {
            const qint64 left = QApplication::doubleClickInterval() - clicked_open_at_.elapsed();
            if (left >= 0) QTest::qWait(static_cast<int>(left) + 20);
            clicked_open_ = nullptr;
        }
        combo.showPopup();
        QApplication::processEvents();
        QAbstractItemView* list = combo.view();
        QModelIndex entry = list->model()->index(index, combo.modelColumn());
        list->scrollTo(entry);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
        if (list->isVisible()) combo.hidePopup();
        settle();
    }

    static std::string runtime_text(rt::Control& control) {
        if (auto* box = dynamic_cast<rt::CheckBox*>(&control)) return box->checked() ? "Y" : "N";
        if (auto* radio = dynamic_cast<rt::RadioButton*>(&control)) return radio->checked() ? "Y" : "N";
        return control.text();
    }
    static QString widget_text(QWidget& widget) {
        if (auto* label = qobject_cast<QLabel*>(&widget)) return label->text();
        if (auto* line = qobject_cast<QLineEdit*>(&widget)) return line->text();
        if (auto* combo = qobject_cast<QComboBox*>(&widget)) return combo->currentText();
        if (auto* plain = qobject_cast<QPlainTextEdit*>(&widget)) return plain->toPlainText();
        if (auto* button = qobject_cast<QAbstractButton*>(&widget)) return button->text().replace("&&", "&");
        if (auto* frame = qobject_cast<QGroupBox*>(&widget)) return frame->title().replace("&&", "&");
        return {};
    }

    ScriptedBackend* backend_ = nullptr;
    QPointer<QWidget> awaited_;         // the window waited for in vain to have the keyboard
    QPointer<QComboBox> clicked_open_;  // the box whose list the last click opened, and when
    QElapsedTimer clicked_open_at_;
    std::size_t shot_prints_ = 0;  // prints already kept beside a shot
    std::unique_ptr<desktop::FrameView> frame_;
};

// The frame with every window that floats over it (dialogs, message boxes, the wait window).
void GuiDriver::shot(const std::filesystem::path& file) {
    Delivering delivering(backend_);
    settle();
    QPixmap picture = frame_->grab();
    QPainter painter(&picture);
    // Drawn as they stand, the lowest first: a window opened from another covers it.
    for (QWidget* top : desktop::stacked_windows()) {
        if (top == frame_.get()) continue;
        if (!qobject_cast<QDialog*>(top) && !(top->windowFlags() & Qt::Tool)) continue;
        QPoint at = top->geometry().topLeft() - frame_->geometry().topLeft();
        if (at.x() < 0 || at.y() < 0 || at.x() > picture.width() || at.y() > picture.height())
            at = QPoint((picture.width() - top->width()) / 2, (picture.height() - top->height()) / 2);
        // A dialog's own frame belongs to the window manager: the picture draws a plain one.
        const int bar = top->fontMetrics().height() + 8;
        QRect outline(at - QPoint(1, bar), top->size() + QSize(1, bar));
        painter.fillRect(QRect(outline.topLeft(), QSize(outline.width(), bar)), QColor(210, 220, 235));
        painter.setPen(Qt::black);
        painter.drawText(outline.adjusted(8, 0, 0, 0).topLeft() + QPoint(0, bar - 6), top->windowTitle());
        painter.drawPixmap(at, top->grab());
        painter.drawRect(outline);
    }
    painter.end();
    std::filesystem::create_directories(file.parent_path());
    picture.save(desktop::qt(file.string()), "PNG");
    // A print made since the last shot is kept beside it, as the printer would have had it.
    if (backend_ && backend_->printed.size() > shot_prints_) {
        shot_prints_ = backend_->printed.size();
        desktop::print_to_pdf(backend_->printed.back(), std::filesystem::path(file).replace_extension(".pdf"));
    }
}

}  // namespace

std::unique_ptr<Driver> gui_driver() { return std::make_unique<GuiDriver>(); }

}  // namespace scenario
