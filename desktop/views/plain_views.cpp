// Views of the plain controls: buttons, texts, edit boxes, drop-down boxes, check and radio boxes,
// frames, pictures and the date control.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "desktop/text.h"
#include "desktop/views/control_view.h"
#include "desktop/views/views.h"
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

class StaticTextView : public ControlView {
  public:
    StaticTextView(rt::StaticText& text, QWidget* parent) : ControlView(text, new QLabel(parent)) {
        auto* label = static_cast<QLabel*>(widget());
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        refresh_all();
    }

  protected:
    void refresh(rt::Change what) override {
        ControlView::refresh(what);
        if (what == rt::Change::text) static_cast<QLabel*>(widget())->setText(shown(control().text()));
    }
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
        if (event->type() == QEvent::FocusOut || event->type() == QEvent::MouseButtonPress) entered_ = false;
        return ControlView::eventFilter(watched, event);
    }

  private:
    rt::SingleLineEdit& edit_;
    bool entered_ = false;  // moved into by the runtime and not typed in since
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
    DropDownView(rt::DropDownListBox& box, QWidget* parent) : ControlView(box, new QComboBox(parent)), box_(box) {
        auto* combo = static_cast<QComboBox*>(widget());
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMaxVisibleItems(20);
        combo->setMinimumContentsLength(8);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        connect(combo, &QComboBox::activated, this, [this, combo](int index) {
            if (!copying() && index >= 0) control().user_pick(utf8(combo->itemText(index)));
        });
        refresh_all();
    }
    QWidget* focus_widget() const override {
        auto* combo = static_cast<QComboBox*>(widget());
        return combo->lineEdit() ? static_cast<QWidget*>(combo->lineEdit()) : combo;
    }

  protected:
    void refresh(rt::Change what) override {
        ControlView::refresh(what);
        auto* combo = static_cast<QComboBox*>(widget());
        if (what == rt::Change::other || what == rt::Change::items) copy([&] { copy_list(*combo); });
        if (what == rt::Change::text || what == rt::Change::items) copy([&] { copy_text(*combo); });
    }

  private:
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
    // heading over a rule, not as an empty frame.
    GroupBoxView(rt::GroupBox& box, QWidget* parent) : ControlView(box, new QGroupBox(parent)) {
        widget()->setStyleSheet(QStringLiteral(
            "QGroupBox { border: none; border-bottom: 1px solid palette(mid); margin: 0; padding: 0; min-height: "
            "1.6em; }"
            "QGroupBox::title { subcontrol-origin: padding; subcontrol-position: top left; left: 0; top: 0; }"));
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

class DateView : public ControlView {
  public:
    DateView(rt::DateControl& date, QWidget* parent) : ControlView(date, new QDateEdit(parent)), date_(date) {
        auto* edit = static_cast<QDateEdit*>(widget());
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setMinimumDate(QDate(1900, 1, 1));
        connect(edit, &QDateEdit::dateChanged, this, [this](QDate chosen) {
            if (!copying()) control().user_type(utf8(chosen.toString(QStringLiteral("yyyy-MM-dd"))));
        });
        refresh_all();
    }

  protected:
    void refresh(rt::Change what) override {
        ControlView::refresh(what);
        if (what != rt::Change::text) return;
        QDate shown_date(date_.date().year(), date_.date().month(), date_.date().day());
        auto* edit = static_cast<QDateEdit*>(widget());
        if (edit->date() != shown_date) copy([&] { edit->setDate(shown_date); });
    }

  private:
    rt::DateControl& date_;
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
