// Views of the plain controls: buttons, texts, edit boxes, drop-down boxes, check and radio boxes,
// frames, pictures and the date control.
#include <QAbstractItemView>
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <optional>

#include "desktop/text.h"
#include "desktop/views/control_view.h"
#include "desktop/views/layout_builder.h"
#include "desktop/views/views.h"
#include "desktop/window_view.h"
#include "runtime/windows/controls.h"

namespace desktop {
namespace {

class ButtonView : public ControlView {
  public:
    ButtonView(rt::Button& button, QWidget* parent) : ControlView(button, new QPushButton(parent)), button_(button) {
        auto* widget = static_cast<QPushButton*>(this->widget());
        widget->setAutoDefault(false);
        widget->setMinimumWidth(72);
        connect(widget, &QPushButton::clicked, this, [this] {
            if (!copying()) control().user_click();
        });
        refresh_all();
    }

  protected:
    void refresh(rt::Change what) override {
        ControlView::refresh(what);
        if (what == rt::Change::text) static_cast<QPushButton*>(widget())->setText(literal_caption(button_.text()));
    }

  private:
    rt::Button& button_;
};

// The label of a text control. A new text that takes the room the old one did is drawn where it
// stands, and the window is laid out again only where the room changed. A label whose text changes
// as the clerk works (a total, a hint) draws the ground beneath it itself where that ground is its
// window's own, plain, so that the window is not drawn under it at each new text. A caption that
// never changes leaves its ground to the window: every drawing of the window would have to go
// round each label that draws its own.
class TextLabel : public QLabel {
  public:
    using QLabel::QLabel;

    void show_text(const QString& text, bool wrap) {
        if (text == this->text() && wrap == wordWrap()) return;
        if (!changes_ && isVisible()) {
            changes_ = true;
            follow_ground();
        }
        // A hidden label, or one whose wrapping changes, calls for a new layout as Qt's own does; so
        // does a wrapped text in a window of its own whose height follows its width, whose least
        // size is set by the height the text takes at the window's least width, not at its own.
        if (!isVisible() || wrap != wordWrap() || (wrap && height_follows_width(*window()))) {
            setWordWrap(wrap);
            setText(text);
            return;
        }
        const Room before = room();
        {
            SizesKept kept;
            setText(text);
        }
        if (room() != before) updateGeometry();
    }

  protected:
    bool event(QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::ParentChange:
            case QEvent::PaletteChange:
                follow_ground();
                break;
            default:
                break;
        }
        return QLabel::event(event);
    }

    void paintEvent(QPaintEvent* event) override {
        if (testAttribute(Qt::WA_OpaquePaintEvent)) {
            if (const std::optional<QBrush> brush = ground()) {
                QPainter(this).fillRect(rect(), *brush);
            } else {
                // The ground changed beneath it unheard: the window draws it again, and the text over it.
                setAttribute(Qt::WA_OpaquePaintEvent, false);
                if (QWidget* under = parentWidget()) under->update(geometry());
                return;
            }
        }
        QLabel::paintEvent(event);
    }

  private:
    static bool height_follows_width(const QWidget& window) {
        const QLayout* layout = window.layout();
        return layout && layout->hasHeightForWidth();
    }
    void follow_ground() { setAttribute(Qt::WA_OpaquePaintEvent, changes_ && ground().has_value()); }

    // All a layout reads of the label's size: its hints and, for a wrapped text, the height it
    // takes at its width.
    struct Room {
        QSize hint;
        QSize least;
        int height = -1;
        bool operator==(const Room&) const = default;
    };
    Room room() const { return {sizeHint(), minimumSizeHint(), wordWrap() ? heightForWidth(width()) : -1}; }

    // The brush of the ground beneath the label where it is its window's own, one colour filled by
    // Qt, with no other control under the label; none elsewhere (on a tab's page, say).
    std::optional<QBrush> ground() const {
        const QWidget* under = parentWidget();
        if (!under || autoFillBackground() || isWindow()) return std::nullopt;
        const bool plain_widget =
            under->metaObject() == &QWidget::staticMetaObject || qobject_cast<const WindowView*>(under);
        const bool filled = under->isWindow() ? !under->testAttribute(Qt::WA_NoSystemBackground) &&
                                                    !under->testAttribute(Qt::WA_TranslucentBackground)
                                              : under->autoFillBackground();
        if (!plain_widget || !filled || under->testAttribute(Qt::WA_StyledBackground) || !under->styleSheet().isEmpty())
            return std::nullopt;
        // A window not filled by its own role has the window's colour beneath all.
        const QBrush brush = under->palette().brush(
            under->isWindow() && !under->autoFillBackground() ? QPalette::Window : under->backgroundRole());
        if (brush.style() != Qt::SolidPattern || !brush.isOpaque()) return std::nullopt;
        // A control drawn before the label, beneath it, would be hidden by its ground.
        for (const QObject* child : under->children()) {
            if (child == this) break;
            const auto* sibling = qobject_cast<const QWidget*>(child);
            if (sibling && !sibling->isWindow() && sibling->isVisible() && sibling->geometry().intersects(geometry()))
                return std::nullopt;
        }
        return brush;
    }

    bool changes_ = false;  // its text has changed while shown
};

class StaticTextView : public ControlView {
  public:
    StaticTextView(rt::StaticText& text, QWidget* parent) : ControlView(text, new TextLabel(parent)) {
        auto* label = static_cast<QLabel*>(widget());
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        refresh_all();
    }

  protected:
    void refresh(rt::Change what) override {
        ControlView::refresh(what);
        if (what != rt::Change::text) return;
        const QString text = shown(control().text());
        // A caption or a figure ("单据类型", "85.00") keeps to one line and is never cut; a hint
        // or a message of a sentence wraps where the window is narrow.
        static_cast<TextLabel*>(widget())->show_text(text, text.size() > short_text || text.contains(QChar('\n')));
    }

  private:
    static constexpr int short_text = 16;  // characters
};

class EditView : public ControlView {
  public:
    EditView(rt::SingleLineEdit& edit, QWidget* parent) : ControlView(edit, new QLineEdit(parent)), edit_(edit) {
        auto* line = static_cast<QLineEdit*>(widget());
        connect(line, &QLineEdit::textEdited, this, [this](const QString& text) {
            entered_ = false;
            if (!copying()) control().user_type(utf8(text));
        });
        refresh_all();
    }

  protected:
    void refresh(rt::Change what) override {
        ControlView::refresh(what);
        auto* line = static_cast<QLineEdit*>(widget());
        if (what == rt::Change::text && line->text() != qt(edit_.text())) {
            copy([&] { line->setText(qt(edit_.text())); });
            // The amount-paid box writes "0" into itself as the clerk enters it: still all selected.
            if (entered_ && line->hasFocus()) line->selectAll();
        }
        if (what == rt::Change::other) {
            line->setEchoMode(edit_.password ? QLineEdit::Password : QLineEdit::Normal);
            line->setReadOnly(edit_.read_only);
            line->setMaxLength(edit_.limit > 0 ? edit_.limit : 32767);
        }
    }

    void focus_given(QWidget* target) override {
        ControlView::focus_given(target);
        entered_ = true;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (detached()) return ControlView::eventFilter(watched, event);
        auto* line = static_cast<QLineEdit*>(widget());
        // The click that enters a box typed anew selects its text instead of placing the caret.
        if (event->type() == QEvent::MouseButtonPress && clicked_in_) {
            clicked_in_ = false;
            line->selectAll();
            return true;
        }
        if (event->type() == QEvent::FocusOut || event->type() == QEvent::MouseButtonPress) entered_ = false;
        if (event->type() == QEvent::FocusOut) clicked_in_ = false;
        if (event->type() == QEvent::FocusIn)
            clicked_in_ = edit_.select_on_entry && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        return ControlView::eventFilter(watched, event);
    }

  private:
    rt::SingleLineEdit& edit_;
    bool entered_ = false;     // moved into by the runtime and not typed in since
    bool clicked_in_ = false;  // a click is entering a box typed anew
};

class MultiLineEditView : public ControlView {
  public:
    MultiLineEditView(rt::MultiLineEdit& edit, QWidget* parent)
        : ControlView(edit, new QPlainTextEdit(parent)), edit_(edit) {
        auto* box = static_cast<QPlainTextEdit*>(widget());
        box->setTabChangesFocus(true);
        box->setMinimumHeight(48);
        connect(box, &QPlainTextEdit::textChanged, this, [this, box] {
            if (!copying()) control().user_type(utf8(box->toPlainText()));
        });
        refresh_all();
    }

  protected:
    void refresh(rt::Change what) override {
        ControlView::refresh(what);
        auto* box = static_cast<QPlainTextEdit*>(widget());
        if (what == rt::Change::text && box->toPlainText() != shown(edit_.text()))
            copy([&] { box->setPlainText(shown(edit_.text())); });
        if (what == rt::Change::other) box->setReadOnly(edit_.read_only);
    }
    // Enter breaks the line here; only Tab and Escape go to the runtime.
    bool key(int qt_key, Qt::KeyboardModifiers modifiers) override {
        if (qt_key == Qt::Key_Return || qt_key == Qt::Key_Enter) return false;
        return ControlView::key(qt_key, modifiers);
    }

  private:
    rt::MultiLineEdit& edit_;
};

class DropDownView : public ControlView {
  public:
    DropDownView(rt::DropDownListBox& box, QWidget* parent) : ControlView(box, new ListCombo(parent)), box_(box) {
        auto* combo = static_cast<ListCombo*>(widget());
        hand_list(*combo, [this] {
            if (!box_.has_focus()) box_.user_focus();
        });
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMaxVisibleItems(20);
        combo->setMinimumContentsLength(8);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        connect(combo, &QComboBox::activated, this, [this, combo](int index) {
            if (!copying() && index >= 0 && picked_in(*combo)) control().user_pick(utf8(combo->itemText(index)));
        });
        at_once_ = true;  // the box shows its items from the first
        refresh_all();
        at_once_ = false;
    }
    QWidget* focus_widget() const override {
        auto* combo = static_cast<QComboBox*>(widget());
        return combo->lineEdit() ? static_cast<QWidget*>(combo->lineEdit()) : combo;
    }

  protected:
    void refresh(rt::Change what) override {
        ControlView::refresh(what);
        auto* combo = static_cast<QComboBox*>(widget());
        // While the list is open it follows the box at once: the keys move its highlight.
        if (what == rt::Change::items && !at_once_ && !box_.list_open() && !combo->view()->isVisible())
            return items_later();
        if (what == rt::Change::other || what == rt::Change::items) copy([&] { copy_list(*combo); });
        if (what == rt::Change::text || what == rt::Change::items) copy([&] { copy_text(*combo); });
        if (what == rt::Change::items) copy([&] { follow_list(*combo, box_.list_open(), box_.list_choice()); });
    }
    // The arrows, F4 and Alt+Down are the box's own, open or closed: it chooses, not Qt.
    bool key(int qt_key, Qt::KeyboardModifiers modifiers) override {
        const rt::Key pressed = runtime_key(qt_key, modifiers);
        if (pressed == rt::Key::up || pressed == rt::Key::down || pressed == rt::Key::f4 ||
            pressed == rt::Key::alt_down) {
            control().user_key(pressed);
            return true;
        }
        return ControlView::key(qt_key, modifiers);
    }

  private:
    // A closed box filled item by item (the partners, the goods) is copied once its filling is
    // over, at the next turn of the event loop, and not whole again for every item.
    void items_later() {
        if (items_due_) return;
        items_due_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                items_due_ = false;
                if (detached()) return;
                at_once_ = true;
                refresh(rt::Change::items);
                at_once_ = false;
            },
            Qt::QueuedConnection);
    }

    void copy_list(QComboBox& combo) {
        if (combo.isEditable() != box_.allow_edit) {
            combo.setEditable(box_.allow_edit);
            if (QLineEdit* line = combo.lineEdit()) {
                combo.setCompleter(nullptr);  // a completion would change what the clerk typed
                line->setAttribute(Qt::WA_InputMethodEnabled, true);
                watch(line);
                connect(line, &QLineEdit::textEdited, this, [this](const QString& text) {
                    if (!copying()) control().user_type(utf8(text));
                });
            }
        }
        QStringList items;
        for (const auto& item : box_.items()) items << qt(item);
        QStringList present;
        for (int i = 0; i < combo.count(); ++i) present << combo.itemText(i);
        if (items != present) {
            combo.clear();
            combo.addItems(items);
        }
    }
    void copy_text(QComboBox& combo) {
        const QString text = qt(box_.text());
        if (combo.isEditable()) {
            if (combo.currentText() != text) combo.setEditText(text);
        } else {
            combo.setCurrentIndex(combo.findText(text, Qt::MatchExactly));
        }
    }
    rt::DropDownListBox& box_;
    bool at_once_ = false;
    bool items_due_ = false;
};

class CheckBoxView : public ControlView {
  public:
    CheckBoxView(rt::CheckBox& box, QWidget* parent) : ControlView(box, new QCheckBox(parent)), box_(box) {
        auto* widget = static_cast<QCheckBox*>(this->widget());
        connect(widget, &QCheckBox::clicked, this, [this] {
            if (!copying()) control().user_click();
            refresh(rt::Change::checked);  // the runtime's state wins over Qt's own toggle
        });
        refresh_all();
    }

  protected:
    void refresh(rt::Change what) override {
        ControlView::refresh(what);
        auto* widget = static_cast<QCheckBox*>(this->widget());
        if (what == rt::Change::text) widget->setText(literal_caption(box_.text()));
        if (what == rt::Change::checked) copy([&] { widget->setChecked(box_.checked()); });
    }

  private:
    rt::CheckBox& box_;
};

class RadioButtonView : public ControlView {
  public:
    RadioButtonView(rt::RadioButton& button, QWidget* parent)
        : ControlView(button, new QRadioButton(parent)), button_(button) {
        auto* widget = static_cast<QRadioButton*>(this->widget());
        widget->setAutoExclusive(false);  // the runtime keeps the group
        connect(widget, &QRadioButton::clicked, this, [this] {
            if (!copying()) control().user_click();
            refresh(rt::Change::checked);
        });
        refresh_all();
    }

  protected:
    void refresh(rt::Change what) override {
        ControlView::refresh(what);
        auto* widget = static_cast<QRadioButton*>(this->widget());
        if (what == rt::Change::text) widget->setText(literal_caption(button_.text()));
        if (what == rt::Change::checked) copy([&] { widget->setChecked(button_.checked()); });
    }

  private:
    rt::RadioButton& button_;
};

class GroupBoxView : public ControlView {
  public:
    // A layout sets a group box above the controls it names, never round them: it is drawn as a
    // heading over a rule, not as an empty frame. One that stands in a row beside other controls
    // (a window's title beside its number) is its text alone, as a label of the row would be.
    GroupBoxView(rt::GroupBox& box, QWidget* parent) : ControlView(box, new QGroupBox(parent)) {
        widget()->setStyleSheet(QStringLiteral(
            "QGroupBox { border: none; border-bottom: 1px solid palette(mid); margin: 0; padding: 0; min-height: "
            "1.6em; }"
            "QGroupBox::title { subcontrol-origin: padding; subcontrol-position: top left; left: 0; top: 0; }"
            // The style sets a title two points right of where a label stands and one above it;
            // beside a row's labels it stands where they do.
            "QGroupBox[beside=\"true\"] { border-bottom: none; min-height: 0; padding-bottom: 1px; }"
            "QGroupBox[beside=\"true\"]::title { left: -2px; top: 1px; }"
            // As a form line's label its text stands in the middle of the line, where a label's does.
            "QGroupBox[label=\"true\"]::title { subcontrol-position: center left; top: 0; }"));
        refresh_all();
    }

  protected:
    void refresh(rt::Change what) override {
        ControlView::refresh(what);
        if (what == rt::Change::text) static_cast<QGroupBox*>(widget())->setTitle(literal_caption(control().text()));
    }
};

class PictureView : public ControlView {
  public:
    PictureView(rt::Picture& picture, QWidget* parent) : ControlView(picture, new QLabel(parent)), picture_(picture) {
        refresh_all();
    }

  protected:
    void refresh(rt::Change what) override {
        ControlView::refresh(what);
        if (what == rt::Change::other || what == rt::Change::text)
            static_cast<QLabel*>(widget())->setPixmap(QPixmap(qt(picture_.file)));
    }

  private:
    rt::Picture& picture_;
};

// The date control is an edit box that takes the date as the clerk types it, year-month-day, and
// a calendar behind the arrow at its end (or Alt+Down, or F4). What was typed counts on Enter or
// on leaving the box: the control refuses a day that does not exist, and the box shows its last
// date again, rather than a spin box that turns 2014-02-30 silently into another day.
class DateView : public ControlView {
  public:
    DateView(rt::DateControl& date, QWidget* parent) : ControlView(date, new QLineEdit(parent)), date_(date) {
        auto* line = static_cast<QLineEdit*>(widget());
        line->setMaxLength(19);
        line->setMinimumWidth(line->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 44);
        QAction* arrow =
            line->addAction(line->style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
        arrow->setToolTip(QStringLiteral("日历 (Alt+↓)"));
        connect(arrow, &QAction::triggered, this, [this] { show_calendar(); });
        connect(line, &QLineEdit::textEdited, this, [this] { typed_ = true; });
        refresh_all();
    }
    void hand_over() override { commit(); }

  protected:
    void refresh(rt::Change what) override {
        ControlView::refresh(what);
        if (what != rt::Change::text) return;
        auto* line = static_cast<QLineEdit*>(widget());
        typed_ = false;
        if (line->text() != qt(date_.text())) copy([&] { line->setText(qt(date_.text())); });
        if (line->hasFocus()) line->selectAll();
    }

    bool key(int qt_key, Qt::KeyboardModifiers modifiers) override {
        if ((qt_key == Qt::Key_Down && (modifiers & Qt::AltModifier)) || qt_key == Qt::Key_F4) {
            show_calendar();
            return true;
        }
        // What was typed counts before the key moves on, so that the move stands.
        if (qt_key == Qt::Key_Return || qt_key == Qt::Key_Enter || qt_key == Qt::Key_Tab || qt_key == Qt::Key_Backtab)
            commit();
        return ControlView::key(qt_key, modifiers);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut && !copying() && !calendar_) commit();
        return ControlView::eventFilter(watched, event);
    }

  private:
    // Hands what the clerk typed to the control, once.
    void commit() {
        if (!typed_ || copying()) return;
        typed_ = false;
        control().user_type(utf8(static_cast<QLineEdit*>(widget())->text()));
    }

    void show_calendar() {
        if (calendar_) return;
        auto* line = static_cast<QLineEdit*>(widget());
        commit();
        auto* popup = new QCalendarWidget(line);
        calendar_ = popup;
        popup->setWindowFlags(Qt::Popup);
        popup->setAttribute(Qt::WA_DeleteOnClose);
        popup->setGridVisible(true);
        // The date is typed into the box itself; the calendar's own typing line, which Qt leaves
        // behind when the calendar closes while it shows, is not wanted.
        popup->setDateEditEnabled(false);
        popup->setMinimumDate(QDate(1900, 1, 1));
        popup->setSelectedDate(QDate(date_.date().year(), date_.date().month(), date_.date().day()));
        // A click or Enter on a day chooses it.
        auto choose = [this, popup](QDate chosen) {
            popup->close();
            control().user_type(utf8(chosen.toString(QStringLiteral("yyyy-MM-dd"))));
        };
        connect(popup, &QCalendarWidget::activated, this, choose);
        connect(popup, &QCalendarWidget::clicked, this, choose);
        popup->move(line->mapToGlobal(QPoint(0, line->height())));
        popup->show();
        popup->setFocus(Qt::PopupFocusReason);
    }

    rt::DateControl& date_;
    bool typed_ = false;  // the clerk changed the text since the control last set it
    QPointer<QCalendarWidget> calendar_;
};

}  // namespace

ControlView* make_plain_view(rt::Control& control, QWidget* parent) {
    switch (control.kind()) {
        case rt::ControlKind::button:
            return new ButtonView(static_cast<rt::Button&>(control), parent);
        case rt::ControlKind::static_text:
            return new StaticTextView(static_cast<rt::StaticText&>(control), parent);
        case rt::ControlKind::edit:
            return new EditView(static_cast<rt::SingleLineEdit&>(control), parent);
        case rt::ControlKind::multi_line_edit:
            return new MultiLineEditView(static_cast<rt::MultiLineEdit&>(control), parent);
        case rt::ControlKind::drop_down:
            return new DropDownView(static_cast<rt::DropDownListBox&>(control), parent);
        case rt::ControlKind::check_box:
            return new CheckBoxView(static_cast<rt::CheckBox&>(control), parent);
        case rt::ControlKind::radio_button:
            return new RadioButtonView(static_cast<rt::RadioButton&>(control), parent);
        case rt::ControlKind::group_box:
            return new GroupBoxView(static_cast<rt::GroupBox&>(control), parent);
        case rt::ControlKind::picture:
            return new PictureView(static_cast<rt::Picture&>(control), parent);
        case rt::ControlKind::date:
            return new DateView(static_cast<rt::DateControl&>(control), parent);
        default:
            return nullptr;
    }
}

}  // namespace desktop
