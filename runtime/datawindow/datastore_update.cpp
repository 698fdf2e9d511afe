// Storing a store's changes: deletions, then changes, then new rows, each found by its hidden row
// id, its key columns and the columns the edit changed, as they were read, inside the caller's unit
// of work. Marks are cleared only when that unit commits, so a failed save leaves every row as it
// was for the next try.
#include <algorithm>
#include <stdexcept>

#include "runtime/datawindow/datastore_state.h"
#include "runtime/datawindow/row_conflict.h"
#include "runtime/sql/transaction.h"

namespace rt::dw {

namespace {

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

std::string db_column(const Column& c) {
    std::string db = c.db_name.empty() ? c.name : c.db_name;
    if (auto dot = db.rfind('.'); dot != std::string::npos) db = db.substr(dot + 1);
    return db;
}

bool is_new(const RowData& r) { return r.status == ItemStatus::new_row || r.status == ItemStatus::new_modified; }

// Whether a column still holds what the table held: one set back to the value it was read with is
// no change of this edit, and is neither written nor compared.
bool unchanged(const Column& c, const Value& held, const Value& now) {
    if (held == now) return true;
    auto read = convert(c.type, held);
    return read && *read == now;
}

// The statements of one update, and what they have stored so far in this unit of work: a second
// update in the same unit stores only what changed since the first. A row is found by its row id,
// its key columns and the columns this edit changed, as they were read: another window or copy may
// change its other columns meanwhile, and those keep what it stored. SQLite gives a deleted row's id
// to the next new row, which the key columns tell apart; a definition that names none finds the row
// by every column it read. When nothing matches, the whole unit of work is refused rather than
// another's change or another row overwritten.
struct Writer {
    sql::Transaction& t;
    const Definition& d;
    Pending& p;
    std::vector<int> columns;
    std::vector<char> compared;  // empty: every stored column
    std::string table = quoted(d.update_table);
    std::vector<int> keys = key_columns();

    void remove(const RowData& r) {
        if (p.deleted.count(r.serial)) return;
        std::optional<long long> id = r.row_id;
        const std::vector<Value>* held = &originals(r);
        if (auto w = p.rows.find(r.serial); w != p.rows.end() && w->second.row_id) {
            id = w->second.row_id;
            held = &w->second.stored;
        }
        if (id) {
            std::vector<Value> args;
            std::string where = found_by(*id, *held, {}, args);
            // A row already gone is deleted all the same (a save that replaces a document removes
            // its lines first); one that holds another row under its id is another's.
            if (t.execute("delete from " + table + " where " + where, args) != 1 &&
                t.select_one("select 1 from " + table + " where rowid = ?", {Value(*id)}))
                conflict(r);
        }
        p.deleted.insert(r.serial);
    }

    void write(const RowData& r) {
        auto w = p.rows.find(r.serial);
        if (w != p.rows.end() && w->second.edits == r.edits) return;  // stored already in this unit
        std::optional<long long> id = w != p.rows.end() ? w->second.row_id : r.row_id;
        bool inserted_here = w != p.rows.end() && w->second.inserted;
        if (!id) return;
        std::vector<Value> stored = w != p.rows.end() ? w->second.stored : originals(r);
        std::vector<char> changed(d.columns.size(), 0);
        bool edited = false;  // a change beyond the number that the save gives the row itself
        std::string sets;
        std::vector<Value> args;
        for (int c : columns) {
            std::size_t i = static_cast<std::size_t>(c);
            if (!r.modified[i] && !inserted_here) continue;
            if (unchanged(d.columns[i], stored[i], r.values[i])) continue;
            changed[i] = 1;
            edited = edited || !d.columns[i].numbered;
            sets += (sets.empty() ? "" : ", ") + quoted(db_column(d.columns[i])) + " = ?";
            args.push_back(stored_form(r.values[i]));
        }
        if (!sets.empty()) {
            std::string where = found_by(*id, stored, changed, args);
            // A row that only the save's own numbering touched, and that another copy deleted or
            // renamed meanwhile, holds nothing of this edit: it is passed over, not refused.
            if (t.execute("update " + table + " set " + sets + " where " + where, args) != 1 && edited) conflict(r);
            for (int c : columns) {
                std::size_t i = static_cast<std::size_t>(c);
                if (changed[i]) stored[i] = r.values[i];
            }
        }
        p.rows[r.serial] = {id, r.edits, inserted_here, std::move(stored)};
    }

    void insert(const RowData& r) {
        if (p.rows.count(r.serial)) return write(r);
        std::string names, marks;
        std::vector<Value> args;
        for (int c : columns) {
            std::size_t i = static_cast<std::size_t>(c);
            names += (names.empty() ? "" : ", ") + quoted(db_column(d.columns[i]));
            marks += marks.empty() ? "?" : ", ?";
            args.push_back(stored_form(r.values[i]));
        }
        t.execute("insert into " + table + " (" + names + ") values (" + marks + ")", args);
        p.rows[r.serial] = {t.last_insert_rowid(), r.edits, true, r.values};
    }

    // The stored key columns that the query read: only those can find a row.
    std::vector<int> key_columns() const {
        std::vector<int> out;
        for (int c : columns) {
            std::size_t i = static_cast<std::size_t>(c);
            if (d.columns[i].key && (compared.empty() || compared[i])) out.push_back(c);
        }
        return out;
    }

    // The condition that finds the row: its id, its key columns and the `changed` ones (every
    // column read, without keys), less the numbered ones, each null-safely, decimals by value, so
    // that a stored "2.50" is the 2.5 that was read.
    std::string found_by(long long id, const std::vector<Value>& held, const std::vector<char>& changed,
                         std::vector<Value>& args) const {
        std::string where = "rowid = ?";
        args.emplace_back(id);
        for (int c : columns) {
            std::size_t i = static_cast<std::size_t>(c);
            if (!compared.empty() && !compared[i]) continue;
            if (d.columns[i].numbered) continue;
            if (!keys.empty() && !d.columns[i].key && (changed.empty() || !changed[i])) continue;
            std::string name = quoted(db_column(d.columns[i]));
            Value v = stored_form(held[i]);
            if (d.columns[i].type == ColumnType::decimal) {
                where += " and (" + name + " is ? or decimal_cmp(" + name + ", ?) is 0)";
                args.push_back(v);
            } else {
                where += " and " + name + " is ?";
            }
            args.push_back(std::move(v));
        }
        return where;
    }

    // Names the row by its key columns as the grid holds them, as the operator sees it.
    [[noreturn]] void conflict(const RowData& r) const {
        std::string row;
        for (int c : keys)
            if (auto text = r.values[static_cast<std::size_t>(c)].as_text(); text && !text->empty())
                row += (row.empty() ? "" : " ") + *text;
        throw RowConflict(d.update_table, row);
    }
};

}  // namespace

RowConflict::RowConflict(std::string table, std::string row)
    : sql::Error(-1, (row.empty() ? "要保存的行" : "要保存的“" + row + "”") + "已被别处修改或删除，请重新读取后再保存"),
      table_(std::move(table)),
      row_(std::move(row)) {}
RowConflict::~RowConflict() = default;

void DataStore::update() {
    State& s = *state_;
    const Definition& d = s.definition;
    if (d.update_table.empty()) throw std::logic_error(d.name + " 不能保存：没有指定保存的表");
    if (!s.transaction) throw std::logic_error(d.name + " 不能保存：没有连接数据库");
    sql::Transaction& t = *s.transaction;
    std::optional<sql::UnitOfWork> own;
    if (!t.in_unit_of_work()) own.emplace(t);

    if (!s.pending) {
        s.pending.emplace();
        s.pending->token = s.next_token++;
        std::weak_ptr<State> weak = state_;
        unsigned long long token = s.pending->token;
        t.on_commit([weak, token] {
            if (auto state = weak.lock(); state && state->pending && state->pending->token == token)
                state->self->commit_marks();
        });
        t.on_rollback([weak, token] {
            if (auto state = weak.lock(); state && state->pending && state->pending->token == token)
                state->pending.reset();
        });
    }
    Writer writer{.t = t, .d = d, .p = *s.pending, .columns = s.stored_columns(), .compared = s.compared};
    for (const RowPtr& r : s.deleted) writer.remove(*r);
    for (Rows* rows : {&s.primary, &s.filtered})
        for (const RowPtr& r : *rows)
            if (r->status == ItemStatus::data_modified && (r->row_id || writer.p.rows.count(r->serial)))
                writer.write(*r);
    for (Rows* rows : {&s.primary, &s.filtered})
        for (const RowPtr& r : *rows)
            if (r->status == ItemStatus::new_modified ||
                (r->status == ItemStatus::data_modified && !r->row_id && !writer.p.rows.count(r->serial)))
                writer.insert(*r);
    if (own) own->commit();
}

// The unit of work committed: what it stored is now the rows' own state.
void DataStore::commit_marks() {
    State& s = *state_;
    if (!s.pending) return;
    Pending p = std::move(*s.pending);
    s.pending.reset();
    auto& del = s.deleted;
    del.erase(std::remove_if(del.begin(), del.end(), [&](const RowPtr& r) { return p.deleted.count(r->serial) > 0; }),
              del.end());
    for (Rows* rows : {&s.primary, &s.filtered}) {
        for (RowPtr& r : *rows) {
            auto w = p.rows.find(r->serial);
            if (w == p.rows.end()) continue;
            r->row_id = w->second.row_id;
            if (w->second.edits == r->edits) {
                r->status = ItemStatus::not_modified;
                std::fill(r->modified.begin(), r->modified.end(), 0);
                r->original.reset();
                continue;
            }
            // Changed again after it was stored: what was stored is what the next update finds.
            r->original = std::make_unique<std::vector<Value>>(std::move(w->second.stored));
            if (is_new(*r)) {
                // It now exists, and all of it is written next time.
                r->status = ItemStatus::data_modified;
                std::fill(r->modified.begin(), r->modified.end(), 1);
            }
        }
    }
    s.notify({Change::Kind::statuses});
}

void DataStore::reset_update() {
    State& s = *state_;
    s.deleted.clear();
    for (Rows* rows : {&s.primary, &s.filtered})
        for (RowPtr& r : *rows) {
            r->status = ItemStatus::not_modified;
            std::fill(r->modified.begin(), r->modified.end(), 0);
            r->original.reset();
        }
    s.notify({Change::Kind::statuses});
}

std::optional<long long> DataStore::row_id(long row) const {
    const State& s = *state_;
    const RowData& r = s.row(row, Buffer::primary);
    if (s.pending)
        if (auto w = s.pending->rows.find(r.serial); w != s.pending->rows.end() && w->second.row_id)
            return w->second.row_id;
    return r.row_id;
}

}  // namespace rt::dw
