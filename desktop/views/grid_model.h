// The rows of a grid control as a Qt table model: the shown columns and computed fields in the
// order the detail band places them, Chinese headings, numbers right-aligned with at least two
// decimals, and the pending text of the current cell where the operator left it. It only reads;
// every change to the rows goes through the grid control.
#pragma once

#include <QAbstractTableModel>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/windows/datawindow.h"

namespace desktop {

class GridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // The value a cell holds, unformatted ("" for null is told apart by NullRole).
    static constexpr int AcceptedRole = Qt::UserRole + 1;
    static constexpr int NullRole = Qt::UserRole + 2;

    explicit GridModel(rt::DataWindow& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The grid's column number (from 1) of a shown column, 0 for a computed field.
    int column_number(int section) const;
    // The name of a shown column or computed field.
    const std::string& column_name(int section) const { return fields_[static_cast<std::size_t>(section)].name; }
    // The section showing a column (by its number from 1), -1 when it is hidden.
    int section_of(int column_number) const;
    // A sensible width in pixels for the section.
    int width(int section) const;
    // Whether the section shows figures (numbers right-aligned), which must never be cut.
    bool figures(int section) const;
    bool editable(int section) const;
    // Whether the section is a check box column, and the value a click on its box stores.
    bool check_box(int section) const;
    std::string toggled(long row, int section) const;
    // The totals of the summary band that stand under the shown columns: whether there are any,
    // the name of a section's total ("" when it has none) and the text it shows.
    bool has_totals() const;
    const std::string& total_name(int section) const;
    QString total_text(int section) const;
    // How long a cell's shown text is, in Qt's units, without making the text for Qt: a column's
    // widest figure is looked for over every row.
    qsizetype text_size(int row, int section) const;
    // The sizes of the texts of one section's rows already made, by the number they show: a list
    // of goods repeats its prices and quantities from row to row, and a search for the widest
    // figure over all of them makes each number's text once. Good while the rows stay as they are.
    class KnownSizes {
      public:
        explicit KnownSizes(int section) : section_(section) {}

      private:
        friend class GridModel;
        using Key = std::array<std::uint64_t, 3>;  // the number's kind and its bits
        struct KeyHash {
            std::size_t operator()(const Key& key) const {
                return std::hash<std::uint64_t>{}(key[0] ^ (key[1] * 0x9E3779B97F4A7C15ULL) ^ key[2]);
            }
        };

        // Three words compared in place: a search over 100,000 rows meets a key at each.
        struct KeyEqual {
            bool operator()(const Key& a, const Key& b) const { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }
        };

        int section_;
        std::unordered_map<Key, qsizetype, KeyHash, KeyEqual> sizes_;
        // A column whose figures hardly repeat (a register's amounts) is measured row by row.
        long met_again_ = 0;
        bool row_by_row_ = false;
    };
    qsizetype text_size(int row, KnownSizes& known) const;
    // Walks one section's rows from `first` to `last` and hands on, in order, each row whose text
    // is longer than `longest`, which grows to it: a column's widest figure is among those rows.
    void longer_texts(int section, int first, int last, qsizetype& longest,
                      const std::function<void(int row)>& longer) const;
    // Draws one cell again (its pending text came or went).
    void redraw(long row, int column_number);
    // The grid is going: the model shows nothing from now on and never reads it again, even where a
    // view of a closed window is asked once more before it is deleted.
    void detach();

  private:
    struct Field {
        std::string name;
        int number = 0;  // 0: a computed field
        bool decimal = false;
        bool check = false;  // a check box column: ticked when the cell holds its "on" value
        bool number_like = false;
        std::string format;
        std::string heading;
        int width = 0;
        int alignment = -1;
        std::string total;  // the summary band's total under it, "" for none
        std::string total_format;
    };
    qsizetype known_size(int row, const rt::Value& value, KnownSizes& known) const;
    void follow(const rt::dw::Change& change);
    void collect_fields();
    std::string cell_utf8(int row, const Field& field) const;
    QString cell_text(int row, const Field& field) const;

    rt::DataWindow& grid_;
    bool detached_ = false;
    std::vector<Field> fields_;
    rt::dw::Subscription subscription_;
};

}  // namespace desktop
