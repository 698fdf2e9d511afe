// The data side of a grid: a definition, its rows in three buffers (shown, filtered out, deleted),
// each row's marks, and what is computed from them. It retrieves through a transaction object and
// stores by a hidden row id inside the caller's unit of work. No window, no focus: a grid control
// and a view sit on top of it and follow its change notifications.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/datawindow/definition.h"
#include "runtime/datawindow/typed_input.h"
#include "runtime/values/datetime.h"
#include "runtime/values/decimal.h"
#include "runtime/values/value.h"

namespace rt::sql {
class Transaction;
}

namespace rt::dw {

// A column by name (case-insensitive, or a computed field's name for reading) or by number from 1.
class Col {
  public:
    Col(int number) : number_(number) {}
    Col(std::string_view name) : name_(name) {}
    Col(const char* name) : name_(name) {}
    Col(std::string name) : name_(std::move(name)) {}
    bool by_number() const { return number_ > 0 || name_.empty(); }
    int number() const { return number_; }
    const std::string& name() const { return name_; }

  private:
    int number_ = 0;
    std::string name_;
};

enum class Buffer { primary, filter, deleted };

// A row's or a cell's mark. A cell is only ever not_modified or data_modified.
enum class ItemStatus { not_modified, data_modified, new_row, new_modified };

// What changed, for the grid control and the view.
struct Change {
    enum class Kind {
        reset,          // all rows replaced (reset, retrieve)
        rows_inserted,  // `count` rows before `row` (in the shown rows)
        rows_deleted,   // `count` rows from `row`
        item_changed,   // one cell: `row`, `column` (from 1)
        filtered,       // shown rows re-made by a filter
        sorted,         // shown rows reordered
        statuses,       // row marks changed (after a commit, or set_item_status)
        properties,     // modify() changed objects or bands
    };
    Kind kind;
    long row = 0;
    long count = 0;
    int column = 0;
};

// Unsubscribes when it goes.
class Subscription {
  public:
    Subscription() = default;
    Subscription(Subscription&&) noexcept;
    Subscription& operator=(Subscription&&) noexcept;
    ~Subscription();

  private:
    friend class DataStore;
    struct Link;
    std::shared_ptr<Link> link_;
};

class DataStore {
  public:
    DataStore();
    explicit DataStore(std::string_view dataobject);
    ~DataStore();
    DataStore(const DataStore&) = delete;
    DataStore& operator=(const DataStore&) = delete;

    // The definition by its name in the library (throws std::out_of_range), or one of its own.
    // Either drops the rows, the filter and the sort.
    void set_dataobject(std::string_view name);
    void set_definition(Definition definition);
    const std::string& dataobject() const;
    const Definition& definition() const;
    void set_trans_object(sql::Transaction& transaction);
    sql::Transaction* trans_object() const;

    // Replaces the rows with the query's; arguments by position, matching the definition's list.
    // Answers the rows shown, or -1 when the read failed (and then `last_error` holds the
    // database's text and the rows are empty). The filter and the sort are applied again.
    long retrieve(const std::vector<Value>& arguments = {});
    const std::string& last_error() const;
    // A failed read is reported: by this handler when one is set, else in a message box under
    // "错误信息". The handler gets the database's text.
    void set_db_error_handler(std::function<void(const std::string&)> handler);
    // Drops every row of every buffer; the filter and the sort stay.
    void reset();

    // A new row with the initial values, before row `before` (0 or row_count()+1: at the end).
    // Answers its number.
    long insert_row(long before = 0);
    // Moves a shown row to the deleted rows (a new one is simply dropped). False when out of range.
    bool delete_row(long row);

    long row_count() const;  // shown rows
    long filtered_count() const;
    long deleted_count() const;
    // Rows of the shown and filtered buffers that are data_modified or new_modified.
    long modified_count() const;
    int column_count() const;

    // `column` 0 is the row's own mark.
    ItemStatus get_item_status(long row, const Col& column, Buffer buffer = Buffer::primary) const;
    void set_item_status(long row, const Col& column, ItemStatus status, Buffer buffer = Buffer::primary);

    // Typed reads; a bad row or column throws std::out_of_range. Computed fields read by name.
    Value get_item(long row, const Col& column, Buffer buffer = Buffer::primary) const;
    // The same value of a shown row where the store keeps it, for a reader that only looks at it: a
    // long walk over the rows copies no text. It stands until the rows or their values change.
    const Value& item_in_place(long row, const Col& column) const;
    // The same for each shown row from `first` to `last` of one column, in order: a walk down a
    // column of many rows finds the column once.
    void each_in_place(const Col& column, long first, long last,
                       const std::function<void(long row, const Value& value)>& visit) const;
    std::optional<std::string> get_item_string(long row, const Col& column, Buffer buffer = Buffer::primary) const;
    Num get_item_decimal(long row, const Col& column, Buffer buffer = Buffer::primary) const;
    Num get_item_number(long row, const Col& column, Buffer buffer = Buffer::primary) const;
    std::optional<Date> get_item_date(long row, const Col& column, Buffer buffer = Buffer::primary) const;
    std::optional<DateTime> get_item_datetime(long row, const Col& column, Buffer buffer = Buffer::primary) const;
    // Converts the value to the column's type (throws std::invalid_argument when it does not
    // convert). The same value again marks nothing. Raises nothing but a change notification.
    void set_item(long row, const Col& column, const Value& value, Buffer buffer = Buffer::primary);

    // Typed text for a cell: refused when it does not fit the column's type or, for a closed list,
    // is not in the list; a display text of a code table or drop-down becomes its data value.
    Accepted accept_text(long row, const Col& column, std::string_view text) const;
    // The text a cell shows: its drop-down's or code table's display, formatted by the column's
    // format. A computed field may be read at row 0 (a total of the summary band).
    std::string display_text(long row, const Col& column) const;

    // Filter, sort and find take expressions (throw ExpressionError on a bad one). An empty filter
    // shows every row; an empty sort keeps the order.
    void set_filter(std::string_view expression);
    const std::string& filter_text() const;
    long filter();                         // answers the rows shown
    void set_sort(std::string_view spec);  // "spmc a, rq d"; a key may be an expression
    void sort();
    // The first row in [start, end] that passes (backwards when start > end); 0 when none.
    long find(std::string_view expression, long start, long end) const;
    // An expression on one row (0: rows that need none); aggregates and computed fields allowed.
    Value evaluate(std::string_view expression, long row) const;

    // Stores deletions, then changes, then new rows, each row by its hidden row id, inside the
    // transaction's open unit of work (one of its own when none is open). Marks are cleared only
    // when the unit commits. Throws sql::Error with the database's text when a statement fails, and
    // std::logic_error when the definition has no update table or no transaction is bound.
    void update();
    // Clears every mark and forgets the deleted rows, as after a store that the caller made itself.
    void reset_update();
    // The update table's row id of a shown row: the one it was read with, or the one an update gave
    // it in the unit of work still open; none for a row never stored.
    std::optional<long long> row_id(long row) const;

    // The child grid of a drop-down column (made and kept on first use; one list for all rows).
    // Throws std::invalid_argument for a column without a drop-down grid.
    DataStore& get_child(const Col& column);
    // The display of a data value of a code table, fixed list or drop-down column; the value's
    // own text when the list lacks it; null stays null.
    Value lookup_display(const Col& column, const Value& value) const;

    // The rows of a nested report object, with the report's definition (its `dataobject`, from the library):
    // one set for the whole grid (row 0), or, when the definition is `nested`, one set per row, which follows
    // its row through sorts and filters. Made empty on first use; throws std::invalid_argument for an object
    // that is no report.
    DataStore& get_report(std::string_view object, long row = 0);
    // The same, or null while it has not been made.
    const DataStore* find_report(std::string_view object, long row = 0) const;

    // Properties by name, case-insensitive and trimmed: "datawindow.processing", "je.x",
    // "datawindow.header[1].height", "evaluate('sum(je for all)', 0)". Several names separated by
    // blanks answer one line each. An answer is "!" for no such object or property, "?" for one
    // unset, the value, or "value<TAB>expression" for one that varies by row.
    std::string describe(std::string_view request) const;
    // "je.visible=0 je_t.text='金额' je.color='0~tif(je < 0, 255, 0)'": answers "" when every
    // assignment took, else the reason the first one was refused.
    std::string modify(std::string_view request);

    // Copies rows [first, last] of a buffer into another store before `before`, as new rows.
    long rows_copy(long first, long last, Buffer buffer, DataStore& target, long before) const;
    // As rows_copy, and the rows leave this store (they are not counted as deleted here).
    long rows_move(long first, long last, Buffer buffer, DataStore& target, long before);

    // The row that currentrow() answers in expressions; the grid control sets it as its cursor moves.
    void set_current_row(long row);
    long current_row() const;
    // The first row of each group of `level` (cached until the data change).
    const std::vector<long>& group_starts(int level) const;
    // The first row from `row` on that starts a group of `level`; 0 when none.
    long find_group_change(long row, int level) const;
    // An object's property on a row: its expression's value when it has one, else its plain value.
    std::string object_property(std::string_view object, std::string_view property, long row) const;

    Subscription subscribe(std::function<void(const Change&)> listener);

    struct State;

  private:
    void commit_marks();
    std::shared_ptr<State> state_;
};

}  // namespace rt::dw
