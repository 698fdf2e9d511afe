/*
 * Presents the rows of a grid control to a Qt table, reading each cell from the grid when asked
 * and keeping only a list of the shown fields. That list is built from the grid's definition,
 * ordered by horizontal position, and rebuilt when the grid reports a reset or changed properties.
 * Changes arrive through a subscription and are turned into Qt's model signals. Qt counts rows and
 * sections from 0 and the grid counts rows and columns from 1; a field numbered 0 is a computed
 * one, read by name. detach must run before the grid goes, after which the model is empty.
 */
#include "desktop/views/grid_model.h"

#include <algorithm>
#include <bit>
#include <variant>

#include "desktop/text.h"
#include "runtime/datawindow/band_plan.h"
#include "runtime/datawindow/format.h"

namespace desktop {
namespace {

bool shown_object(const rt::dw::Definition& definition, const std::string& name) {
    const rt::dw::Object* object = definition.object(name);
    return !object || object->visible();
}

// Money reads best with its fen: a decimal with fewer than two places gets them.
std::string with_two_places(std::string text) {
    // An empty text stays empty instead of becoming ".00".
    if (text.empty()) return text;
    auto point = text.find('.');
    if (point == std::string::npos) return text + ".00";
    // Zeros are only added, nothing is rounded: "12.5" has 4 - 2 - 1 = 1 place and gets one zero,
    // while "12.345" stays as it is.
    if (text.size() - point - 1 < 2) text.append(2 - (text.size() - point - 1), '0');
    return text;
}

}  // namespace

GridModel::GridModel(rt::DataWindow& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {
    collect_fields();
    subscription_ = grid_.subscribe([this](const rt::dw::Change& change) { follow(change); });
}

// Replaces the whole list, so once a view is attached it may run only between beginResetModel and
// endResetModel.
void GridModel::collect_fields() {
    fields_.clear();
    const rt::dw::Definition& definition = grid_.definition();
    std::vector<std::pair<int, Field>> placed;
    for (std::size_t i = 0; i < definition.columns.size(); ++i) {
        const rt::dw::Column& column = definition.columns[i];
        if (!column.visible || !shown_object(definition, column.name)) continue;
        Field field;
        field.name = column.name;
        field.number = static_cast<int>(i) + 1;
        field.decimal = column.type == rt::dw::ColumnType::decimal;
        field.number_like = field.decimal || column.type == rt::dw::ColumnType::integer;
        field.format = column.format;
        field.check = column.edit.kind == rt::dw::EditKind::checkbox;
        field.heading = column.heading;
        field.width = column.width;
        // -1 marks a column without an alignment of its own; data() then chooses by the type.
        field.alignment = column.alignment.value_or(-1);
        const rt::dw::Object* object = definition.object(column.name);
        // The sort key is the object's x. A column without one gets 100000 plus its number, so
        // column 3 gets 100003 and stands after the placed columns, in definition order. Computed
        // fields without an x get 200000 and come last.
        placed.emplace_back(object ? object->number("x", 100000 + field.number) : 100000 + field.number, field);
    }
    for (const rt::dw::Object& object : definition.objects) {
        if (object.type != rt::dw::ObjectType::compute || object.band != "detail" || !object.visible()) continue;
        Field field;
        field.name = object.name;
        field.format = object.get("format");
        field.number_like = true;
        field.width = object.number("width");
        placed.emplace_back(object.number("x", 200000), field);
    }
    // Stable, so that fields with the same x keep the order they were collected in: columns first,
    // then computed fields.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [x, field] : placed) {
        // A total is a computed object of the summary band whose sys.under names this field. If
        // several match, the last one stands.
        for (const rt::dw::Object& object : definition.objects)
            if (object.band == "summary" && object.type == rt::dw::ObjectType::compute &&
                object.get("sys.under") == field.name && rt::dw::shown(definition, object)) {
                field.total = object.name;
                field.total_format = object.get("format");
            }
        if (field.heading.empty())
            if (const rt::dw::Object* heading = definition.object(field.name + "_t"))
                field.heading = heading->get("text");
        if (field.heading.empty()) field.heading = field.name;
        fields_.push_back(std::move(field));
    }
}

void GridModel::follow(const rt::dw::Change& change) {
    using Kind = rt::dw::Change::Kind;
    switch (change.kind) {
        case Kind::rows_inserted:
            // Qt wants the first and the last row, both from 0: two rows from row 3 give 3 - 1 = 2
            // and 3 + 2 - 2 = 3.
            beginInsertRows({}, static_cast<int>(change.row - 1), static_cast<int>(change.row + change.count - 2));
            endInsertRows();
            break;
        case Kind::rows_deleted:
            beginRemoveRows({}, static_cast<int>(change.row - 1), static_cast<int>(change.row + change.count - 2));
            endRemoveRows();
            break;
        case Kind::item_changed: {
            // The cell is drawn again, and the computed fields of its row, which may follow any cell.
            // Each is told apart: a range would have the view draw all its rows anew.
            const int row = static_cast<int>(change.row - 1);
            for (int section = 0; section < columnCount(); ++section) {
                const int number = fields_[static_cast<std::size_t>(section)].number;
                // A change with column 0 concerns the whole row. A change in column 2 redraws that
                // column and every computed field, whose number is 0.
                if (number == 0 || number == change.column || change.column == 0)
                    emit dataChanged(index(row, section), index(row, section));
            }
            break;
        }
        // Nothing that data() answers depends on a row's status, so there is nothing to redraw.
        case Kind::statuses:
            break;
        // A reset may bring a new definition (set when the window opens, after this view was made),
        // so the columns are read again with the rows.
        case Kind::reset:
        case Kind::properties:
            // The fields are replaced inside the reset, so that the view drops its old indexes
            // before it asks for the new columns.
            beginResetModel();
            collect_fields();
            endResetModel();
            break;
        // Other changes may touch any row but leave the columns alone, so the rows are read again
        // and the fields kept.
        default:
            beginResetModel();
            endResetModel();
            break;
    }
}

int GridModel::rowCount(const QModelIndex& parent) const {
    // A cell has no children, so a valid parent has no rows. The detached test comes before the
    // grid is asked for anything.
    return parent.isValid() || detached_ ? 0 : static_cast<int>(grid_.row_count());
}

void GridModel::detach() {
    if (detached_) return;
    // endResetModel makes the view ask for the sizes again, so the flag must be set and the fields
    // cleared by then. With no rows and no columns the range checks in data() and flags() turn
    // back before they reach the grid.
    beginResetModel();
    detached_ = true;
    fields_.clear();
    subscription_ = {};
    endResetModel();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(fields_.size());
}

bool GridModel::has_totals() const {
    return std::any_of(fields_.begin(), fields_.end(), [](const Field& field) { return !field.total.empty(); });
}

const std::string& GridModel::total_name(int section) const { return fields_[static_cast<std::size_t>(section)].total; }

QString GridModel::total_text(int section) const {
    const Field& field = fields_[static_cast<std::size_t>(section)];
    if (detached_ || field.total.empty()) return {};
    // A total belongs to no row, hence row 0. Without any format, a total of 150 becomes 150.00
    // under a decimal or computed field and stays 150 under an integer column.
    std::string text = grid_.display_text(0, field.total);
    // A total of money shows its fen, as the cells above it do.
    if (field.total_format.empty() && field.format.empty() && (field.decimal || !field.number))
        text = with_two_places(std::move(text));
    return qt(text);
}

// The order of the cases matters: pending text wins over everything, then come computed fields,
// then decimals without a format, and what is left shows as the grid itself writes it.
std::string GridModel::cell_utf8(int row, const Field& field) const {
    const long r = row + 1;
    // Text the operator typed and left pending stays in its cell.
    if (field.number && r == grid_.get_row() && field.number == grid_.get_column() && grid_.pending_text())
        return *grid_.pending_text();
    if (!field.number) {
        rt::Value value = grid_.get_item(r, field.name);
        // Only a decimal result gets its two places; a computed integer or text is left as it is.
        return field.format.empty() && value.is_decimal() ? with_two_places(value.display())
                                                          : rt::dw::format_value(value, field.format);
    }
    if (field.decimal && field.format.empty()) {
        rt::Value value = grid_.get_item(r, field.number);
        return with_two_places(value.display());
    }
    return grid_.display_text(r, field.number);
}

QString GridModel::cell_text(int row, const Field& field) const { return qt(cell_utf8(row, field)); }

qsizetype GridModel::text_size(int row, int section) const {
    if (row < 0 || row >= rowCount() || section < 0 || section >= columnCount()) return 0;
    const Field& field = fields_[static_cast<std::size_t>(section)];
    if (field.check) return 0;
    const std::string text = cell_utf8(row, field);
    // Figures are plain ASCII, one unit a byte; anything else is counted as Qt counts it.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return static_cast<qsizetype>(text.size());
    // The count is in UTF-16 units, not bytes: two Chinese characters take six bytes in UTF-8 but
    // count as 2.
    return qt(text).size();
}

qsizetype GridModel::text_size(int row, KnownSizes& known) const {
    const int section = known.section_;
    if (row < 0 || row >= rowCount() || section < 0 || section >= columnCount()) return 0;
    const Field& field = fields_[static_cast<std::size_t>(section)];
    // Read where the grid keeps it: a copy for each of the many rows costs more than the lookup.
    const rt::Value& value =
        field.number ? grid_.item_in_place(row + 1, field.number) : grid_.item_in_place(row + 1, field.name);
    return known_size(row, value, known);
}

// Measures a cell through the table of sizes in known, which serves one section only. The row and
// section must already be in range, as both callers see to.
qsizetype GridModel::known_size(int row, const rt::Value& value, KnownSizes& known) const {
    const int section = known.section_;
    const Field& field = fields_[static_cast<std::size_t>(section)];
    // The cell whose typed text is pending shows that text, not its number.
    if (known.row_by_row_ || field.check ||
        (field.number && field.number == grid_.get_column() && row + 1 == grid_.get_row()))
        return text_size(row, section);
    // The same number written the same way shows the same text in one column: its kind and its
    // bits are the key. Texts, dates and times are measured as they come.
    std::array<std::uint64_t, 3> key{};
    if (const auto* decimal = std::get_if<rt::Decimal>(&value.variant())) {
        // bit_cast compiles only while a Decimal is as large as the two words and trivially
        // copyable.
        const auto bits = std::bit_cast<std::array<std::uint64_t, 2>>(*decimal);
        key = {bits[0], bits[1], 1};
    } else if (const auto* integer = std::get_if<long long>(&value.variant())) {
        // The third word is the kind, so an integer and a decimal with equal bits stay apart: the
        // integer 5 is {5, 0, 2}. A null keeps {0, 0, 0}, and all nulls share one entry.
        key = {static_cast<std::uint64_t>(*integer), 0, 2};
    } else if (!value.is_null()) {
        return text_size(row, section);
    }
    // One lookup both finds and inserts. The 0 is a placeholder, filled in below through the same
    // iterator, which stays good because text_size does not touch the table.
    const auto [place, made] = known.sizes_.try_emplace(key, 0);
    if (!made) {
        ++known.met_again_;
        return place->second;
    }
    place->second = text_size(row, section);
    const auto known_numbers = static_cast<long>(known.sizes_.size());
    // The table is given up when numbers seldom repeat. If 1500 cells gave 1024 different numbers,
    // only 476 were met again and the remaining rows are measured directly; with 3000 cells it
    // would be 1976, and the table stays.
    if (known_numbers >= 1024 && known.met_again_ < known_numbers) known.row_by_row_ = true;
    return place->second;
}

// Calls longer for each row whose text beats all those met before it, and leaves the greatest size
// in longest. The caller's starting value counts too: sizes 4, 7, 5, 9 met in that order report
// three rows from 0, but only the last from 7. first and last are both included and are cut to the
// existing rows.
void GridModel::longer_texts(int section, int first, int last, qsizetype& longest,
                             const std::function<void(int row)>& longer) const {
    if (section < 0 || section >= columnCount()) return;
    first = std::max(first, 0);
    last = std::min(last, rowCount() - 1);
    if (first > last) return;
    const Field& field = fields_[static_cast<std::size_t>(section)];
    KnownSizes known(section);
    auto visit = [&](long number, const rt::Value& value) {
        const int row = static_cast<int>(number - 1);
        const qsizetype size = known_size(row, value, known);
        if (size <= longest) return;
        longest = size;
        longer(row);
    };
    if (field.number)
        grid_.each_in_place(field.number, first + 1, last + 1, visit);
    else
        grid_.each_in_place(field.name, first + 1, last + 1, visit);
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // After detach both counts are 0, so an index the view still holds ends here.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const Field& field = fields_[static_cast<std::size_t>(index.column())];
    if (field.check) {
        if (role == Qt::CheckStateRole) {
            const auto& edit = grid_.definition().columns[static_cast<std::size_t>(field.number - 1)].edit;
            return grid_.get_item(index.row() + 1, field.number) == edit.on ? Qt::Checked : Qt::Unchecked;
        }
        // An empty text, so that the stored value is not written beside the box.
        if (role == Qt::DisplayRole || role == Qt::EditRole) return QString();
    }
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return cell_text(index.row(), field);
        case Qt::TextAlignmentRole: {
            // The column's own alignment wins; without one, figures go right and the rest left.
            int alignment = field.alignment >= 0 ? field.alignment : (field.number_like ? 1 : 0);
            Qt::Alignment horizontal = alignment == 1   ? Qt::AlignRight
                                       : alignment == 2 ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
            return QVariant::fromValue(horizontal | Qt::AlignVCenter);
        }
        // The grid's stored value, without pending text, format or added zeros, unlike the display
        // role.
        case AcceptedRole: {
            rt::Value value = field.number ? grid_.get_item(index.row() + 1, field.number)
                                           : grid_.get_item(index.row() + 1, field.name);
            return qt(value.display());
        }
        // Tells a null from a value whose text is merely empty.
        case NullRole: {
            rt::Value value = field.number ? grid_.get_item(index.row() + 1, field.number)
                                           : grid_.get_item(index.row() + 1, field.name);
            return value.is_null();
        }
        default:
            return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return shown(fields_[static_cast<std::size_t>(section)].heading);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable(index.column())) flags |= Qt::ItemIsEditable;
    return flags;
}

// Answers 0 both for a computed field and for a section out of range, so callers need one test for
// "no column here".
int GridModel::column_number(int section) const {
    if (section < 0 || section >= columnCount()) return 0;
    return fields_[static_cast<std::size_t>(section)].number;
}

int GridModel::section_of(int number) const {
    // The test number > 0 matters: without it, 0 would find the first computed field. A hidden
    // column gives -1.
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].number == number && number > 0) return static_cast<int>(i);
    return -1;
}

bool GridModel::editable(int section) const {
    int number = column_number(section);
    // A check box is toggled rather than typed in, so it does not count as editable.
    return number > 0 && !check_box(section) && grid_.column_takes_focus(number);
}

bool GridModel::check_box(int section) const {
    return section >= 0 && section < columnCount() && fields_[static_cast<std::size_t>(section)].check;
}

// Answers the text of the opposite value and changes nothing itself. The row counts from 1 and the
// section from 0, and the section must be a check box column. A value that is neither on nor off
// toggles to on.
std::string GridModel::toggled(long row, int section) const {
    const int number = column_number(section);
    const auto& edit = grid_.definition().columns[static_cast<std::size_t>(number - 1)].edit;
    return (grid_.get_item(row, number) == edit.on ? edit.off : edit.on).display();
}

void GridModel::redraw(long row, int number) {
    int section = section_of(number);
    // A row out of range or a column not shown has no cell to draw.
    if (row < 1 || row > rowCount() || section < 0) return;
    QModelIndex cell = index(static_cast<int>(row - 1), section);
    emit dataChanged(cell, cell);
}

bool GridModel::figures(int section) const {
    if (section < 0 || section >= columnCount()) return false;
    const Field& field = fields_[static_cast<std::size_t>(section)];
    return field.number_like && !field.check;
}

int GridModel::width(int section) const {
    const Field& field = fields_[static_cast<std::size_t>(section)];
    // The heading must fit: a Chinese character is about one em.
    int heading = static_cast<int>(shown(field.heading).size()) * 14 + 24;
    int fallback = field.number_like ? 90 : 110;
    // The heading sets the least width. One of 6 characters needs 6 * 14 + 24 = 108, which beats
    // the 90 of a figure column without a width; one of 4 needs 80, and the 90 stands.
    return std::max(field.width > 0 ? field.width : fallback, heading);
}

}  // namespace desktop
