// The view of a grid control: a table over the grid's rows with an editor on the current cell.
// The grid control owns the cursor and the pending text: a click or a key is handed to it, and
// the view moves its own cursor only when the control says the cursor moved. The editor never
// stores anything itself, so the focus leaving the grid accepts nothing.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStaticText>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include "desktop/text.h"
#include "desktop/views/control_view.h"
#include "desktop/views/grid_model.h"
#include "desktop/views/into_view.h"
#include "desktop/views/kept_frames.h"
#include "desktop/views/summary_bar.h"
#include "desktop/views/views.h"

namespace desktop {
namespace {

class GridView;

// Whether an editor is a box of text, which fills its cell to the last pixel when placed over the
// whole of it: a line editor, or a box that takes typing.
bool box_of_text(const QWidget* editor) {
    const auto* combo = qobject_cast<const QComboBox*>(editor);
    return combo ? combo->isEditable() : qobject_cast<const QLineEdit*>(editor) != nullptr;
}

// Makes the editors of the current cell. It leaves Tab, Enter, Escape and the focus leaving to the
// grid control, and never writes into the model: Qt's own habit of storing on focus-out would
// accept a cell that the runtime must keep pending.
class CellDelegate : public QStyledItemDelegate {
  public:
    explicit CellDelegate(GridView& view) : QStyledItemDelegate(nullptr), view_(view) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
    bool eventFilter(QObject*, QEvent*) override { return false; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // An editor closed is kept, hidden, for the next cell of its kind: making, polishing and showing
    // a new one for each cell the cursor comes to is most of what a step through the grid costs.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    // The style places an editor over its cell's text, which it finds by laying the text out; a
    // cell with neither a check box nor a picture in it, where the style shows an item selected
    // whole, has its text take the whole cell, and its editor is placed there without asking.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

  private:
    // The one list of a column's drop-down, which the editor of each of its cells shows: made again
    // only when the column's items have changed, not each time the cursor comes to a cell.
    QStringListModel* list_of(int number) const;

    struct SharedList {
        std::vector<std::string> items;
        QStringListModel* model = nullptr;
        // Whether the items may have changed since they were read: a drop-down grid's list changes
        // with its rows, which it tells, and a fixed list with the definition, which a reset brings.
        bool stale = true;
        const rt::dw::DataStore* rows = nullptr;
        rt::dw::Subscription watched;
        bool followed = false;  // the open editor's list is to be made again once the rows settle
    };

  public:
    // The definition may have changed: every list is read again when next shown, and a drop-down
    // grid's rows are watched anew, since the grid may hold new ones where the old ones stood.
    void lists_changed() {
        for (auto& [number, list] : lists_) {
            list.stale = true;
            list.rows = nullptr;
            list.watched = {};
        }
        // The kept editors were made for the columns as they were.
        for (auto& [number, editors] : kept_)
            for (const QPointer<QWidget>& editor : editors)
                if (editor) editor->deleteLater();
        kept_.clear();
    }

    // The rows of the column's drop-down changed while `editor` stands open on one of its cells (the
    // window read its lists again after a refused save): its list shows them now, not only in the
    // next cell, and it keeps the cell's text as the clerk left it.
    void list_read_again(QWidget* editor, const QModelIndex& index, int number) const;

  private:
    // The editor a cell of the column takes: 0 for a line, else the column of its drop-down, whose
    // list and whether it takes typing are the column's own.
    int kind_of(int number) const;
    // A kept editor for a cell of the column, made ready to stand for it as a new one would: one
    // kept from the same column, which is set up for it already, else one of another column of
    // the same kind, set up anew; none if none is kept.
    QWidget* reuse(int number, const QModelIndex& index) const;
    void set_up(QLineEdit& line, int number, const QModelIndex& index) const;
    // The text a cell's editor shows.
    QString text_of(const QModelIndex& index) const;

    // The text of a cell laid out once for the font it is drawn in: a row drawn again, for a cell
    // of it changed or an editor gone from it, draws the glyphs without shaping the texts anew.
    QStaticText laid_out(const QString& text, const QFont& font) const;

    GridView& view_;
    mutable std::map<int, SharedList> lists_;  // by column number
    mutable QHash<QString, QStaticText> laid_out_;
    mutable QFont laid_out_font_;
    mutable std::map<int, std::vector<QPointer<QWidget>>> kept_;  // by the column they were last set up for
};

// The heading bar over the columns. Its sections look the same whichever cell is current or
// selected, so a move of the cursor draws none of them anew.
class GridHeader : public QHeaderView {
  public:
    explicit GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

  protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override {
        if (highlightSections()) QHeaderView::selectionChanged(selected, deselected);
    }
    void currentChanged(const QModelIndex& current, const QModelIndex& old) override {
        if (highlightSections()) QHeaderView::currentChanged(current, old);
    }
};

// The numbers beside the rows. A row's number is lit while a cell of the row is selected, so a move
// of the cursor within its row draws it anew only where a row comes to be lit or stops being lit.
class RowNumbers : public QHeaderView {
  public:
    explicit RowNumbers(QWidget* parent) : QHeaderView(Qt::Vertical, parent) { setHighlightSections(true); }

  protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override {
        if (!highlightSections() || !selectionModel()) return;
        auto rows_of = [](const QItemSelection& selection) {
            QSet<int> rows;
            for (const QItemSelectionRange& range : selection)
                for (int row = range.top(); row <= range.bottom(); ++row) rows.insert(row);
            return rows;
        };
        const QSet<int> left = rows_of(deselected);
        QSet<int> changed = rows_of(selected);
        changed.unite(left);
        for (const int row : changed) {
            // A row that had a selected cell and still has one stays lit.
            if (left.contains(row) && selectionModel()->rowIntersectsSelection(row, rootIndex())) continue;
            updateSection(row);
        }
    }
};

class GridTable : public QTableView {
  public:
    explicit GridTable(QWidget* parent) : QTableView(parent) {
        auto* header = new GridHeader(this);
        header->setSectionsClickable(true);
        setHorizontalHeader(header);
        auto* numbers = new RowNumbers(this);
        numbers->setSectionsClickable(true);
        setVerticalHeader(numbers);
    }
    std::function<void(const QModelIndex&, bool)> on_press;  // the index and whether it was a double click

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && on_press) {
            on_press(indexAt(event->position().toPoint()), false);
            return;
        }
        QTableView::mousePressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && on_press) {
            on_press(indexAt(event->position().toPoint()), true);
            return;
        }
        QTableView::mouseDoubleClickEvent(event);
    }
    // The cursor is the grid control's: Qt's own key moves are handed on by the view's filter.
    QModelIndex moveCursor(CursorAction, Qt::KeyboardModifiers) override { return currentIndex(); }

  public:
    SummaryBar* summary = nullptr;
    std::function<void()> on_resize;
    void relayout() { updateGeometries(); }
    // What the table draws of a cell beneath the box of text that stands over it: the rows' ground,
    // then the row's panel (its alternate colour, or the highlight of a selected cell), as it draws
    // them for the cell before the cell's own text, which the box covers.
    void draw_ground(QPainter& painter, const QModelIndex& index, const QRect& rect) const {
        painter.fillRect(rect, viewport()->palette().brush(viewport()->backgroundRole()));
        QStyleOptionViewItem cell;
        initViewItemOption(&cell);
        cell.rect = rect;
        if (alternatingRowColors() && verticalHeader()->visualIndex(index.row()) % 2 == 1)
            cell.features |= QStyleOptionViewItem::Alternate;
        if (selectionModel() && selectionModel()->isSelected(index)) cell.state |= QStyle::State_Selected;
        if (!(model()->flags(index) & Qt::ItemIsEnabled)) cell.state &= ~QStyle::State_Enabled;
        style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &cell, &painter, this);
    }
    // A list of a column or two asks for no more room than its columns take, and leaves the rest
    // of its row to the grids beside it.
    QSize sizeHint() const override {
        QSize hint = QTableView::sizeHint();
        const int rows = verticalHeader()->isVisible() ? verticalHeader()->sizeHint().width() : 0;
        const int wanted =
            horizontalHeader()->length() + rows + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
        if (horizontalHeader()->length() > 0) hint.setWidth(std::min(hint.width(), wanted));
        return hint;
    }

    // A list: its current row shows whole, and in full colour only while the list has the keyboard.
    void set_list(bool list) {
        if (list == list_) return;
        list_ = list;
        setSelectionBehavior(list ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
        QPalette colours = palette();
        const QColor active = colours.color(QPalette::Active, QPalette::Highlight);
        const QColor base = colours.color(QPalette::Active, QPalette::Base);
        const QColor muted((active.red() + 2 * base.red()) / 3, (active.green() + 2 * base.green()) / 3,
                           (active.blue() + 2 * base.blue()) / 3);
        colours.setColor(QPalette::Inactive, QPalette::Highlight, list ? muted : active);
        colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         list ? colours.color(QPalette::Active, QPalette::Text)
                              : colours.color(QPalette::Active, QPalette::HighlightedText));
        setPalette(colours);
    }

  protected:
    // A list with the keyboard, and a grid with it and no current cell (no rows yet), frame their rows.
    void paintEvent(QPaintEvent* event) override {
        // The table draws a region of many rectangles (the cells a change touched, the rows around an
        // editor) one rectangle at a time, each with the grid's lines through it, and a line cut short
        // at a rectangle's edge comes out a pixel long where the whole line ends short of it. Drawn as
        // the one rectangle around them, clipped to the region as every drawing is, the lines are
        // those of the whole rows.
        if (event->region().rectCount() > 1 && around_editors(event->region())) {
            QPaintEvent whole(event->region().boundingRect());
            QTableView::paintEvent(&whole);
        } else {
            QTableView::paintEvent(event);
        }
        if (!hasFocus() || !framed()) return;
        QPainter painter(viewport());
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(viewport()->rect().adjusted(1, 1, -1, -1));
    }
    // The frame stands still while the rows scroll under it: the part of the rows that scrolled
    // carries the frame along, so it is all drawn anew.
    void scrollContentsBy(int dx, int dy) override {
        QTableView::scrollContentsBy(dx, dy);
        if (hasFocus() && framed()) viewport()->update();
    }
    // The frame comes and goes with the keyboard; where it is not drawn, the keyboard passing
    // between the table and its cell's editor changes nothing of the rows.
    void focusInEvent(QFocusEvent* event) override {
        QTableView::focusInEvent(event);
        if (framed()) viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QTableView::focusOutEvent(event);
        if (framed()) viewport()->update();
    }
    bool framed() const { return list_ || !currentIndex().isValid(); }

  private:
    bool list_ = false;
    // Whether a region is all of the rectangle around it but what the boxes of text over its cells
    // cover, which draw themselves whole.
    bool around_editors(const QRegion& region) const {
        const QRect around = region.boundingRect();
        qint64 missing = qint64(around.width()) * around.height();
        for (const QRect& part : region) missing -= qint64(part.width()) * part.height();
        for (const QObject* child : viewport()->children())
            if (const auto* editor = qobject_cast<const QWidget*>(child);
                editor && editor->isVisible() && editor->testAttribute(Qt::WA_OpaquePaintEvent)) {
                const QRect covered = editor->geometry() & around;
                missing -= qint64(covered.width()) * covered.height();
            }
        return missing <= 0;
    }

  protected:
    // Only a change of width moves the columns: a hint line below that takes a second line of text
    // as the pointer moves must not scroll the grid under the pointer.
    void resizeEvent(QResizeEvent* event) override {
        QTableView::resizeEvent(event);
        if (on_resize && event->size().width() != event->oldSize().width()) on_resize();
    }
    // The totals take a strip under the rows. The table lays its headers out anew on every resize
    // and gives the rows all the room below them, so the strip is taken back each time.
    void updateGeometries() override {
        QTableView::updateGeometries();
        if (!summary) return;
        QMargins margins = viewportMargins();
        if (margins.bottom() != summary->height_needed()) {
            margins.setBottom(summary->height_needed());
            setViewportMargins(margins);
        }
        summary->place();
    }
};

class GridView : public ControlView {
  public:
    GridView(rt::DataWindow& grid, QWidget* parent)
        : ControlView(grid, new GridTable(parent)), grid_(grid), table_(static_cast<GridTable*>(widget())) {
        model_ = new GridModel(grid, table_);
        table_->setModel(model_);
        delegate_ = new CellDelegate(*this);
        delegate_->setParent(table_);
        table_->setItemDelegate(delegate_);
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table_->setSelectionMode(QAbstractItemView::SingleSelection);
        table_->setSelectionBehavior(QAbstractItemView::SelectItems);
        table_->setAlternatingRowColors(true);
        table_->setWordWrap(false);
        table_->setTabKeyNavigation(false);
        // A press on the rows takes the keyboard where the grid control puts it, to the editor of
        // the cell pressed or to the table: Qt's own click focus would pass it through the table on
        // its way to the editor, and each pass draws every row shown anew.
        table_->setFocusPolicy(Qt::TabFocus);
        // A column reached scrolls into sight only as far as it must, so the columns before it stay
        // in sight as far as they can.
        table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        // Every row is as high as the next, so a list of 100,000 rows scrolls without measuring them.
        table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 10);
        table_->horizontalHeader()->setHighlightSections(false);
        table_->horizontalHeader()->setMinimumSectionSize(40);
        table_->on_press = [this](const QModelIndex& index, bool twice) { press(index, twice); };
        table_->on_resize = [this] { show_leading_columns(); };
        // A press on the heading bar right of the last heading comes as section -1: a press on
        // nothing, as below the rows.
        connect(table_->horizontalHeader(), &QHeaderView::sectionPressed, this, [this](int section) {
            if (!holds(section)) return press({}, false);
            grid_.user_click(0, model_->column_name(section));
        });
        // The numbers beside the rows are the rows' own: a press on one is a press on its row, in the
        // column the cursor stands in, and below the last one a press on nothing. Qt would select the
        // row itself, in a list too, and the view would show a row that the grid's cursor is not on.
        QHeaderView* numbers = table_->verticalHeader();
        for (const QMetaMethod signal : {QMetaMethod::fromSignal(&QHeaderView::sectionPressed),
                                         QMetaMethod::fromSignal(&QHeaderView::sectionEntered)})
            disconnect(numbers, signal, table_, QMetaMethod());
        connect(numbers, &QHeaderView::sectionPressed, this, [this](int row) { press(row_cell(row), false, false); });
        connect(numbers, &QHeaderView::sectionDoubleClicked, this,
                [this](int row) { press(row_cell(row), true, false); });
        table_->summary = new SummaryBar(*table_, *model_);
        summary_ = table_->summary;
        connect(model_, &QAbstractItemModel::modelReset, this, [this] {
            // The columns take their widths anew here and the cursor follows; every row's figures
            // are measured and the totals summed with the other changes of this turn, once however
            // many resets it holds (a retrieve, a filter, a sort), before anything is drawn.
            due_.first = 0;
            due_.last = -1;
            due_.cursor = false;
            size_columns(false);
            delegate_->lists_changed();
            table_->summary->rebuild();
            table_->relayout();
            follow_cursor();
            rows_changed(0, model_->rowCount() - 1, false);
        });
        connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
            // Rows still to be measured below the new ones have moved down with them.
            if (due_.first <= due_.last && first <= due_.last) due_.last += last - first + 1;
            rows_changed(first, last, true);
        });
        connect(model_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
            // Rows still to be measured below the gone ones have moved up.
            if (due_.first <= due_.last && first <= due_.last) {
                due_.last = due_.last > last ? due_.last - (last - first + 1) : first - 1;
                due_.first = std::min(due_.first, first);
            }
            rows_changed(0, -1, true);
        });
        connect(model_, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& first, const QModelIndex& last) {
                    rows_changed(first.row(), last.row(), false);
                });
        auto place_summary = [this] { table_->summary->place(); };
        connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this, place_summary);
        connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, this, place_summary);
        // The grid hears of the pointer wherever it is over the grid, no button held.
        for (QWidget* area :
             {table_->viewport(), table_->horizontalHeader()->viewport(), static_cast<QWidget*>(table_->summary)})
            track_pointer(area);
        size_columns();
        refresh_all();
    }

    QWidget* focus_widget() const override { return editor_ ? editor_.data() : static_cast<QWidget*>(table_); }
    void detach() override {
        ControlView::detach();
        model_->detach();
    }
    rt::DataWindow& grid() const { return grid_; }
    GridModel& model() const { return *model_; }
    // A drop-down's rows changed: the editor open on a cell of that column shows them.
    void list_changed(int number) {
        if (!editor_ || !editor_index_.isValid() || editor_->property("cell_column").toInt() != number) return;
        copy([&] { delegate_->list_read_again(editor_, editor_index_, number); });
    }
    // Whether the cell stands under its open editor, a box of text that covers it to the last
    // pixel, drawn over it each time either is drawn.
    bool under_editor(const QModelIndex& index) const {
        if (!editor_ || editor_index_ != index || !editor_->isVisible()) return false;
        return box_of_text(editor_) && editor_->geometry() == table_->visualRect(index);
    }

    // The editor of the current cell was made, or taken again from the kept ones: it reports typing
    // and picks to the grid control, always for the cell under the cursor (rows put in above move
    // it down), and is connected once for all the cells it stands for.
    void editor_made(QWidget* editor, bool made) {
        editor_ = editor;
        if (!made) return;
        watch(editor);
        track_pointer(editor);
        auto typed = [this](const QString& text) {
            if (!copying()) grid_.user_type(grid_.get_row(), grid_.get_column_name(), utf8(text));
        };
        if (auto* line = qobject_cast<QLineEdit*>(editor)) connect(line, &QLineEdit::textEdited, this, typed);
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            if (auto* listed = dynamic_cast<ListCombo*>(combo)) hand_list(*listed);
            if (combo->lineEdit()) {
                watch(combo->lineEdit());
                track_pointer(combo->lineEdit());
                connect(combo->lineEdit(), &QLineEdit::textEdited, this, typed);
            }
            connect(combo, &QComboBox::activated, this, [this, combo](int item) {
                if (!copying() && item >= 0 && picked_in(*combo))
                    grid_.user_pick(grid_.get_row(), grid_.get_column_name(), utf8(combo->itemText(item)));
            });
        }
    }

  protected:
    // A closed window's table is deleted later, and its pending layout may still ask for cells that
    // are gone with the grid: it asks an empty model instead.
    void released() override {
        table_->closePersistentEditor(table_->currentIndex());
        table_->setModel(nullptr);
    }

    void refresh(rt::Change what) override {
        if (what == rt::Change::current || what == rt::Change::cells) follow_cursor();
        if (what == rt::Change::text) {
            copy_pending();
            // The cell under its open editor is not drawn, and shows its text once the editor leaves
            // it: meanwhile what is typed is only measured with the column's figures.
            const int row = static_cast<int>(grid_.get_row()) - 1;
            const int section = model_->section_of(grid_.get_column());
            if (row >= 0 && section >= 0 && under_editor(model_->index(row, section)))
                rows_changed(row, row, false);
            else
                model_->redraw(grid_.get_row(), grid_.get_column());
        }
        if (what == rt::Change::items)
            if (auto* combo = qobject_cast<QComboBox*>(editor_.data())) copy([&] { follow_list(*combo, grid_); });
        ControlView::refresh(what);
    }

    // A cell that the cursor comes to has its text selected, so typing replaces it as in a
    // spreadsheet; F2 or a click in the cell puts the caret in the text to change it.
    void focus_given(QWidget*) override { select_text(); }

    // Where the grid has no tip of its own, the keys that do what a double click does.
    QString tip() const override {
        if (!grid_.tip().empty()) return ControlView::tip();
        return qt(grid_.key_hint());
    }

    bool key(int qt_key, Qt::KeyboardModifiers modifiers) override {
        if (qt_key == Qt::Key_F2 && modifiers == Qt::NoModifier && line_of(editor_)) {
            line_of(editor_)->deselect();
            line_of(editor_)->end(false);
            return true;
        }
        rt::Key pressed = runtime_key(qt_key, modifiers);
        const bool in_editor = editing();
        if (pressed == rt::Key::none || pressed == rt::Key::f2) return false;
        // A space is typed in a cell being edited; elsewhere it ticks a check box cell.
        if (pressed == rt::Key::space && in_editor) return false;
        // Left, right, home and end move the caret while a cell is being edited.
        if (in_editor && (pressed == rt::Key::left || pressed == rt::Key::right || pressed == rt::Key::home ||
                          pressed == rt::Key::end || pressed == rt::Key::del))
            return false;
        // A list wider than its window scrolls sideways by a column.
        if (!grid_.takes_input() && (pressed == rt::Key::left || pressed == rt::Key::right)) {
            table_->horizontalScrollBar()->triggerAction(
                pressed == rt::Key::left ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
            return true;
        }
        // Escape gives a refused cell back its value, which then stands as when the cursor came to
        // the cell: all selected, so that what is typed next replaces it.
        const bool giving_up = pressed == rt::Key::escape && grid_.holds_refused();
        keyboard_moves(pressed);
        grid_.user_key(pressed);
        if (giving_up && editing()) select_text();
        return true;
    }

    // A click in the current cell lands on its editor: the grid still hears of it (its `clicked`
    // shows the stock, its `doubleclicked` opens the look-ups), and the editor places the caret.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove && !copying())
            point_at(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        // A page of rows is as many as the rows' area holds (asked only of a table still whole).
        if (event->type() == QEvent::Resize && !copying() && watched == table_->viewport())
            grid_.set_page_rows(table_->viewport()->height() /
                                std::max(1, table_->verticalHeader()->defaultSectionSize()));
        const bool on_editor =
            editor_ && (watched == editor_ || editor_->isAncestorOf(qobject_cast<QWidget*>(watched)));
        if (on_editor && !copying() &&
            (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && editor_index_.isValid()) {
            QPointer<QObject> still = watched;
            ControlView::eventFilter(watched, event);
            press(editor_index_, event->type() == QEvent::MouseButtonDblClick);
            return !still;  // the editor is gone when the click moved or closed it
        }
        if (on_editor && event->type() == QEvent::InputMethod)
            if (auto* line = qobject_cast<QLineEdit*>(watched);
                line && typed_at_once(*line, *static_cast<QInputMethodEvent*>(event))) {
                line->insert(static_cast<QInputMethodEvent*>(event)->commitString());
                return true;
            }
        // The totals hold no row and no column: a press on them is a press on nothing, as below the
        // rows, and not lost on the strip.
        if (watched == summary_ && !copying() &&
            (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            press({}, event->type() == QEvent::MouseButtonDblClick);
            return true;
        }
        // A box of text that covers its cell draws the cell's ground itself before its own face,
        // where the table would draw the cell beneath it each time the box is drawn.
        if (event->type() == QEvent::Paint && watched->isWidgetType() && watched->property("cell_column").isValid())
            if (auto* editor = static_cast<QWidget*>(watched); editor->testAttribute(Qt::WA_OpaquePaintEvent)) {
                QPainter ground(editor);
                table_->draw_ground(ground, table_->indexAt(editor->geometry().center()), editor->rect());
            }
        // An editor opened for a cell while the grid has the focus takes it once it shows.
        if (watched == editor_ && event->type() == QEvent::Show) pass_focus_to_editor();
        if (watched == table_ && event->type() == QEvent::FocusIn && !copying()) {
            const bool taken = ControlView::eventFilter(watched, event);
            pass_focus_to_editor();
            return taken;
        }
        return ControlView::eventFilter(watched, event);
    }

  private:
    // Whether an input method's text goes into the line as typed keys go, replacing what is
    // selected: a text committed whole, with nothing composed before it or after it, nothing it
    // replaces and no look given to it. Qt's own road for it lays the line's text out twice.
    bool typed_at_once(QLineEdit& line, const QInputMethodEvent& event) {
        const bool composed = composing_ == &line;
        composing_ = event.preeditString().isEmpty() ? nullptr : &line;
        return !composed && !composing_ && !event.commitString().isEmpty() && event.replacementLength() == 0 &&
               event.replacementStart() == 0 && event.attributes().isEmpty() && !line.isReadOnly() &&
               line.echoMode() != QLineEdit::PasswordEchoOnEdit;
    }

    // Whether Qt's section is one of the grid's columns: Qt hands -1 for a point where no section
    // stands, and a section of a model about to change may be past its end.
    bool holds(int section) const { return section >= 0 && section < model_->columnCount(); }

    void track_pointer(QWidget* area) {
        area->setMouseTracking(true);
        area->installEventFilter(this);
    }

    // Tells the grid what the pointer is over: a cell (its editor included), a heading, a total, or
    // nothing (between the sections, below the rows, on a scroll bar).
    void point_at(QPoint global) {
        using Pointer = rt::DataWindow::Pointer;
        QHeaderView* header = table_->horizontalHeader();
        auto within = [&](QWidget* area) {
            return area->isVisible() && area->rect().contains(area->mapFromGlobal(global));
        };
        if (within(header->viewport())) {
            const int section = header->logicalIndexAt(header->viewport()->mapFromGlobal(global));
            if (holds(section)) return grid_.user_point(Pointer::heading, 0, model_->column_name(section));
        } else if (within(table_->summary)) {
            // The totals stand under the sections, which the header places.
            const int section = header->logicalIndexAt(table_->summary->mapFromGlobal(global).x());
            if (holds(section) && !model_->total_name(section).empty())
                return grid_.user_point(Pointer::total, 0, model_->column_name(section));
        } else if (within(table_->viewport())) {
            const QModelIndex index = table_->indexAt(table_->viewport()->mapFromGlobal(global));
            if (index.isValid())
                return grid_.user_point(Pointer::cell, index.row() + 1, model_->column_name(index.column()));
        }
        grid_.user_point(Pointer::nothing);
    }

    // The keyboard belongs in the current cell's editor whenever the grid has it: Qt gives the focus
    // to the table itself (a click on the cell under the editor), or to another control where the
    // editor was not shown yet, and what the clerk then typed would never reach the cell.
    void pass_focus_to_editor() {
        if (!editor_ || editor_->hasFocus() || !grid_.has_focus()) return;
        copy([&] { editor_->setFocus(Qt::OtherFocusReason); });
        select_text();
    }

    // The cell of a row that a press on its number reaches: the cursor's column, or the first one
    // shown; none for a number past the rows.
    QModelIndex row_cell(int row) const {
        if (row < 0 || row >= model_->rowCount() || model_->columnCount() == 0) return {};
        int section = model_->section_of(grid_.get_column());
        if (section < 0) section = std::max(0, table_->horizontalHeader()->logicalIndex(0));
        return model_->index(row, section);
    }

    // A press on a cell (on its row's number when `on_cell` is false, which ticks no check box).
    void press(const QModelIndex& index, bool twice, bool on_cell = true) {
        const long row = index.isValid() ? index.row() + 1 : 0;
        const std::string column = index.isValid() ? model_->column_name(index.column()) : std::string();
        if (twice) {
            grid_.user_double_click(row, column);
            return;
        }
        // The first click on a check box cell puts the cursor there; a click on it while it is current
        // ticks or clears it, as a pick from its two values.
        const bool was_current = grid_.has_focus() && grid_.get_row() == row && grid_.get_column_name() == column;
        grid_.user_click(row, column);
        if (was_current && on_cell) toggle(index);
        pass_focus_to_editor();
    }

    void toggle(const QModelIndex& index) {
        if (!index.isValid() || !model_->check_box(index.column())) return;
        const long row = index.row() + 1;
        const std::string column = model_->column_name(index.column());
        if (grid_.get_row() == row && grid_.get_column_name() == column && grid_.column_takes_focus(grid_.get_column()))
            grid_.user_pick(row, column, model_->toggled(row, index.column()));
    }

    // What a change of the rows leaves to do over the whole grid (the totals summed, the figures'
    // widths, the view's cursor) waits for the next turn of the event loop and is done once there
    // for all the changes before it: a fill of many rows, cell by cell, costs the view one sum and
    // one measure of the rows it changed, where a sum per cell took it a time that grows with the
    // square of the rows. A question or the wait window shown meanwhile turns the loop, so what
    // stands under it is up to date; a reset does it all at once.
    void rows_changed(int first, int last, bool cursor) {
        if (first <= last) {
            const bool none = due_.first > due_.last;
            due_.first = none ? first : std::min(due_.first, first);
            due_.last = none ? last : std::max(due_.last, last);
        }
        due_.cursor = due_.cursor || cursor;
        if (due_.posted) return;
        due_.posted = true;
        QMetaObject::invokeMethod(
            this, [this] { catch_up(); }, Qt::QueuedConnection);
    }

    void catch_up() {
        const Due due = std::exchange(due_, {});
        if (detached()) return;
        table_->summary->refill();
        fit_figures(due.first, std::min(due.last, model_->rowCount() - 1));
        if (due.cursor) follow_cursor();
    }

    // Each column at its own width, widened to its figures now or with the next catch-up.
    void size_columns(bool fit_now = true) {
        longest_.assign(static_cast<std::size_t>(model_->columnCount()), 0);
        for (int section = 0; section < model_->columnCount(); ++section)
            table_->setColumnWidth(section, model_->width(section));
        if (fit_now) fit_figures(0, model_->rowCount() - 1);
    }

    // A column of figures widens to its widest figure and to its total, so that none is cut; it
    // never narrows while its rows change. A longer figure is a wider one, so only a text longer
    // than the longest the column has shown is measured, and each number's text is made once
    // however many rows show it: 100,000 rows take a moment.
    void fit_figures(int first, int last) {
        constexpr int margins = 14;  // the cell's padding and its grid line
        const auto sections = static_cast<int>(std::min<std::size_t>(longest_.size(), model_->columnCount()));
        for (int section = 0; section < sections; ++section) {
            if (!model_->figures(section)) continue;
            qsizetype& longest = longest_[static_cast<std::size_t>(section)];
            int widest = 0;
            model_->longer_texts(section, first, last, longest, [&](int row) {
                const QString text = model_->index(row, section).data(Qt::DisplayRole).toString();
                widest = std::max(widest, table_->fontMetrics().horizontalAdvance(text) + margins);
            });
            if (!model_->total_name(section).empty()) {
                QFont bold = table_->font();
                bold.setBold(true);
                widest = std::max(widest, QFontMetrics(bold).horizontalAdvance(model_->total_text(section)) + margins);
            }
            if (widest > table_->columnWidth(section)) table_->setColumnWidth(section, widest);
        }
    }

    // Puts the view's cursor and editor where the grid control has its cursor.
    void follow_cursor() {
        // A list's current row is shown whole, and moving it keeps the columns scrolled as they are.
        const bool list = !grid_.takes_input();
        table_->set_list(list);
        int section = model_->section_of(grid_.get_column());
        if (list && section < 0 && model_->columnCount() > 0)
            section = std::max(0, table_->horizontalHeader()->logicalIndexAt(0));
        const int row = static_cast<int>(grid_.get_row()) - 1;
        QModelIndex target = (row >= 0 && section >= 0) ? model_->index(row, section) : QModelIndex();
        QPersistentModelIndex left;  // the editor the keyboard goes from straight to the next one's
        copy([&] {
            if (editor_index_.isValid() && editor_index_ != target) {
                // An editor closed with the focus in it would hand the focus on as Tab does, to the
                // control after the grid: the keyboard goes to the next cell's editor first, or waits
                // in the table meanwhile where the next cell has none.
                const bool held =
                    editor_ && (editor_->hasFocus() || editor_->isAncestorOf(QApplication::focusWidget()));
                if (held && target.isValid() && model_->editable(section) && grid_.has_focus()) {
                    left = editor_index_;
                } else {
                    if (held) table_->setFocus(Qt::OtherFocusReason);
                    table_->closePersistentEditor(editor_index_);
                }
                editor_ = nullptr;
                editor_index_ = QPersistentModelIndex();
            }
            if (!target.isValid()) {
                table_->selectionModel()->clearCurrentIndex();
                return;
            }
            const int across = table_->horizontalScrollBar()->value();
            table_->selectionModel()->setCurrentIndex(
                target, QItemSelectionModel::ClearAndSelect |
                            (list ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
            table_->scrollTo(target);
            // A list keeps the place it was scrolled to sideways: Left and Right move it, not its row.
            if (list)
                table_->horizontalScrollBar()->setValue(across);
            else
                show_beside(section);
            // Where the grid stands wider than the sheet or the dialog around it shows, the sheet
            // scrolls to the cell too.
            if (grid_.has_focus()) bring_into_view(*table_->viewport(), table_->visualRect(target));
            if (!editor_index_.isValid() && model_->editable(section)) {
                editor_index_ = target;
                table_->openPersistentEditor(target);
            }
            if (editor_ && grid_.has_focus() && !editor_->hasFocus()) {
                editor_->setFocus(Qt::OtherFocusReason);
                select_text();
            }
        });
        if (left.isValid()) copy([&] { table_->closePersistentEditor(left); });
    }

    // After a resize the current cell shows with as many of the columns before it as fit: a grid
    // that was narrow at first, before its window had its size, does not keep them scrolled away.
    void show_leading_columns() {
        const QModelIndex current = table_->currentIndex();
        if (!current.isValid()) return;
        const QHeaderView* header = table_->horizontalHeader();
        const int left = header->sectionPosition(current.column());
        const int right = left + header->sectionSize(current.column());
        table_->horizontalScrollBar()->setValue(std::clamp(right - table_->viewport()->width(), 0, left));
    }

    // A cell reached shows with the columns beside it that take no input (a document's number, an
    // amount worked out from the line), as far as they fit: the keyboard cannot go to them, so it
    // could never bring them back into sight once the grid had scrolled past them.
    void show_beside(int section) {
        const QHeaderView* header = table_->horizontalHeader();
        auto input = [&](int visual) {
            return grid_.column_takes_focus(model_->column_number(header->logicalIndex(visual)));
        };
        const int at = header->visualIndex(section);
        int first = at;
        int last = at;
        while (first > 0 && !input(first - 1)) --first;
        while (last + 1 < header->count() && !input(last + 1)) ++last;
        auto left_of = [&](int visual) { return header->sectionPosition(header->logicalIndex(visual)); };
        auto right_of = [&](int visual) { return left_of(visual) + header->sectionSize(header->logicalIndex(visual)); };
        const int width = table_->viewport()->width();
        // The span [left, right] is in sight for any scroll between right - width and left.
        auto show = [&](int left, int right) {
            if (right - left > width) return false;
            QScrollBar* across = table_->horizontalScrollBar();
            across->setValue(std::clamp(across->value(), right - width, left));
            return true;
        };
        if (!show(left_of(first), right_of(last)) && !show(left_of(first), right_of(at)))
            show(left_of(at), right_of(last));
    }

    // Whether the keyboard is in the current cell's editor.
    bool editing() const {
        return editor_ && (editor_->hasFocus() || editor_->isAncestorOf(QApplication::focusWidget()));
    }

    static QLineEdit* line_of(QWidget* editor) {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) return combo->lineEdit();
        return qobject_cast<QLineEdit*>(editor);
    }

    // Selecting lays the text out anew, so a text already all selected is left as it stands.
    void select_text() {
        QLineEdit* line = line_of(editor_);
        if (!line) return;
        const qsizetype length = line->text().size();
        if (length > 0 && line->selectionStart() == 0 && line->selectionLength() == length &&
            line->cursorPosition() == length)
            return;
        line->selectAll();
    }

    void copy_pending() {
        if (!editor_ || !editor_index_.isValid()) return;
        copy([&] { delegate_->setEditorData(editor_, editor_index_); });
    }

    rt::DataWindow& grid_;
    GridTable* table_;
    const QObject* summary_ = nullptr;  // the table's totals, told apart among the watched widgets
    GridModel* model_ = nullptr;
    CellDelegate* delegate_ = nullptr;
    QPointer<QWidget> editor_;
    QPersistentModelIndex editor_index_;
    QPointer<QLineEdit> composing_;   // the editor where an input method shows a text being composed
    std::vector<qsizetype> longest_;  // by section: the longest figure measured since the columns were sized
    struct Due {
        bool posted = false;       // a catch-up waits in the event loop
        bool cursor = false;       // rows came or went, so the view's cursor follows the grid's again
        int first = 0, last = -1;  // the rows whose figures are still to be measured
    } due_;
};

int CellDelegate::kind_of(int number) const {
    const rt::dw::EditKind kind = view_.grid().definition().columns[static_cast<std::size_t>(number - 1)].edit.kind;
    return kind == rt::dw::EditKind::dddw || kind == rt::dw::EditKind::dropdown_list ? number : 0;
}

void CellDelegate::set_up(QLineEdit& line, int number, const QModelIndex& index) const {
    const rt::dw::Column& column = view_.grid().definition().columns[static_cast<std::size_t>(number - 1)];
    line.setEchoMode(column.edit.kind == rt::dw::EditKind::password ? QLineEdit::Password : QLineEdit::Normal);
    // A length set lays the text out again, even the same length.
    const int limit = column.edit.limit > 0 ? column.edit.limit : 32767;
    if (line.maxLength() != limit) line.setMaxLength(limit);
    line.setAlignment(view_.model().data(index, Qt::TextAlignmentRole).value<Qt::Alignment>());
}

QWidget* CellDelegate::reuse(int number, const QModelIndex& index) const {
    auto take = [](std::vector<QPointer<QWidget>>& editors) {
        QWidget* editor = nullptr;
        while (!editor && !editors.empty()) {
            editor = editors.back();
            editors.pop_back();
        }
        return editor;
    };
    QWidget* editor = take(kept_[number]);
    const bool same = editor != nullptr;
    for (auto it = kept_.begin(); !editor && it != kept_.end(); ++it)
        if (it->first != number && kind_of(it->first) == kind_of(number)) editor = take(it->second);
    if (!editor) return nullptr;
    // The text is set once, to the cell's, which also forgets what the last cell's editor could undo.
    const QString text = text_of(index);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        QStringListModel* list = list_of(number);
        if (combo->model() != list) combo->setModel(list);
        // Where a new editor's list would stand, on its first item; its text comes with the cell's.
        const int first = combo->count() > 0 ? 0 : -1;
        if (!same || combo->currentIndex() != first) combo->setCurrentIndex(first);
        if (combo->lineEdit()) combo->lineEdit()->setText(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        if (!same) set_up(*line, number, index);
        line->setText(text);
    }
    return editor;
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    rt::DataWindow& grid = view_.grid();
    const int number = view_.model().column_number(index.column());
    const rt::dw::Column& column = grid.definition().columns[static_cast<std::size_t>(number - 1)];
    const int kind = kind_of(number);
    QWidget* editor = reuse(number, index);
    const bool made = !editor;
    if (made && kind) {
        auto* combo = new ListCombo(parent);
        combo->setEditable(!column.edit.closed_list);
        combo->setInsertPolicy(QComboBox::NoInsert);
        if (combo->isEditable()) combo->setCompleter(nullptr);  // a completion would change what was typed
        combo->setMaxVisibleItems(20);
        combo->setModel(list_of(number));
        // Qt's box looks the text up among all its items each time it loses the keyboard, to stand on
        // the item of that text: the grid control keeps the cell's value and what is picked.
        if (combo->lineEdit()) QObject::disconnect(combo->lineEdit(), SIGNAL(editingFinished()), combo, nullptr);
        // The box draws the ground of its edit field plain, and the field fills it alike itself: the
        // text typed draws the field alone, not the box and the grid beneath it again.
        if (combo->lineEdit()) {
            combo->lineEdit()->setBackgroundRole(QPalette::Base);
            combo->lineEdit()->setAutoFillBackground(true);
        }
        editor = combo;
    } else if (made) {
        auto* line = new QLineEdit(parent);
        set_up(*line, number, index);
        // The cell being edited shows as a box, as a drop-down cell does, even while it is empty; the
        // box is drawn once for each size and kept.
        line->setFrame(true);
        line->setStyle(&kept_frames());
        editor = line;
    }
    editor->setProperty("cell_column", number);
    editor->setAttribute(Qt::WA_InputMethodEnabled, true);
    editor->setObjectName(QStringLiteral("cell_editor"));
    const_cast<GridView&>(view_).editor_made(editor, made);
    return editor;
}

QStaticText CellDelegate::laid_out(const QString& text, const QFont& font) const {
    // A few screens of texts are kept; a long list scrolled through starts the store afresh.
    if (font != laid_out_font_ || laid_out_.size() > 4096) {
        laid_out_.clear();
        laid_out_font_ = font;
    }
    auto found = laid_out_.find(text);
    if (found == laid_out_.end()) {
        QStaticText shaped(text);
        shaped.setTextFormat(Qt::PlainText);
        shaped.setPerformanceHint(QStaticText::AggressiveCaching);
        shaped.prepare(QTransform(), font);
        found = laid_out_.insert(text, shaped);
    }
    return *found;
}

// Whether a text holds more than one line (a remark typed on two): the style shows its first line
// cut short with an ellipsis, where the text laid out here would stand its lines one over the next.
bool breaks_line(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}

// A cell of plain text on one line, neither current nor selected nor under the pointer (which some
// styles light), is drawn here as the style draws it (the row's background is the table's): its text
// in the cell less the style's margins, aligned, and cut short with an ellipsis where it does not
// fit. Every other cell is the style's to draw.
void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (view_.under_editor(index)) return;
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const bool plain =
        !(cell.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration |
                           QStyleOptionViewItem::WrapText)) &&
        !(cell.state &
          (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Editing | QStyle::State_MouseOver)) &&
        cell.backgroundBrush.style() == Qt::NoBrush && cell.textElideMode == Qt::ElideRight && !breaks_line(cell.text);
    if (!plain) return QStyledItemDelegate::paint(painter, option, index);
    if (cell.text.isEmpty()) return;
    const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
    const QRect room = cell.rect.adjusted(margin, 0, -margin, 0);
    const QFontMetrics metrics(cell.font);
    QStaticText shaped = laid_out(cell.text, cell.font);
    if (shaped.size().width() > room.width())
        shaped = laid_out(metrics.elidedText(cell.text, Qt::ElideRight, room.width()), cell.font);
    // The style stands a line of text one pixel higher than its font, centred in the cell, and puts
    // it at the fraction of a pixel its alignment gives.
    const qreal width = shaped.size().width();
    const QSize size(static_cast<int>(std::ceil(width)), metrics.height() + 1);
    QPointF at = QStyle::alignedRect(cell.direction, cell.displayAlignment, size, room).topLeft();
    const Qt::Alignment across = QStyle::visualAlignment(cell.direction, cell.displayAlignment);
    if (across & Qt::AlignRight) at.setX(room.left() + room.width() - width);
    if (across & Qt::AlignHCenter) at.setX(room.left() + (room.width() - width) / 2);
    QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active)) group = QPalette::Inactive;
    painter->save();
    painter->setClipRect(cell.rect);
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(group, QPalette::Text));
    painter->drawStaticText(at, shaped);
    painter->restore();
}

void CellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const bool whole =
        !(cell.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration)) &&
        editor->style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, editor);
    // A line editor and an editable box cover the cell whole, and the cell draws nothing beneath
    // them (`under_editor`): they draw its ground themselves, and the table is not drawn under them.
    editor->setAttribute(Qt::WA_OpaquePaintEvent, whole && box_of_text(editor));
    if (!whole) return QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    editor->setGeometry(option.rect);
}

void CellDelegate::destroyEditor(QWidget* editor, const QModelIndex&) const {
    // Two for a column are enough: the one open and the one the keyboard is leaving.
    std::vector<QPointer<QWidget>>& editors = kept_[editor->property("cell_column").toInt()];
    if (editors.size() >= 2) {
        editor->deleteLater();
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->view()->isVisible()) combo->hidePopup();
    editor->hide();
    editor->setObjectName(QStringLiteral("kept_editor"));
    editors.emplace_back(editor);
}

QStringListModel* CellDelegate::list_of(int number) const {
    SharedList& list = lists_[number];
    rt::DataWindow& grid = view_.grid();
    if (grid.definition().columns[static_cast<std::size_t>(number - 1)].edit.kind == rt::dw::EditKind::dddw) {
        rt::dw::DataStore& rows = grid.get_child(rt::dw::Col(number));
        if (&rows != list.rows) {
            list.rows = &rows;
            // A read of the rows tells of each step; the open editor follows once, when they are read.
            list.watched = rows.subscribe([this, &list, number](const rt::dw::Change&) {
                list.stale = true;
                if (list.followed) return;
                list.followed = true;
                QMetaObject::invokeMethod(
                    &view_,
                    [self = QPointer<CellDelegate>(const_cast<CellDelegate*>(this)), &list, number] {
                        if (!self) return;
                        list.followed = false;
                        self->view_.list_changed(number);
                    },
                    Qt::QueuedConnection);
            });
            list.stale = true;
        }
    }
    if (!list.model) list.model = new QStringListModel(const_cast<CellDelegate*>(this));
    if (!list.stale) return list.model;
    list.stale = false;
    std::vector<std::string> items = grid.list_items(number);
    if (items != list.items || list.model->rowCount() != static_cast<int>(items.size())) {
        QStringList texts;
        texts.reserve(static_cast<qsizetype>(items.size()));
        for (const std::string& item : items) texts.append(qt(item));
        list.model->setStringList(texts);
        list.items = std::move(items);
    }
    return list.model;
}

void CellDelegate::list_read_again(QWidget* editor, const QModelIndex& index, int number) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) return;
    QLineEdit* line = combo->lineEdit();
    const int start = line ? line->selectionStart() : -1;
    const qsizetype length = line ? line->selectedText().size() : 0;
    const int cursor = line ? line->cursorPosition() : 0;
    list_of(number);
    // A list made again puts the box on its first item: the cell's own text comes back over it.
    const QString text = text_of(index);
    if (line) {
        line->setText(text);
        if (start >= 0)
            line->setSelection(start, static_cast<int>(length));
        else
            line->setCursorPosition(cursor);
    } else {
        combo->setCurrentIndex(combo->findText(text));
    }
}

QString CellDelegate::text_of(const QModelIndex& index) const {
    rt::DataWindow& grid = view_.grid();
    const int number = view_.model().column_number(index.column());
    const bool current = index.row() + 1 == grid.get_row() && number == grid.get_column();
    // A figure shows in its column's format once accepted, in the editor as in the cells around it;
    // what the clerk typed and left pending shows as typed.
    const bool figure = number > 0 && grid.definition().columns[static_cast<std::size_t>(number - 1)].type ==
                                          rt::dw::ColumnType::decimal;
    return current && !figure ? qt(grid.get_text()) : index.data(Qt::EditRole).toString();
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = text_of(index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        if (line->text() != text) line->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->isEditable()) {
            if (combo->currentText() != text) combo->setEditText(text);
        } else {
            combo->setCurrentIndex(combo->findText(text));
        }
    }
}

}  // namespace

ControlView* make_grid_view(rt::Control& control, QWidget* parent) {
    return new GridView(static_cast<rt::DataWindow&>(control), parent);
}

}  // namespace desktop
