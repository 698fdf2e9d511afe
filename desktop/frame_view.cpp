#include "desktop/frame_view.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDockWidget>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>

#include "desktop/spent_key.h"
#include "desktop/text.h"
#include "desktop/views/control_view.h"
#include "desktop/window_view.h"
#include "runtime/windows/application.h"
#include "runtime/windows/event.h"
#include "runtime/windows/frame.h"
#include "runtime/windows/keys.h"

namespace desktop {
namespace {

constexpr int entry_role = Qt::UserRole + 1;

QStringList path_of(const std::string& caption) { return shown(caption).split(QChar('/'), Qt::SkipEmptyParts); }

// The keys of the frame's own commands and ways: a box that has the keyboard never keeps them for
// itself (on X a line edit takes Ctrl+E to the end of its line).
rt::Key frame_key_of(const QKeyEvent& press) { return frame_runtime_key(press.key(), press.modifiers()); }

// A frame key that takes the keyboard out of the sheet takes the cell being typed there first, as a
// move out of the grid does; where the cell refuses the text, its message shows and the keyboard stays.
bool sheet_lets_go() {
    bool lets_go = true;
    rt::dispatch([&lets_go] { lets_go = rt::frame().leave_sheet(); });
    return lets_go;
}

}  // namespace

FrameView::FrameView() {
    setObjectName(QStringLiteral("frame"));
    make_centre();
    make_pane();
    status_ = new QLabel;
    status_->setTextFormat(Qt::PlainText);
    status_->setContentsMargins(6, 0, 6, 0);  // off the window's edge
    statusBar()->addWidget(status_, 1);

    token_ = rt::frame().observe([this](rt::Change what) {
        if (what == rt::Change::items) build_menu();
        if (what == rt::Change::text) {
            setWindowTitle(shown(rt::frame().title()));
            follow_status();
        }
    });
    setWindowTitle(shown(rt::frame().title()));
    build_menu();
    follow_status();
    add_keyboard_ways();
    qApp->installEventFilter(this);
    qApp->installEventFilter(new SpentKey(this));
}

// The sheets, and with none open a greeting that says where the work starts.
void FrameView::make_centre() {
    sheets_ = new QTabWidget(this);
    sheets_->setObjectName(QStringLiteral("sheets"));
    sheets_->setTabsClosable(true);
    sheets_->setMovable(false);
    sheets_->setDocumentMode(true);
    welcome_ = new QLabel(QStringLiteral("欢迎使用进销存\n\n请从左边的“功能导航”或上方的菜单选择要做的工作。"));
    welcome_->setObjectName(QStringLiteral("welcome"));
    welcome_->setTextFormat(Qt::PlainText);
    // High up, where the login, centred on the screen, leaves it whole.
    welcome_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    welcome_->setContentsMargins(0, 60, 0, 0);
    QFont larger = welcome_->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.4);
    welcome_->setFont(larger);
    centre_ = new QStackedWidget(this);
    centre_->addWidget(welcome_);
    centre_->addWidget(sheets_);
    setCentralWidget(centre_);
    connect(sheets_, &QTabWidget::tabCloseRequested, this, [this](int index) {
        if (WindowView* view = sheet_at(index); view && !view->detached()) view->close_asked();
    });
    connect(sheets_, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (WindowView* view = sheet_at(index); view && !view->detached())
            rt::dispatch([view] { rt::activate(view->window()); });
    });
}

// The navigation pane: one click on an entry opens it, as Enter or a double click does.
void FrameView::make_pane() {
    pane_ = new QTreeWidget;
    pane_->setObjectName(QStringLiteral("navigation"));
    pane_->setHeaderHidden(true);
    pane_->setRootIsDecorated(true);
    auto* dock = new QDockWidget(QStringLiteral("功能导航"), this);
    dock->setObjectName(QStringLiteral("navigation_pane"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setWidget(pane_);
    // On a small screen the pane leaves the sheets the more room: it takes a fifth of the width,
    // never less than its longest entry needs.
    int widest = 220;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        widest = std::clamp(screen->availableGeometry().width() / 5, 160, widest);
    dock->setMinimumWidth(150);
    dock->setMaximumWidth(widest);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    auto open_entry = [](QTreeWidgetItem* item) {
        bool ok = false;
        int entry = item->data(0, entry_role).toInt(&ok);
        if (!ok || entry < 0) return;
        rt::dispatch([entry] {
            const auto& menu = rt::frame().menu();
            if (static_cast<std::size_t>(entry) < menu.size())
                rt::frame().choose(menu[static_cast<std::size_t>(entry)]);
        });
    };
    connect(pane_, &QTreeWidget::itemClicked, this, open_entry);
    connect(pane_, &QTreeWidget::itemActivated, this, open_entry);
}

// The clerk reaches everything from the keyboard: F10 opens the first menu (the arrows go on from
// there), Ctrl+L goes to the navigation pane, where Enter opens an entry, and F6 goes between the
// pane and the current sheet.
void FrameView::add_keyboard_ways() {
    auto* menus = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menus, &QShortcut::activated, this, [this] {
        if (!sheet_lets_go()) return;
        const QList<QAction*> actions = menuBar()->actions();
        if (!actions.isEmpty()) menuBar()->setActiveAction(actions.first());
    });
    auto* pane = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this);
    connect(pane, &QShortcut::activated, this, [this] {
        if (sheet_lets_go()) focus_pane();
    });
    auto* between = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(between, &QShortcut::activated, this, [this] {
        if (pane_->hasFocus() && sheets_->count() > 0)
            focus_sheet();
        else if (sheet_lets_go())
            focus_pane();
    });
}

void FrameView::focus_pane() {
    if (!pane_->currentItem() && pane_->topLevelItemCount() > 0) pane_->setCurrentItem(pane_->topLevelItem(0));
    pane_->setFocus(Qt::ShortcutFocusReason);
}

// The keyboard goes back to the control that had it in the sheet; where none had it yet, to the
// first that Tab reaches there, never to the strip of tabs.
void FrameView::focus_sheet() {
    WindowView* view = sheet_at(sheets_->currentIndex());
    if (!view || view->detached()) return;
    rt::dispatch([view] { rt::activate(view->window()); });
    if (view->detached()) return;
    rt::Window& window = view->window();
    if (!window.focused())
        if (rt::Control* first = window.next_in_tab_order(nullptr)) first->user_focus();
    view->show_focus();
}

FrameView::~FrameView() {
    qApp->removeEventFilter(this);
    rt::frame().forget(token_);
}

bool FrameView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    const auto& press = *static_cast<QKeyEvent*>(event);
    if (!widget || !rt::frame_key(frame_key_of(press))) return QMainWindow::eventFilter(watched, event);
    QWidget* top = widget->window();
    if (event->type() == QEvent::ShortcutOverride) {
        // Left to the frame's shortcuts, which answer where the frame has the keyboard.
        if (top != this) return QMainWindow::eventFilter(watched, event);
        event->ignore();
        return true;
    }
    if (frame_key_of(press) != rt::Key::ctrl_f4) return QMainWindow::eventFilter(watched, event);
    close_in_front(*top);
    return true;
}

// Ctrl+F4 is the close box of the sheet in front, or of the modal window that has the keyboard; a
// message box or a list that has it keeps it.
void FrameView::close_in_front(QWidget& top) {
    WindowView* view = nullptr;
    if (&top == this)
        view = sheet_at(sheets_->currentIndex());
    else if (qobject_cast<QDialog*>(&top) && !qobject_cast<QMessageBox*>(&top))
        view = top.findChild<WindowView*>();
    else
        view = qobject_cast<WindowView*>(&top);
    if (view && !view->detached()) view->close_asked();
}

void FrameView::follow_status() { status_->setText(shown(rt::frame().status())); }

QMenu* FrameView::menu_at(const QStringList& path) {
    QMenu* menu = nullptr;
    for (const QString& part : path) {
        const QList<QAction*> actions = menu ? menu->actions() : menuBar()->actions();
        QMenu* found = nullptr;
        for (QAction* action : actions)
            if (action->menu() && action->text() == part) found = action->menu();
        if (!found) found = menu ? menu->addMenu(part) : menuBar()->addMenu(part);
        menu = found;
    }
    return menu;
}

QTreeWidgetItem* FrameView::pane_at(const QStringList& path) {
    QTreeWidgetItem* parent = nullptr;
    for (const QString& part : path) {
        QTreeWidgetItem* found = nullptr;
        const int count = parent ? parent->childCount() : pane_->topLevelItemCount();
        for (int i = 0; i < count && !found; ++i) {
            QTreeWidgetItem* child = parent ? parent->child(i) : pane_->topLevelItem(i);
            if (child->text(0) == part && child->data(0, entry_role).toInt() < 0) found = child;
        }
        if (!found) {
            found = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(pane_);
            found->setText(0, part);
            found->setData(0, entry_role, -1);
        }
        parent = found;
    }
    return parent;
}

// The frame's own commands lead the bar ("文件": print, export, leave), the menu table's groups follow.
void FrameView::build_menu() {
    // The menus of the last build go with it (later: a rebuild may come from one of their entries).
    for (QMenu* old : menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) old->deleteLater();
    menuBar()->clear();
    pane_->clear();
    for (const Command& command : commands_) {
        QStringList path = path_of(command.path);
        if (path.isEmpty()) continue;
        const QString leaf = path.takeLast();
        QAction* action = path.isEmpty() ? menuBar()->addAction(leaf) : menu_at(path)->addAction(leaf);
        action->setShortcut(QKeySequence(qt(command.shortcut)));
        action->setShortcutContext(Qt::ApplicationShortcut);
        auto run = command.action;
        connect(action, &QAction::triggered, this, [run] { rt::dispatch(run); });
    }
    const auto& menu = rt::frame().menu();
    for (std::size_t i = 0; i < menu.size(); ++i) {
        QStringList path = path_of(menu[i].caption);
        if (path.isEmpty()) continue;
        const QString leaf = path.takeLast();
        QAction* action = path.isEmpty() ? menuBar()->addAction(leaf) : menu_at(path)->addAction(leaf);
        action->setObjectName(QString::fromStdString(menu[i].class_name));
        if (!menu[i].shortcut.empty()) action->setShortcut(QKeySequence(qt(menu[i].shortcut)));
        connect(action, &QAction::triggered, this, [i] {
            rt::dispatch([i] {
                const auto& entries = rt::frame().menu();
                if (i < entries.size()) rt::frame().choose(entries[i]);
            });
        });
        auto* item = new QTreeWidgetItem;
        item->setText(0, leaf);
        item->setData(0, entry_role, static_cast<int>(i));
        if (QTreeWidgetItem* parent = pane_at(path))
            parent->addChild(item);
        else
            pane_->addTopLevelItem(item);
    }
    pane_->expandAll();
}

void FrameView::add_command(const std::string& path, const std::string& shortcut, std::function<void()> action) {
    commands_.push_back({path, shortcut, std::move(action)});
    build_menu();
}

void FrameView::show_welcome_or_sheets() {
    centre_->setCurrentWidget(sheets_->count() > 0 ? static_cast<QWidget*>(sheets_) : welcome_);
}

// A sheet stands in a scroll area: on a screen too small for it, it scrolls, and neither pushes
// the frame past the screen's edge nor squeezes its captions and figures until they are cut.
void FrameView::add_sheet(WindowView& view) {
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // A press on the sheet where no control stands leaves the keyboard where it was: the area
    // scrolls to the control that has it by itself and wants no keys of its own.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(&view);
    const int index = sheets_->addTab(area, view.windowTitle());
    show_welcome_or_sheets();
    sheets_->setCurrentIndex(index);
    connect(&view, &WindowView::title_changed, this, [this, &view](const QString& title) {
        const int at = sheet_index(view);
        if (at >= 0) sheets_->setTabText(at, title);
    });
}

void FrameView::remove_sheet(WindowView& view) {
    const int index = sheet_index(view);
    if (index >= 0) {
        auto* area = static_cast<QScrollArea*>(sheets_->widget(index));
        sheets_->removeTab(index);
        // The view is the backend's to delete; the area that held it goes.
        area->takeWidget();
        view.setParent(this);
        area->deleteLater();
    }
    show_welcome_or_sheets();
}

void FrameView::show_sheet(WindowView& view) {
    const int index = sheet_index(view);
    if (index >= 0) sheets_->setCurrentIndex(index);
}

int FrameView::sheet_index(const WindowView& view) const {
    for (int i = 0; i < sheets_->count(); ++i)
        if (sheet_at(i) == &view) return i;
    return -1;
}

WindowView* FrameView::sheet_at(int index) const {
    auto* area = qobject_cast<QScrollArea*>(sheets_->widget(index));
    return area ? qobject_cast<WindowView*>(area->widget()) : nullptr;
}

void FrameView::closeEvent(QCloseEvent* event) {
    // Leaving asks every window; one that stays keeps the program open. What was typed where the
    // keyboard stands counts first, as for closing the window alone.
    for (QWidget* at = QApplication::focusWidget(); at; at = at->parentWidget())
        if (auto* view = qobject_cast<WindowView*>(at)) {
            view->take_typing();
            break;
        }
    bool all_closed = true;
    rt::dispatch([&all_closed] { all_closed = rt::close_all(); });
    if (all_closed)
        event->accept();
    else
        event->ignore();
}

}  // namespace desktop
