#include "desktop/views/control_view.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QScrollArea>
#include <QToolTip>

#include "desktop/text.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"

namespace desktop {
namespace {

// Only the operator moves the focus: a click, Tab, a shortcut. Qt also gives the focus back when
// a window is activated again or a popup or message box closes, and the runtime must not hear of
// that, or `getfocus` would run again behind the operator's back.
bool operator_move(Qt::FocusReason reason) {
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

}  // namespace

ControlView::ControlView(rt::Control& control, QWidget* widget) : QObject(widget), control_(control), widget_(widget) {
    widget->setObjectName(QString::fromStdString(control.name()));
    widget->setAttribute(Qt::WA_InputMethodEnabled, true);
    watch(widget);
    token_ = control.observe([this](rt::Change what) {
        if (widget_) refresh(what);
    });
}

// Only the listening stops here: the derived views are gone by now, and a window detaches its views
// (which lets their widgets go) before it closes.
ControlView::~ControlView() {
    if (token_) control_.forget(token_);
}

void ControlView::detach() {
    if (token_) control_.forget(token_);
    token_ = 0;
    released();
}

void ControlView::watch(QWidget* child) { child->installEventFilter(this); }

void ControlView::refresh_all() {
    for (rt::Change what : {rt::Change::text, rt::Change::items, rt::Change::checked, rt::Change::cells,
                            rt::Change::current, rt::Change::page, rt::Change::colour, rt::Change::enabled,
                            rt::Change::visible, rt::Change::other, rt::Change::focus})
        refresh(what);
}

void ControlView::refresh(rt::Change what) {
    switch (what) {
        case rt::Change::visible:
            widget_->setVisible(control_.visible());
            break;
        case rt::Change::enabled:
            widget_->setEnabled(control_.enabled());
            break;
        case rt::Change::colour: {
            QPalette palette = widget_->palette();
            if (control_.text_colour() != rt::default_colour) {
                palette.setColor(QPalette::WindowText, qt_colour(control_.text_colour()));
                palette.setColor(QPalette::Text, qt_colour(control_.text_colour()));
                palette.setColor(QPalette::ButtonText, qt_colour(control_.text_colour()));
            }
            if (control_.background_colour() != rt::default_colour) {
                palette.setColor(QPalette::Base, qt_colour(control_.background_colour()));
                palette.setColor(QPalette::Window, qt_colour(control_.background_colour()));
                widget_->setAutoFillBackground(true);
            }
            widget_->setPalette(palette);
            break;
        }
        case rt::Change::focus:
            copy_focus();
            break;
        default:
            break;
    }
    if (const QString shown_tip = tip(); widget_->toolTip() != shown_tip) widget_->setToolTip(shown_tip);
    // A tip set while the pointer is over the control (a click that looks something up) shows at once.
    if (what == rt::Change::other && !control_.tip().empty() && widget_->isVisible() &&
        widget_->rect().contains(widget_->mapFromGlobal(QCursor::pos())))
        QToolTip::showText(QCursor::pos(), tip_text(control_.tip()), widget_);
}

QString ControlView::tip() const { return tip_text(control_.tip()); }

void ControlView::copy_focus() {
    if (!control_.has_focus()) return;
    QWidget* target = focus_widget();
    if (!target || target->hasFocus()) return;
    copy([target] { target->setFocus(Qt::OtherFocusReason); });
    focus_given(target);
    // A window that scrolls on a small screen brings the control it moved to into sight.
    for (QWidget* up = target->parentWidget(); up; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up)) area->ensureWidgetVisible(target);
}

void ControlView::focus_given(QWidget* target) {
    if (auto* line = qobject_cast<QLineEdit*>(target)) line->selectAll();
}

rt::Key runtime_key(int qt_key, Qt::KeyboardModifiers modifiers) {
    switch (qt_key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return (modifiers & Qt::ControlModifier) ? rt::Key::ctrl_enter : rt::Key::enter;
        case Qt::Key_Tab:
            if (modifiers & Qt::ControlModifier)
                return (modifiers & Qt::ShiftModifier) ? rt::Key::ctrl_back_tab : rt::Key::ctrl_tab;
            return (modifiers & Qt::ShiftModifier) ? rt::Key::back_tab : rt::Key::tab;
        case Qt::Key_Backtab:
            return (modifiers & Qt::ControlModifier) ? rt::Key::ctrl_back_tab : rt::Key::back_tab;
        case Qt::Key_Up:
            return rt::Key::up;
        case Qt::Key_Down:
            return (modifiers & Qt::AltModifier) ? rt::Key::alt_down : rt::Key::down;
        case Qt::Key_Left:
            return rt::Key::left;
        case Qt::Key_Right:
            return rt::Key::right;
        case Qt::Key_PageUp:
            return (modifiers & Qt::ControlModifier) ? rt::Key::ctrl_page_up : rt::Key::page_up;
        case Qt::Key_PageDown:
            return (modifiers & Qt::ControlModifier) ? rt::Key::ctrl_page_down : rt::Key::page_down;
        case Qt::Key_Home:
            return rt::Key::home;
        case Qt::Key_End:
            return rt::Key::end;
        case Qt::Key_Escape:
            return rt::Key::escape;
        case Qt::Key_Delete:
            return rt::Key::del;
        case Qt::Key_F1:
            return rt::Key::f1;
        case Qt::Key_F2:
            return rt::Key::f2;
        case Qt::Key_F4:
            return rt::Key::f4;
        case Qt::Key_Space:
            return modifiers == Qt::NoModifier ? rt::Key::space : rt::Key::none;
        default:
            return rt::Key::none;
    }
}

rt::Key frame_runtime_key(int qt_key, Qt::KeyboardModifiers modifiers) {
    modifiers &= ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
        if (qt_key == Qt::Key_F6) return rt::Key::f6;
        if (qt_key == Qt::Key_F10) return rt::Key::f10;
        return rt::Key::none;
    }
    if (modifiers != Qt::ControlModifier) return rt::Key::none;
    switch (qt_key) {
        case Qt::Key_L:
            return rt::Key::ctrl_l;
        case Qt::Key_Q:
            return rt::Key::ctrl_q;
        case Qt::Key_E:
            return rt::Key::ctrl_e;
        case Qt::Key_P:
            return rt::Key::ctrl_p;
        case Qt::Key_F4:
            return rt::Key::ctrl_f4;
        default:
            return rt::Key::none;
    }
}

void ControlView::operator_focus(QObject*) {
    if (!control_.has_focus()) control_.user_focus();
}

// Tab, Ctrl+Tab, Enter and Escape follow the runtime's rules for every control: its tab order,
// `modified` on Enter, the window's default and cancel buttons; Ctrl+Page Down and Up its pages.
bool ControlView::key(int qt_key, Qt::KeyboardModifiers modifiers) {
    using rt::Key;
    Key pressed = runtime_key(qt_key, modifiers);
    if (pressed == Key::ctrl_enter) pressed = Key::enter;  // a grid's own; elsewhere it is Enter
    const bool moves = pressed == Key::tab || pressed == Key::back_tab || pressed == Key::ctrl_tab ||
                       pressed == Key::ctrl_back_tab || pressed == Key::enter || pressed == Key::ctrl_page_down ||
                       pressed == Key::ctrl_page_up;
    if (!moves && pressed != Key::escape) return false;
    keyboard_moves(pressed);
    control_.user_key(pressed);
    return true;
}

void ControlView::keyboard_moves(rt::Key key) {
    using rt::Key;
    if (key == Key::tab || key == Key::back_tab || key == Key::ctrl_tab || key == Key::ctrl_back_tab ||
        key == Key::enter || key == Key::ctrl_page_down || key == Key::ctrl_page_up)
        widget_->window()->setAttribute(Qt::WA_KeyboardFocusChange);
}

bool ControlView::eventFilter(QObject* watched, QEvent* event) {
    if (!token_) return QObject::eventFilter(watched, event);
    // Whatever has the keyboard shows it, however it came there: the style draws a control's focus
    // only once the keyboard has moved the focus in its window, and not where the runtime gave it
    // (a window opening on a drop-down box, Enter moving on as Tab does, the focus back after a box).
    if (event->type() == QEvent::FocusIn)
        if (auto* widget = qobject_cast<QWidget*>(watched)) widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    if (event->type() == QEvent::FocusIn && !copying_) {
        auto* focus = static_cast<QFocusEvent*>(event);
        if (operator_move(focus->reason())) operator_focus(watched);
    } else if (event->type() == QEvent::KeyPress && !copying_) {
        auto* press = static_cast<QKeyEvent*>(event);
        if (key(press->key(), press->modifiers())) return true;
    } else if (event->type() == QEvent::ShortcutOverride) {
        auto* press = static_cast<QKeyEvent*>(event);
        if (press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter || press->key() == Qt::Key_Escape) {
            event->accept();  // the control takes these before any dialog button does
            return false;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ControlView::hand_list(ListCombo& combo, std::function<void()> entering) {
    combo.on_shown = [this, entering = std::move(entering)] {
        if (copying()) return;
        if (entering) entering();
        if (auto* grid = dynamic_cast<rt::DataWindow*>(&control_))
            grid->user_open_list();
        else if (auto* box = dynamic_cast<rt::DropDownListBox*>(&control_))
            box->user_open_list();
    };
    combo.on_hidden = [this] {
        if (copying()) return;
        if (auto* grid = dynamic_cast<rt::DataWindow*>(&control_))
            grid->user_close_list();
        else if (auto* box = dynamic_cast<rt::DropDownListBox*>(&control_))
            box->user_close_list();
    };
    combo.on_list_key = [this](rt::Key key) {
        if (copying()) return;
        keyboard_moves(key);
        control_.user_key(key);
    };
    // Qt's list highlights the item under the pointer: Enter takes that one.
    connect(combo.view(), &QAbstractItemView::entered, this, [this](const QModelIndex& index) {
        if (copying() || !index.isValid()) return;
        if (auto* grid = dynamic_cast<rt::DataWindow*>(&control_))
            grid->user_point_list(index.row() + 1);
        else if (auto* box = dynamic_cast<rt::DropDownListBox*>(&control_))
            box->user_point_list(index.row() + 1);
    });
}

ListCombo::ListCombo(QWidget* parent) : QComboBox(parent) { view()->installEventFilter(this); }

void ListCombo::showPopup() {
    QComboBox::showPopup();
    if (on_shown) on_shown();
}

void ListCombo::hidePopup() {
    QComboBox::hidePopup();
    if (on_hidden) on_hidden();
}

// The keys that the control takes in its open list. Qt's own list would take Enter and Escape
// as a shortcut first, so the control takes them there too.
bool ListCombo::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    if (!on_list_key || (!press && event->type() != QEvent::ShortcutOverride))
        return QComboBox::eventFilter(watched, event);
    auto* pressed = static_cast<QKeyEvent*>(event);
    rt::Key key = runtime_key(pressed->key(), pressed->modifiers());
    if (key == rt::Key::ctrl_enter) key = rt::Key::enter;
    switch (key) {
        case rt::Key::up:
        case rt::Key::down:
        case rt::Key::page_up:
        case rt::Key::page_down:
        case rt::Key::home:
        case rt::Key::end:
        case rt::Key::enter:
        case rt::Key::escape:
        case rt::Key::f4:
        case rt::Key::alt_down:
        case rt::Key::tab:
        case rt::Key::back_tab:
            event->accept();
            if (press) on_list_key(key);
            return true;
        default:
            return QComboBox::eventFilter(watched, event);
    }
}

void follow_list(QComboBox& combo, bool open, int choice) {
    const bool shown = combo.view()->isVisible();
    if (open) {
        if (!shown) combo.showPopup();
        if (choice > 0 && choice <= combo.count())
            combo.view()->setCurrentIndex(combo.model()->index(choice - 1, combo.modelColumn()));
        else if (QItemSelectionModel* selection = combo.view()->selectionModel())
            selection->clear();  // Qt's list would stand on its own current item, which Enter does not take
    } else if (shown) {
        combo.hidePopup();
    }
}

void follow_list(QComboBox& combo, rt::DataWindow& grid) { follow_list(combo, grid.list_open(), grid.list_choice()); }

bool picked_in(const QComboBox& combo) {
    const QWidget* focus = QApplication::focusWidget();
    if (!combo.lineEdit() || !focus || combo.view()->isVisible()) return true;
    return focus == &combo || combo.isAncestorOf(focus) || focus->window() == combo.view()->window();
}

QColor qt_colour(rt::Colour colour) {
    return QColor(static_cast<int>(colour & 0xff), static_cast<int>((colour >> 8) & 0xff),
                  static_cast<int>((colour >> 16) & 0xff));
}

QString literal_caption(const std::string& text) {
    QString caption = shown(text);
    caption.replace(QChar('&'), QStringLiteral("&&"));
    return caption;
}

}  // namespace desktop
