// The inside of a data store: its rows and buffers, parsed expressions, caches and listeners. Shared
// by the store's own source files only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "runtime/datawindow/datastore.h"
#include "runtime/datawindow/expression.h"

namespace rt::dw {

struct RowData {
    std::vector<Value> values;
    std::vector<char> modified;  // per column
    ItemStatus status = ItemStatus::not_modified;
    std::optional<long long> row_id;  // the update table's hidden row id, once stored
    // What the update table held when the row was read or last stored, once `values` no longer
    // show it: an update finds its row by these as well as by the row id.
    std::unique_ptr<std::vector<Value>> original;
    unsigned long long serial = 0;        // this row's identity inside the store
    unsigned long long edits = 0;         // grows with every change of the row
    mutable std::vector<Value> computed;  // computed fields, until the data change
    mutable std::vector<char> computed_known;
    mutable unsigned long long computed_version = 0;
};
using RowPtr = std::unique_ptr<RowData>;
using Rows = std::vector<RowPtr>;

struct SortKey {
    std::string expression;
    bool descending = false;
};

// Rows written inside the unit of work that is still open, so that a second update in it writes
// nothing twice, and so that its commit knows what it stored.
struct Pending {
    unsigned long long token = 0;
    struct Written {
        std::optional<long long> row_id;
        unsigned long long edits = 0;
        bool inserted = false;
        std::vector<Value> stored;  // the row as the update table holds it now
    };
    std::unordered_map<unsigned long long, Written> rows;  // by serial
    std::unordered_set<unsigned long long> deleted;        // serials
};

struct DataStore::State {
    std::string dataobject;
    Definition definition;
    sql::Transaction* transaction = nullptr;
    DataStore* self = nullptr;

    Rows primary, filtered, deleted;
    unsigned long long next_serial = 1;
    unsigned long long version = 1;

    Names names;                                      // columns, then every compute object
    std::vector<std::string> compute_objects;         // names[columns + i] is compute_objects[i]
    std::vector<std::optional<Expression>> computes;  // parsed when the definition is set
    std::string filter_text;
    std::vector<SortKey> sort_keys;
    std::string sort_text;
    mutable std::map<std::string, std::shared_ptr<const Expression>, std::less<>> parsed;

    mutable unsigned long long groups_version = 0;
    mutable std::vector<std::vector<long>> group_starts;  // by level - 1

    std::map<int, std::unique_ptr<DataStore>> children;  // by column index
    // Nested reports' rows, by object name and the serial of the row they belong to (0: the whole grid's).
    std::map<std::pair<std::string, unsigned long long>, std::unique_ptr<DataStore>> reports;
    struct Lookup {
        unsigned long long child_version = 0;
        std::unordered_map<std::string, Value> display;
        // The first shown row of the list for each display text, for the text an operator types.
        const State* typed_list = nullptr;
        unsigned long long typed_version = 0;
        std::unordered_map<std::string, long> row_of_text;
    };
    mutable std::map<int, Lookup> lookups;
    bool retrieved_once = false;
    // The display format of each name, read from its object once: a list shows it in every row.
    mutable std::vector<std::optional<std::string>> display_formats;

    long current_row = 0;
    bool computes_read_current_row = false;  // then moving the cursor changes what they answer
    std::string last_error;
    std::function<void(const std::string&)> db_error_handler;

    // By column: stored and read by the query, so an update compares it with what the table holds.
    std::vector<char> compared;
    std::optional<Pending> pending;
    unsigned long long next_token = 1;

    unsigned long long next_listener = 1;
    std::vector<std::pair<unsigned long long, std::function<void(const Change&)>>> listeners;

    // Helpers (datastore.cpp).
    void load(Definition d);
    void rebind();  // parses the computes again, after the definition changed
    Rows& buffer(Buffer b);
    const Rows& buffer(Buffer b) const;
    RowData& row(long number, Buffer b);
    const RowData& row(long number, Buffer b) const;
    int index_of(const Col& column, bool computes_too) const;  // throws std::out_of_range
    // Parsed once and kept; the oldest go when many texts have been seen (finds with typed text).
    std::shared_ptr<const Expression> expression(std::string_view text) const;
    const Value& item(const Rows& rows, long row, int index, unsigned long long data_version) const;
    void changed();  // the data changed: caches go
    const std::string& display_format(int index) const;
    void notify(const Change& change);
    // A row of nulls; or, not blank, one with room for its values, which the caller puts in order.
    RowPtr new_row(bool blank = true);
    void report(const std::string& error);
    void auto_retrieve_children();
    std::vector<int> stored_columns() const;  // indexes of the columns update writes
};

// Expressions read the rows of one buffer through this.
class BufferSource : public Source {
  public:
    BufferSource(const DataStore::State& state, const Rows& rows, unsigned long long data_version)
        : state_(state), rows_(rows), version_(data_version) {}
    long row_count() const override { return static_cast<long>(rows_.size()); }
    Value item(long row, int index) const override { return state_.item(rows_, row, index, version_); }
    long current_row() const override { return state_.current_row; }
    std::pair<long, long> group_range(int level, long row) const override;
    Value lookup_display(int index, const Value& value) const override;
    unsigned long long data_version() const override { return version_; }

  private:
    const DataStore::State& state_;
    const Rows& rows_;
    unsigned long long version_;
};

// The source of the shown rows, whose aggregates and groups the store caches.
BufferSource primary_source(const DataStore::State& state);

std::string value_key(const Value& value);
// The update table's values of a row as it was read or last stored.
const std::vector<Value>& originals(const RowData& row);
// What the database holds of a value: dates, date-times and times as the books write them.
Value stored_form(const Value& value);

}  // namespace rt::dw
