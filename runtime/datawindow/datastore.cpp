// The data store's rows: definition, buffers, reads and writes of cells, marks, and notifications.
#include "runtime/datawindow/datastore.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "runtime/datawindow/datastore_state.h"
#include "runtime/datawindow/format.h"
#include "runtime/datawindow/library.h"
#include "runtime/values/clock.h"
#include "runtime/values/text.h"

namespace rt::dw {

// --- Subscriptions ---------------------------------------------------------------------------

struct Subscription::Link {
    // Held weakly, so a subscription that outlives its store neither keeps the rows alive nor
    // touches freed memory; its destructor then finds nothing to lock.
    std::weak_ptr<DataStore::State> state;
    unsigned long long id = 0;
};

Subscription::Subscription(Subscription&&) noexcept = default;
// The old link moves into `gone`, whose destructor removes the old listener once the new link is
// in place. Overwriting `link_` alone would drop the id and leave that listener in the store for
// good. The self check matters because a self-move would hand the link to `gone` and end the
// subscription.
Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Subscription gone(std::move(*this));
        link_ = std::move(other.link_);
    }
    return *this;
}
// A default-made or moved-from subscription has no link and does nothing. Otherwise the listener
// is found by its id, since std::function objects cannot be compared with each other.
Subscription::~Subscription() {
    if (!link_) return;
    if (auto state = link_->state.lock()) {
        auto& all = state->listeners;
        all.erase(std::remove_if(all.begin(), all.end(), [&](const auto& l) { return l.first == link_->id; }),
                  all.end());
    }
}

// The result must be kept: a caller that discards it unsubscribes at once, when the temporary is
// destroyed. Ids only count up, so an old subscription cannot remove a later listener.
Subscription DataStore::subscribe(std::function<void(const Change&)> listener) {
    Subscription s;
    s.link_ = std::make_shared<Subscription::Link>();
    s.link_->state = state_;
    s.link_->id = state_->next_listener++;
    state_->listeners.emplace_back(s.link_->id, std::move(listener));
    return s;
}

// Callers change the rows and call changed() first, so a listener that reads the store back sees
// the new state. Because the round runs over the copy, a listener added during it is first called
// for the next change, and one removed during it is still called this time.
void DataStore::State::notify(const Change& change) {
    auto copy = listeners;  // a listener may subscribe or unsubscribe
    for (const auto& [id, listener] : copy) listener(change);
}

// --- State helpers ---------------------------------------------------------------------------

void DataStore::State::load(Definition d) {
    // Everything cleared below was built from the old definition or its rows: cell values are
    // stored by column position and would not line up with the new columns.
    definition = std::move(d);
    primary.clear();
    filtered.clear();
    deleted.clear();
    children.clear();
    reports.clear();
    lookups.clear();
    parsed.clear();
    pending.reset();
    compared.clear();
    retrieved_once = false;
    // Needs the new definition in place, since it reads the column and compute names from it.
    // Callers set a filter or sort only after load() returns, because the texts are cleared just
    // below.
    rebind();
    filter_text.clear();
    sort_keys.clear();
    sort_text.clear();
    changed();
}

// Answers from a cache filled one column at a time. The object's own `format` property wins, and a
// database column without one falls back to its definition's format. An empty result is cached
// too: the optional tells "no format" from "not looked up yet".
const std::string& DataStore::State::display_format(int index) const {
    // The slots run parallel to `names`, columns first and computes after, so a different count
    // means they belong to an older set of names.
    if (display_formats.size() != names.names.size()) display_formats.assign(names.names.size(), std::nullopt);
    auto& slot = display_formats[static_cast<std::size_t>(index)];
    if (!slot) {
        const Object* o = definition.object(names.names[static_cast<std::size_t>(index)]);
        std::string format = o ? o->get("format") : std::string();
        if (format.empty() && index < names.columns)
            format = definition.columns[static_cast<std::size_t>(index)].format;
        slot = std::move(format);
    }
    return *slot;
}

// Rebuilds what is derived from the definition's columns and compute objects: names, types, parsed
// computes and the caches over them. Indexes put the columns first and the computes after, in the
// order of the objects; with 5 columns the second compute has index 6, and item() subtracts the
// column count to find it.
void DataStore::State::rebind() {
    Names fresh;
    for (const Column& c : definition.columns) {
        fresh.names.push_back(text::lower(c.name));
        fresh.types.push_back(c.type);
    }
    fresh.columns = static_cast<int>(definition.columns.size());
    std::vector<std::string> objects;
    std::vector<std::optional<Expression>> parsed_computes;
    bool reads_current_row = false;
    // A compute reads the columns and the computes before it, so no compute can read itself.
    for (const Object& o : definition.objects) {
        if (o.type != ObjectType::compute) continue;
        // Parsed against the names gathered so far, and its own name is added only afterwards.
        // Swapping these steps would let a compute refer to itself, and item() would then recurse
        // without end.
        Expression e = Expression::parse(o.get("expression"), fresh);
        fresh.names.push_back(text::lower(o.name));
        fresh.types.push_back(e.type());
        objects.push_back(text::lower(o.name));
        parsed_computes.emplace_back(std::move(e));
        // A plain text search, so a mention inside a quoted text counts as well; that costs some
        // recomputing in set_current_row() but gives no stale value.
        if (text::lower(o.get("expression")).find("currentrow") != std::string::npos) reads_current_row = true;
    }
    // The new names and computes replace the old ones only after each expression has parsed, so an
    // exception from the parser leaves the previous set whole.
    names = std::move(fresh);
    compute_objects = std::move(objects);
    computes = std::move(parsed_computes);
    computes_read_current_row = reads_current_row;
    // Cached expressions were parsed against the previous names, so none of them may outlive the
    // change.
    parsed.clear();
    display_formats.clear();
    changed();
}

Rows& DataStore::State::buffer(Buffer b) {
    return b == Buffer::primary ? primary : b == Buffer::filter ? filtered : deleted;
}
const Rows& DataStore::State::buffer(Buffer b) const {
    return b == Buffer::primary ? primary : b == Buffer::filter ? filtered : deleted;
}

// Shares the range check of the const overload; the cast is sound because this overload runs on a
// non-const State.
RowData& DataStore::State::row(long number, Buffer b) {
    return const_cast<RowData&>(static_cast<const State*>(this)->row(number, b));
}

// Row numbers start at 1 within their own buffer, so row 1 is the element at 0 and row 0 throws.
const RowData& DataStore::State::row(long number, Buffer b) const {
    const Rows& rows = buffer(b);
    if (number < 1 || number > static_cast<long>(rows.size()))
        throw std::out_of_range(definition.name + " 没有第 " + std::to_string(number) + " 行");
    return *rows[static_cast<std::size_t>(number - 1)];
}

// Turns a column reference into an index from 0. Numbers reach only the definition's columns; a
// compute is found by name and only when `computes_too` is set, which set_item() leaves off so
// that computes cannot be written. An empty name counts as number 0 and throws.
int DataStore::State::index_of(const Col& column, bool computes_too) const {
    if (column.by_number()) {
        if (column.number() >= 1 && column.number() <= names.columns) return column.number() - 1;
        throw std::out_of_range(definition.name + " 没有第 " + std::to_string(column.number()) + " 列");
    }
    // Names are kept in lower case: one asked for as it is kept (the program's own way) is looked for
    // as it stands, any other lowered and trimmed first.
    const std::string& given = column.name();
    // Spares the common lookup a lowered copy of the name. Only A to Z, and blanks or tabs at the
    // ends, send a name the slower way.
    const bool as_kept = !given.empty() && given.front() != ' ' && given.front() != '\t' && given.back() != ' ' &&
                         given.back() != '\t' &&
                         std::none_of(given.begin(), given.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    const std::string lowered = as_kept ? std::string() : text::lower(text::trim(given));
    const std::string& wanted = as_kept ? given : lowered;
    int limit = computes_too ? static_cast<int>(names.names.size()) : names.columns;
    for (int i = 0; i < limit; ++i)
        if (names.names[static_cast<std::size_t>(i)] == wanted) return i;
    throw std::out_of_range(definition.name + " 没有名为 " + column.name() + " 的列");
}

// Parses each text once and hands out shared ownership, so an expression in use survives the cache
// being emptied. On reaching 512 entries the whole cache is dropped, not just the oldest entry.
std::shared_ptr<const Expression> DataStore::State::expression(std::string_view text) const {
    auto it = parsed.find(text);
    if (it != parsed.end()) return it->second;
    constexpr std::size_t kept = 512;
    if (parsed.size() >= kept) parsed.clear();  // holders keep theirs alive
    auto e = std::make_shared<const Expression>(Expression::parse(text, names));
    parsed.emplace(std::string(text), e);
    return e;
}

// Does not check the row; callers do that first. A database column is returned straight from the
// row. A compute is evaluated on first read and kept in the row until `data_version` differs from
// the one it was computed under, so the reference is good only until the data change.
const Value& DataStore::State::item(const Rows& rows, long row, int index, unsigned long long data_version) const {
    const RowData& r = *rows[static_cast<std::size_t>(row - 1)];
    if (index < names.columns) return r.values[static_cast<std::size_t>(index)];
    std::size_t c = static_cast<std::size_t>(index - names.columns);
    // A new version drops all of this row's computed values at once, but each is computed again
    // only when it is read.
    if (r.computed_version != data_version) {
        r.computed.assign(computes.size(), Value());
        r.computed_known.assign(computes.size(), 0);
        r.computed_version = data_version;
    }
    if (!r.computed_known[c]) {
        // The source carries the same rows and version, so a compute that reads an earlier compute
        // reuses that one's cached value.
        BufferSource source(*this, rows, data_version);
        Value v = computes[c]->evaluate(source, row);
        r.computed[c] = std::move(v);
        r.computed_known[c] = 1;
    }
    return r.computed[c];
}

// Must be called after a change that can alter a computed value or a group: the caches compare
// their own version with this one and are not told otherwise. A counter that wraps round skips 0
// and goes on from 1.
void DataStore::State::changed() {
    ++version;
    if (version == 0) version = 1;
}

// A blank row has one empty value per column, ready to be written by index. Otherwise `values` is
// only reserved and still has size 0, so the caller must append the values in column order.
RowPtr DataStore::State::new_row(bool blank) {
    auto r = std::make_unique<RowData>();
    r->serial = next_serial++;
    if (blank)
        r->values.resize(definition.columns.size());
    else
        r->values.reserve(definition.columns.size());
    r->modified.assign(definition.columns.size(), 0);
    return r;
}

// Indexes from 0 of the columns marked updatable, in definition order.
std::vector<int> DataStore::State::stored_columns() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < definition.columns.size(); ++i)
        if (definition.columns[i].updatable) out.push_back(static_cast<int>(i));
    return out;
}

std::pair<long, long> BufferSource::group_range(int level, long row) const {
    long n = row_count();
    // Only the shown rows are grouped; a group the definition lacks spans them all.
    if (&rows_ != &state_.primary || level < 1 || level > static_cast<int>(state_.definition.groups.size()))
        return {1, n};
    const auto& starts = state_.self->group_starts(level);
    // The group holding a row begins at the last start not after it and ends just before the next.
    // With starts 1, 4, 9 and 12 rows, row 5 finds 9 as the next start and gets 4 to 8; row 10
    // finds none and gets 9 to 12.
    auto it = std::upper_bound(starts.begin(), starts.end(), row);
    long first = it == starts.begin() ? 1 : *(it - 1);
    long last = it == starts.end() ? n : *it - 1;
    return {first, last};
}

Value BufferSource::lookup_display(int index, const Value& value) const {
    // Computes have no code table or drop-down to look in, so their value stands as its own
    // display.
    if (index >= state_.names.columns) return value;
    return state_.self->lookup_display(Col(index + 1), value);
}

BufferSource primary_source(const DataStore::State& state) { return BufferSource(state, state.primary, state.version); }

// The values a row was stored with. A copy exists only once set_item() has changed a stored row;
// until then the current values are the original ones.
const std::vector<Value>& originals(const RowData& row) { return row.original ? *row.original : row.values; }

std::string value_key(const Value& value) { return value.as_text().value_or(std::string()); }

// Dates, datetimes and times become their text; any other value, null included, passes through
// unchanged.
Value stored_form(const Value& v) {
    if (const auto* d = std::get_if<Date>(&v.variant())) return Value(d->text());
    if (const auto* d = std::get_if<DateTime>(&v.variant())) return Value(d->text());
    if (const auto* t = std::get_if<Time>(&v.variant())) return Value(t->text());
    return v;
}

// --- Construction ----------------------------------------------------------------------------

DataStore::DataStore() : state_(std::make_shared<State>()) { state_->self = this; }

DataStore::DataStore(std::string_view dataobject) : DataStore() { set_dataobject(dataobject); }

DataStore::~DataStore() = default;

void DataStore::set_dataobject(std::string_view name) {
    auto d = library::get(name);
    // Loads a copy, so later changes to this store's definition leave the library's own untouched.
    state_->load(*d);
    state_->dataobject = d->name;
    // Set after load(), which clears both texts and binds the new names. Listeners hear of the
    // reset last, when all of it is in place.
    if (!d->filter.empty()) set_filter(d->filter);
    if (!d->sort.empty()) set_sort(d->sort);
    state_->notify({Change::Kind::reset});
}

void DataStore::set_definition(Definition definition) {
    // Name, filter and sort are copied out first because the definition is moved away on the next
    // step.
    std::string name = definition.name;
    std::string filter = definition.filter, sort = definition.sort;
    state_->load(std::move(definition));
    state_->dataobject = name;
    if (!filter.empty()) set_filter(filter);
    if (!sort.empty()) set_sort(sort);
    state_->notify({Change::Kind::reset});
}

const std::string& DataStore::dataobject() const { return state_->dataobject; }
const Definition& DataStore::definition() const { return state_->definition; }

void DataStore::set_trans_object(sql::Transaction& transaction) {
    // Only the address is kept, so the transaction must outlive its use here. Children that
    // already have a transaction keep their own.
    state_->transaction = &transaction;
    for (auto& [index, child] : state_->children)
        if (!child->trans_object()) child->set_trans_object(transaction);
}

sql::Transaction* DataStore::trans_object() const { return state_->transaction; }

// --- Rows ------------------------------------------------------------------------------------

void DataStore::reset() {
    state_->primary.clear();
    state_->filtered.clear();
    state_->deleted.clear();
    // Ends the record of rows touched in a unit of work still open, since those rows are gone.
    state_->pending.reset();
    state_->current_row = 0;
    state_->changed();
    state_->notify({Change::Kind::reset});
}

namespace {

// A column's initial value; "today" in a date column is the day the row is made.
Value initial_value(const Column& c) {
    bool dated = c.type == ColumnType::date || c.type == ColumnType::datetime;
    if (dated && c.initial.is_text() && text::iequals(c.initial.display(), "today"))
        return c.type == ColumnType::date ? Value(clock::today()) : Value(clock::now());
    // An initial value that does not convert to the column's type leaves the cell null instead of
    // refusing the new row.
    auto v = convert(c.type, c.initial);
    return v ? *v : Value();
}

}  // namespace

long DataStore::insert_row(long before) {
    State& s = *state_;
    long count = row_count();
    if (before < 0 || before > count + 1)
        throw std::out_of_range(s.definition.name + " 不能插在第 " + std::to_string(before) + " 行之前");
    if (before == 0) before = count + 1;
    RowPtr r = s.new_row();
    r->status = ItemStatus::new_row;
    // Written straight into the row and not through set_item(), so initial values set no marks:
    // the row stays new_row and modified_count() passes over it until a cell really changes.
    for (std::size_t i = 0; i < s.definition.columns.size(); ++i) r->values[i] = initial_value(s.definition.columns[i]);
    s.primary.insert(s.primary.begin() + (before - 1), std::move(r));
    s.changed();
    s.notify({Change::Kind::rows_inserted, before, 1});
    return before;
}

bool DataStore::delete_row(long row) {
    State& s = *state_;
    if (row < 1 || row > row_count()) return false;
    auto at = s.primary.begin() + (row - 1);
    RowPtr r = std::move(*at);
    s.primary.erase(at);
    // Only a row the database holds needs a deletion later. That includes a new row already stored
    // in a unit of work still open: its status still says new, but its pending entry has a row id.
    bool stored = r->status == ItemStatus::not_modified || r->status == ItemStatus::data_modified ||
                  (s.pending && s.pending->rows.count(r->serial) && s.pending->rows[r->serial].row_id);
    if (stored) s.deleted.push_back(std::move(r));
    s.changed();
    s.notify({Change::Kind::rows_deleted, row, 1});
    return true;
}

long DataStore::row_count() const { return static_cast<long>(state_->primary.size()); }
long DataStore::filtered_count() const { return static_cast<long>(state_->filtered.size()); }
long DataStore::deleted_count() const { return static_cast<long>(state_->deleted.size()); }
int DataStore::column_count() const { return state_->names.columns; }

// Deleted rows are not counted, nor are new rows nobody has written in.
long DataStore::modified_count() const {
    long n = 0;
    for (const Rows* rows : {&state_->primary, &state_->filtered})
        for (const RowPtr& r : *rows)
            n += r->status == ItemStatus::data_modified || r->status == ItemStatus::new_modified;
    return n;
}

// --- Marks -----------------------------------------------------------------------------------

ItemStatus DataStore::get_item_status(long row, const Col& column, Buffer buffer) const {
    const RowData& r = state_->row(row, buffer);
    if (column.by_number() && column.number() == 0) return r.status;
    int index = state_->index_of(column, false);
    return r.modified[static_cast<std::size_t>(index)] ? ItemStatus::data_modified : ItemStatus::not_modified;
}

void DataStore::set_item_status(long row, const Col& column, ItemStatus status, Buffer buffer) {
    State& s = *state_;
    RowData& r = s.row(row, buffer);
    // Counted for marks as well as values; set_item() raises the same counter.
    ++r.edits;
    if (column.by_number() && column.number() == 0) {
        switch (status) {
            case ItemStatus::not_modified:
                std::fill(r.modified.begin(), r.modified.end(), 0);
                break;
            case ItemStatus::data_modified:
            case ItemStatus::new_modified:
                // Each cell is marked, not only those whose values differ from the stored ones.
                std::fill(r.modified.begin(), r.modified.end(), 1);
                break;
            case ItemStatus::new_row:
                std::fill(r.modified.begin(), r.modified.end(), 0);
                break;
        }
        // A row made new is stored afresh: whatever it was stored as is no longer its own.
        if (status == ItemStatus::new_row || status == ItemStatus::new_modified) {
            r.row_id.reset();
            r.original.reset();
        }
        r.status = status;
    } else {
        int index = s.index_of(column, false);
        bool on = status == ItemStatus::data_modified || status == ItemStatus::new_modified;
        r.modified[static_cast<std::size_t>(index)] = static_cast<char>(on);
        // Row and cell marks are kept in step. Marking a cell turns new_row into new_modified and
        // not_modified into data_modified. Clearing the last marked cell takes a data_modified row
        // back to not_modified, while a new_modified row keeps its status even with no cell
        // marked.
        if (on)
            r.status = r.status == ItemStatus::new_row || r.status == ItemStatus::new_modified
                           ? ItemStatus::new_modified
                           : ItemStatus::data_modified;
        else if (r.status == ItemStatus::data_modified &&
                 std::none_of(r.modified.begin(), r.modified.end(), [](char m) { return m; }))
            r.status = ItemStatus::not_modified;
    }
    s.notify({Change::Kind::statuses, row});
}

// --- Cells -----------------------------------------------------------------------------------

Value DataStore::get_item(long row, const Col& column, Buffer buffer) const {
    const State& s = *state_;
    // Called only for its range check, since item() indexes the buffer unchecked.
    s.row(row, buffer);
    int index = s.index_of(column, true);
    const Rows& rows = s.buffer(buffer);
    // Aggregates in a compute run over the row's own buffer, so a value cached among the shown
    // rows is wrong once the row is filtered out or deleted. A high bit flipped in the version, 62
    // for filtered and 63 for deleted, keeps the cached values of the three buffers apart although
    // the data version is the same.
    unsigned long long version =
        buffer == Buffer::primary ? s.version : s.version ^ (buffer == Buffer::filter ? 1ULL << 62 : 1ULL << 63);
    return s.item(rows, row, index, version);
}

const Value& DataStore::item_in_place(long row, const Col& column) const {
    const State& s = *state_;
    // The usual read, a shown row's column by its number, takes no look-up: an export reads millions.
    if (column.by_number() && column.number() >= 1 && column.number() <= s.names.columns && row >= 1 &&
        row <= static_cast<long>(s.primary.size()))
        return s.primary[static_cast<std::size_t>(row - 1)]->values[static_cast<std::size_t>(column.number() - 1)];
    // Throws for a row out of range before item() indexes it; index_of() does the same for the
    // column.
    s.row(row, Buffer::primary);
    return s.item(s.primary, row, s.index_of(column, true), s.version);
}

void DataStore::each_in_place(const Col& column, long first, long last,
                              const std::function<void(long row, const Value& value)>& visit) const {
    const State& s = *state_;
    const int index = s.index_of(column, true);
    // Rows outside the shown ones are cut off, not refused: with 10 rows, 0 to 99 visits 1 to 10.
    // An unknown column still throws, even when there are no rows.
    last = std::min(last, static_cast<long>(s.primary.size()));
    for (long row = std::max(first, 1L); row <= last; ++row) visit(row, s.item(s.primary, row, index, s.version));
}

std::optional<std::string> DataStore::get_item_string(long row, const Col& column, Buffer buffer) const {
    return get_item(row, column, buffer).as_text();
}
Num DataStore::get_item_decimal(long row, const Col& column, Buffer buffer) const {
    return get_item(row, column, buffer).as_num();
}
Num DataStore::get_item_number(long row, const Col& column, Buffer buffer) const {
    return get_item(row, column, buffer).as_num();
}
std::optional<Date> DataStore::get_item_date(long row, const Col& column, Buffer buffer) const {
    return get_item(row, column, buffer).as_date();
}
std::optional<DateTime> DataStore::get_item_datetime(long row, const Col& column, Buffer buffer) const {
    return get_item(row, column, buffer).as_datetime();
}

// Conversion comes before any write, so a refused value leaves the row and its marks as they were.
void DataStore::set_item(long row, const Col& column, const Value& value, Buffer buffer) {
    State& s = *state_;
    RowData& r = s.row(row, buffer);
    int index = s.index_of(column, false);
    const Column& c = s.definition.columns[static_cast<std::size_t>(index)];
    auto converted = convert(c.type, value);
    if (!converted)
        throw std::invalid_argument("“" + value.display() + "”不是有效的" + type_label(c.type) + "（" + c.name + "）");
    Value& cell = r.values[static_cast<std::size_t>(index)];
    // Compared after conversion, so a text that converts to the number already in the cell counts
    // as the same value.
    if (cell == *converted) return;  // the same value marks nothing
    // Must run before the cell is overwritten. The copy is taken once, at the first change to a
    // row with a row id, and later edits leave it alone; a row never stored has nothing to
    // remember.
    if (!r.original && r.row_id) r.original = std::make_unique<std::vector<Value>>(r.values);
    cell = std::move(*converted);
    ++r.edits;
    r.modified[static_cast<std::size_t>(index)] = 1;
    if (r.status == ItemStatus::new_row)
        r.status = ItemStatus::new_modified;
    else if (r.status == ItemStatus::not_modified)
        r.status = ItemStatus::data_modified;
    s.changed();
    // Listeners follow the shown rows only, so edits in the other buffers are silent. The column
    // is reported from 1, hence the added one.
    if (buffer == Buffer::primary) s.notify({Change::Kind::item_changed, row, 0, index + 1});
}

// --- Rows copied -----------------------------------------------------------------------------

long DataStore::rows_copy(long first, long last, Buffer buffer, DataStore& target, long before) const {
    const State& s = *state_;
    if (first < 1 || last < first) return 0;
    long copied = 0;
    long at = before == 0 ? target.row_count() + 1 : before;
    for (long r = first; r <= last; ++r) {
        const RowData& from = s.row(r, buffer);
        long placed = target.insert_row(at);
        for (std::size_t i = 0; i < s.definition.columns.size(); ++i) {
            int index = target.definition().column_index(s.definition.columns[i].name);
            if (index >= 0) target.set_item(placed, Col(index + 1), from.values[i]);
        }
        // Keeps the copies in source order: rows 3 to 5 copied before row 2 become the target's
        // rows 2, 3 and 4.
        ++at;
        ++copied;
    }
    return copied;
}

long DataStore::rows_move(long first, long last, Buffer buffer, DataStore& target, long before) {
    if (&target == this) throw std::invalid_argument(state_->definition.name + " 不能把行移到自己");
    // Copying comes first, so an exception from it leaves all the rows in this store.
    long moved = rows_copy(first, last, buffer, target, before);
    if (moved == 0) return 0;
    Rows& rows = state_->buffer(buffer);
    // Erased outright and not put among the deleted rows, so a later update() issues no deletion
    // for them. With `first` 2 and three rows moved, elements 1 to 3 go.
    rows.erase(rows.begin() + (first - 1), rows.begin() + (first - 1 + moved));
    state_->changed();
    if (buffer == Buffer::primary) state_->notify({Change::Kind::rows_deleted, first, moved});
    return moved;
}

// --- Current row, groups, properties ----------------------------------------------------------

void DataStore::set_current_row(long row) {
    // An unmoved cursor returns early and so keeps the computed values. The number is not checked
    // against the rows.
    if (state_->current_row == row) return;
    state_->current_row = row;
    // Computed fields are kept until the data change; one that reads currentrow() changes with the cursor.
    if (state_->computes_read_current_row) state_->changed();
}

long DataStore::current_row() const { return state_->current_row; }

const std::vector<long>& DataStore::group_starts(int level) const {
    const State& s = *state_;
    // A new data version empties the lists of all levels; each is then filled on the first request
    // for it.
    if (s.groups_version != s.version) {
        s.group_starts.assign(s.definition.groups.size(), {});
        s.groups_version = s.version;
    }
    if (level < 1 || level > static_cast<int>(s.definition.groups.size()))
        throw std::out_of_range(s.definition.name + " 没有第 " + std::to_string(level) + " 组");
    auto& starts = s.group_starts[static_cast<std::size_t>(level - 1)];
    if (!starts.empty() || s.primary.empty()) return starts;
    // A level's key includes the expressions of the levels outside it. If the outer key goes from
    // A to B while the inner one stays X, an inner group still starts there.
    std::vector<std::shared_ptr<const Expression>> by;
    for (int l = 0; l < level; ++l)
        for (const std::string& e : s.definition.groups[static_cast<std::size_t>(l)].by) by.push_back(s.expression(e));
    BufferSource source = primary_source(s);
    std::vector<Value> previous;
    for (long r = 1; r <= row_count(); ++r) {
        std::vector<Value> current;
        current.reserve(by.size());
        for (const auto& e : by) current.push_back(e->evaluate(source, r));
        // Row 1 opens a group whatever its key, so a store with shown rows never has an empty
        // list; the early return above relies on that to tell a filled list from an unfilled one.
        if (r == 1 || current != previous) starts.push_back(r);
        previous = std::move(current);
    }
    return starts;
}

long DataStore::find_group_change(long row, int level) const {
    const auto& starts = group_starts(level);
    // With starts 1, 4 and 9, row 4 answers 4, row 5 answers 9 and row 10 answers 0. A row below 1
    // is taken as 1.
    auto it = std::lower_bound(starts.begin(), starts.end(), std::max(1L, row));
    return it == starts.end() ? 0 : *it;
}

std::string DataStore::object_property(std::string_view object, std::string_view property, long row) const {
    const Object* o = state_->definition.object(text::trim(object));
    if (!o) throw std::out_of_range(state_->definition.name + " 没有对象 " + std::string(object));
    const Property* p = o->find(text::trim(property));
    // An unknown object throws, but a property the object does not have answers an empty text.
    if (!p) return {};
    if (p->expression.empty()) return p->value;
    BufferSource source = primary_source(*state_);
    return state_->expression(p->expression)->evaluate(source, row).display();
}

}  // namespace rt::dw
