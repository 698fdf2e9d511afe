// The view of a one-record grid (a freeform definition): a form with a label and a field for each
// shown column of its one row. As in the table, the grid control keeps the cursor and the pending
// text: a field tells it where the operator went and what was typed, and stores nothing itself.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <vector>

#include "desktop/text.h"
#include "desktop/views/control_view.h"
#include "desktop/views/views.h"
#include "runtime/datawindow/format.h"
#include "runtime/windows/datawindow.h"

namespace desktop {
namespace {

// Values go one way, from the grid through copy_values into the fields, inside copy() so that the
// widgets' signals are not taken for the operator's. Typing, picks and focus go the other way, as
// calls for row 1 of the grid, and come back as a change that fills the fields again.
class FormView : public ControlView {
  public:
    FormView(rt::DataWindow& grid, QWidget* parent) : ControlView(grid, new QWidget(parent)), grid_(grid) {
        const rt::dw::Definition& definition = grid.definition();
        std::vector<int> shown;
        for (std::size_t i = 0; i < definition.columns.size(); ++i) {
            const rt::dw::Column& column = definition.columns[i];
            const rt::dw::Object* object = definition.object(column.name);
            // A column with no layout object counts as shown. The list keeps indexes from 0, while
            // the grid numbers its columns from 1, hence the + 1 handed to add_field.
            if (column.visible && (!object || object->visible())) shown.push_back(static_cast<int>(i));
        }
        // A long record stands in two columns side by side, so that it fits a screen of 768 lines.
        const std::size_t per_column =
            shown.size() > long_record ? (shown.size() + 1) / 2 : std::max<std::size_t>(shown.size(), 1);
        auto* columns = new QHBoxLayout(widget());
        columns->setContentsMargins(0, 0, 0, 0);
        columns->setSpacing(16);
        QFormLayout* form = nullptr;
        for (std::size_t k = 0; k < shown.size(); ++k) {
            // With 13 shown columns per_column is (13 + 1) / 2 = 7, so k = 0 and k = 7 open forms
            // of 7 and 6 fields; with 12 there is a single form.
            if (k % per_column == 0) {
                form = new QFormLayout;
                form->setContentsMargins(0, 0, 0, 0);
                form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
                columns->addLayout(form, 1);
            }
            add_field(*form, definition.columns[static_cast<std::size_t>(shown[k])], shown[k] + 1);
        }
        // Subscribed only once the fields exist, since the callback walks them. refresh_all stands
        // here because a virtual call made in the base constructor would not reach this class's
        // refresh.
        subscription_ = grid.subscribe([this](const rt::dw::Change&) { copy_values(); });
        refresh_all();
    }

    QWidget* focus_widget() const override {
        for (const Field& field : fields_)
            if (field.number == grid_.get_column()) return field.input();
        return widget();
    }

  protected:
    void refresh(rt::Change what) override {
        // Values come before the focus: copy_values also enables the fields, and Qt gives no focus
        // to a disabled widget.
        if (what == rt::Change::current || what == rt::Change::text || what == rt::Change::cells) copy_values();
        if (what == rt::Change::current) show_focus();
        if (what == rt::Change::items)
            for (const Field& field : fields_)
                if (field.combo && field.number == grid_.get_column()) copy([&] { follow_list(*field.combo, grid_); });
        ControlView::refresh(what);
    }

    void operator_focus(QObject* watched) override {
        for (const Field& field : fields_)
            if (field.input() == watched || (field.combo && field.combo->lineEdit() == watched)) {
                // Nothing is sent when the cursor is already on this column and the grid has the
                // focus, so the cell is not entered twice. With no row there is no cell to enter.
                if (grid_.row_count() > 0 && (grid_.get_column() != field.number || !grid_.has_focus()))
                    grid_.user_focus_cell(1, field.name);
                return;
            }
        ControlView::operator_focus(watched);
    }

    bool key(int qt_key, Qt::KeyboardModifiers modifiers) override {
        rt::Key pressed = runtime_key(qt_key, modifiers);
        // The caret's keys and a space stay in the field.
        if (pressed == rt::Key::none || pressed == rt::Key::left || pressed == rt::Key::right ||
            pressed == rt::Key::home || pressed == rt::Key::end || pressed == rt::Key::del ||
            pressed == rt::Key::space || pressed == rt::Key::f2)
            return false;
        // Escape gives a refused field back its value, which then stands all selected, as when the
        // cursor comes to the field, so that what is typed next replaces it.
        const bool giving_up = pressed == rt::Key::escape && grid_.holds_refused();
        // The window must be told, and the refused state read, before user_key, because the key
        // may change both the focus and that state.
        keyboard_moves(pressed);
        grid_.user_key(pressed);
        if (giving_up) select_current();
        return true;
    }

  private:
    static constexpr std::size_t long_record = 12;  // fields in one column at most

    void select_current() {
        for (const Field& field : fields_)
            if (field.number == grid_.get_column()) {
                // A check box and a combo limited to its list have no line edit, so nothing is
                // selected there.
                if (QLineEdit* edit = field.line ? field.line : field.combo ? field.combo->lineEdit() : nullptr)
                    edit->selectAll();
                return;
            }
    }

    // One shown column and its widget. add_field sets exactly one of line, combo and check, and
    // input() answers that one. The pointers own nothing: form.addRow hands the widgets to the
    // form's parent widget, which deletes them.
    struct Field {
        std::string name;
        int number = 0;
        QLineEdit* line = nullptr;
        QComboBox* combo = nullptr;
        QCheckBox* check = nullptr;
        QWidget* input() const {
            if (line) return line;
            if (combo) return combo;
            return check;
        }
    };

    void add_field(QFormLayout& form, const rt::dw::Column& column, int number) {
        // The handlers below capture the name by value, because this local is copied into fields_
        // at the end and is gone when they run.
        Field field{.name = column.name, .number = number};
        const auto kind = column.edit.kind;
        if (kind == rt::dw::EditKind::dddw || kind == rt::dw::EditKind::dropdown_list) {
            auto* combo = new ListCombo;
            // The arrow may be clicked on a field the cursor is not in. The cursor is moved first,
            // since the list the grid opens is that of its current cell.
            hand_list(*combo, [this, name = field.name] {
                if (grid_.get_column_name() != name || !grid_.has_focus()) grid_.user_focus_cell(1, name);
            });
            field.combo = combo;
            // A closed list gives a combo without a line edit, so only picks reach the grid.
            // Otherwise free text is taken too, and NoInsert keeps Enter from adding it to the
            // items, which are the grid's.
            field.combo->setEditable(!column.edit.closed_list);
            field.combo->setInsertPolicy(QComboBox::NoInsert);
            if (field.combo->lineEdit()) {
                // An editable combo has a completer by default, which would fill in text the
                // operator did not type.
                field.combo->setCompleter(nullptr);
                watch(field.combo->lineEdit());
                connect(field.combo->lineEdit(), &QLineEdit::textEdited, this,
                        [this, name = field.name](const QString& t) {
                            if (!copying()) grid_.user_type(1, name, utf8(t));
                        });
            }
            connect(field.combo, &QComboBox::activated, this, [this, combo = field.combo, name = field.name](int item) {
                if (!copying() && item >= 0 && picked_in(*combo)) grid_.user_pick(1, name, utf8(combo->itemText(item)));
            });
        } else if (kind == rt::dw::EditKind::checkbox) {
            field.check = new QCheckBox;
            connect(field.check, &QCheckBox::clicked, this, [this, name = field.name, number](bool on) {
                const auto& edit = grid_.definition().columns[static_cast<std::size_t>(number - 1)].edit;
                if (!copying()) grid_.user_pick(1, name, (on ? edit.on : edit.off).display());
                // Qt has already flipped the box. Copying the grid's value back leaves it flipped
                // only if the grid took the pick.
                copy_values();
            });
        } else {
            field.line = new QLineEdit;
            if (kind == rt::dw::EditKind::password) field.line->setEchoMode(QLineEdit::Password);
            if (column.edit.limit > 0) field.line->setMaxLength(column.edit.limit);
            bool number_like = column.type == rt::dw::ColumnType::decimal || column.type == rt::dw::ColumnType::integer;
            if (column.alignment.value_or(number_like ? 1 : 0) == 1) field.line->setAlignment(Qt::AlignRight);
            connect(field.line, &QLineEdit::textEdited, this, [this, name = field.name](const QString& t) {
                if (!copying()) grid_.user_type(1, name, utf8(t));
            });
        }
        QWidget* input = field.input();
        input->setObjectName(QString::fromStdString(column.name));
        input->setAttribute(Qt::WA_InputMethodEnabled, true);
        watch(input);
        auto* label = new QLabel(shown(heading_of(column)));
        label->setTextFormat(Qt::PlainText);
        form.addRow(label, input);
        fields_.push_back(field);
    }

    std::string heading_of(const rt::dw::Column& column) const {
        if (!column.heading.empty()) return column.heading;
        if (const rt::dw::Object* text = grid_.definition().object(column.name + "_t")) return text->get("text");
        return column.name;
    }

    // Every field shows its cell of row 1; the cell under the cursor shows the pending text.
    void copy_values() {
        const bool any = grid_.row_count() > 0;
        copy([&] {
            for (Field& field : fields_) {
                field.input()->setEnabled(any && grid_.column_takes_focus(field.number) && grid_.enabled());
                QString text;
                if (any) {
                    // A figure shows in its column's format once accepted; what is typed shows as typed.
                    const bool current = grid_.get_row() == 1 && grid_.get_column() == field.number;
                    const bool figure = grid_.definition().columns[static_cast<std::size_t>(field.number - 1)].type ==
                                        rt::dw::ColumnType::decimal;
                    // Under the cursor a text column shows get_text() even with nothing pending. A
                    // decimal does so only while typed text is pending, and otherwise shows
                    // display_text like the fields without the cursor.
                    const bool as_typed = current && (grid_.pending_text() || !figure);
                    text = qt(as_typed ? grid_.get_text() : grid_.display_text(1, field.number));
                }
                // setText moves the caret to the end and drops the selection, so a field that
                // already matches is left alone while the operator types in it.
                if (field.line && field.line->text() != text) field.line->setText(text);
                if (field.combo) set_combo(field, text);
                if (field.check) {
                    const auto& column = grid_.definition().columns[static_cast<std::size_t>(field.number - 1)];
                    field.check->setChecked(any && grid_.get_item(1, field.number) == column.edit.on);
                }
            }
        });
    }

    void set_combo(Field& field, const QString& text) {
        QComboBox& combo = *field.combo;
        QStringList items;
        for (const std::string& item : grid_.list_items(field.number)) items << qt(item);
        QStringList present;
        for (int i = 0; i < combo.count(); ++i) present << combo.itemText(i);
        // Rebuilt only when the items differ: clear() also empties the edit, and this runs on each
        // change the grid reports.
        if (items != present) {
            combo.clear();
            combo.addItems(items);
        }
        if (combo.isEditable()) {
            if (combo.currentText() != text) combo.setEditText(text);
        } else {
            // findText answers -1 for a value that is not in the list, and the combo then shows no
            // item.
            combo.setCurrentIndex(combo.findText(text));
        }
    }

    rt::DataWindow& grid_;
    std::vector<Field> fields_;
    // Declared last and so destroyed first, before the fields its callback walks.
    rt::dw::Subscription subscription_;
};

}  // namespace

ControlView* make_form_view(rt::Control& control, QWidget* parent) {
    // The cast is unchecked: the caller must pass a control that is a DataWindow.
    return new FormView(static_cast<rt::DataWindow&>(control), parent);
}

}  // namespace desktop
