// Filling a store from its query, and the filter, sort and find over its rows.
#include <algorithm>
#include <cctype>
#include <numeric>
#include <string>
#include <variant>

#include "runtime/datawindow/datastore_state.h"
#include "runtime/sql/transaction.h"
#include "runtime/values/gbk.h"
#include "runtime/values/text.h"
#include "runtime/windows/message_box.h"

namespace rt::dw {

namespace {

// Named arguments `:name` become `?`, in order of appearance; quoted text and identifiers are left
// alone. With an update table, its hidden row id is read first.
std::string prepare(const Definition& d, const std::vector<Value>& given, std::vector<Value>& bound) {
    std::string out;
    const std::string& q = d.query;
    for (std::size_t i = 0; i < q.size();) {
        char c = q[i];
        if (c == '\'' || c == '"') {
            std::size_t j = q.find(c, i + 1);
            j = j == std::string::npos ? q.size() : j + 1;
            out.append(q, i, j - i);
            i = j;
        } else if (c == ':' && i + 1 < q.size() &&
                   (std::isalpha(static_cast<unsigned char>(q[i + 1])) || q[i + 1] == '_')) {
            std::size_t j = i + 1;
            while (j < q.size() && (std::isalnum(static_cast<unsigned char>(q[j])) || q[j] == '_')) ++j;
            std::string name = q.substr(i + 1, j - i - 1);
            std::size_t k = 0;
            while (k < d.arguments.size() && !text::iequals(d.arguments[k].name, name)) ++k;
            if (k == d.arguments.size()) throw std::invalid_argument(d.name + " 的查询用了未声明的参数 :" + name);
            // An argument is bound as its declared type: a date given for a date-time bound reads
            // as midnight, as the books' text compares it.
            Value v = k < given.size() ? given[k] : Value();
            auto typed = convert(d.arguments[k].type, v);
            if (!typed)
                throw std::invalid_argument(d.name + " 的参数 :" + name + " 不是" + type_label(d.arguments[k].type));
            bound.push_back(stored_form(*typed));
            out += '?';
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    if (!d.update_table.empty()) {
        std::size_t start = out.find_first_not_of(" \t\r\n");
        if (start == std::string::npos || !text::iequals(out.substr(start, 6), "select"))
            throw std::invalid_argument(d.name + " 可保存的查询应以 select 开头");
        out.insert(start + 6, " \"" + d.update_table + "\".rowid,");
    }
    return out;
}

// Which result column fills each definition column: by name; by position only when no name
// matches at all (a query of unnamed expressions), so that one column never fills two.
std::vector<int> column_map(const Definition& d, const std::vector<std::string>& result, int offset) {
    std::vector<int> map;
    bool any = false;
    for (const Column& c : d.columns) {
        std::string db = c.db_name.empty() ? c.name : c.db_name;
        if (auto dot = db.rfind('.'); dot != std::string::npos) db = db.substr(dot + 1);
        int found = -1;
        for (std::size_t k = static_cast<std::size_t>(offset); k < result.size() && found < 0; ++k)
            if (text::iequals(result[k], c.name) || text::iequals(result[k], db)) found = static_cast<int>(k);
        any = any || found >= 0;
        map.push_back(found);
    }
    if (!any)
        for (std::size_t i = 0; i < map.size(); ++i)
            if (offset + i < result.size()) map[i] = static_cast<int>(offset + i);
    return map;
}

// Whether a value read binds back as what the table holds: decimals compare by value, so "2.50"
// and "2.5" are one; SQL's column affinity makes the text "5" and the integer 5 one.
bool same_stored(ColumnType type, const Value& read, const Value& converted) {
    if (type == ColumnType::decimal) return read.is_null() == converted.is_null();
    return read == converted || read.as_text() == stored_form(converted).as_text();
}

}  // namespace

void DataStore::State::report(const std::string& error) {
    last_error = error;
    if (db_error_handler)
        db_error_handler(error);
    else
        message_box("错误信息", "读取数据失败!\r" + error, Icon::stop);
}

void DataStore::set_db_error_handler(std::function<void(const std::string&)> handler) {
    state_->db_error_handler = std::move(handler);
}

const std::string& DataStore::last_error() const { return state_->last_error; }

long DataStore::retrieve(const std::vector<Value>& arguments) {
    State& s = *state_;
    if (!s.transaction) {
        s.report(s.definition.name + " 没有连接数据库");
        return -1;
    }
    s.primary.clear();
    s.filtered.clear();
    s.deleted.clear();
    s.pending.reset();
    s.current_row = 0;
    s.last_error.clear();
    try {
        std::vector<Value> bound;
        std::string statement = prepare(s.definition, arguments, bound);
        int offset = s.definition.update_table.empty() ? 0 : 1;
        std::vector<int> map;
        auto columns = [&](const std::vector<std::string>& names) {
            map = column_map(s.definition, names, offset);
            s.compared.assign(map.size(), 0);
            for (std::size_t i = 0; i < map.size(); ++i)
                s.compared[i] = static_cast<char>(offset && map[i] >= 0 && s.definition.columns[i].updatable);
        };
        // A stored value that does not read as its column's type is a damaged one: saying so beats
        // showing it as empty and writing the empty value back.
        auto damaged = [&](const Column& c, const std::string& shown) {
            return std::runtime_error("第 " + std::to_string(s.primary.size() + 1) + " 行的" + c.name + "“" + shown +
                                      "”不是有效的" + type_label(c.type));
        };
        // What a row read in any other way than its column's own kind held, by column, until the row
        // is stored: an update may need it.
        std::vector<Value> read;
        std::vector<char> read_kept;
        // Each row goes into the grid as it is read, so that the rows read are never held twice. Text
        // for a column of text, or of numbers, and an integer for one of integers, the books' usual
        // kinds, are made in their cells from the statement's own bytes; anything else is read as a
        // value and converted.
        s.transaction->walk(statement, bound, columns, [&](const sql::RowReader& row) {
            using Kind = sql::RowReader::Cell::Kind;
            RowPtr r = s.new_row(false);
            if (offset) {
                const sql::RowReader::Cell id = row.cell(0);
                r->row_id = id.kind == Kind::integer ? id.integer : row[0].as_integer();
            }
            std::vector<Value>& values = r->values;  // made in order, each value in its place
            bool spelt_otherwise = false, kept = false;
            for (std::size_t i = 0; i < map.size(); ++i) {
                const int k = map[i];
                const sql::RowReader::Cell cell = k < 0 ? sql::RowReader::Cell{} : row.cell(k);
                const Column& c = s.definition.columns[i];
                if (cell.kind == Kind::null) {  // null in every type
                    values.emplace_back();
                } else if (cell.kind == Kind::text && c.type == ColumnType::text) {
                    values.emplace_back(cell.text);
                } else if (cell.kind == Kind::text && cell.text.empty() &&
                           (c.type == ColumnType::decimal || c.type == ColumnType::date ||
                            c.type == ColumnType::datetime)) {
                    // Empty text stands for no number and no date, as an empty cell does: the table
                    // holds otherwise.
                    spelt_otherwise = spelt_otherwise || s.compared[i];
                    values.emplace_back();
                } else if (cell.kind == Kind::text && c.type == ColumnType::decimal) {
                    auto d = Decimal::parse(cell.text);
                    if (!d) throw damaged(c, std::string(cell.text));
                    values.emplace_back(*d);
                } else if (cell.kind == Kind::text && (c.type == ColumnType::date || c.type == ColumnType::datetime)) {
                    // As a date's conversion reads its text: a date-time's day is a date.
                    auto read_at = DateTime::parse(cell.text);
                    if (!read_at) throw damaged(c, std::string(cell.text));
                    if (c.type == ColumnType::date)
                        values.emplace_back(read_at->date());
                    else
                        values.emplace_back(*read_at);
                    spelt_otherwise =
                        spelt_otherwise || (s.compared[i] && stored_form(values.back()).as_text() != cell.text);
                } else if (cell.kind == Kind::integer && c.type == ColumnType::integer) {
                    values.emplace_back(cell.integer);
                } else {
                    Value v = row[k];
                    auto converted = convert(c.type, v);
                    if (!converted) throw damaged(c, v.display());
                    values.push_back(std::move(*converted));
                    if (s.compared[i]) {
                        spelt_otherwise = spelt_otherwise || !same_stored(c.type, v, values.back());
                        if (!kept) {
                            read.resize(map.size());
                            read_kept.assign(map.size(), 0);
                            kept = true;
                        }
                        read[i] = std::move(v);
                        read_kept[i] = 1;
                    }
                }
            }
            // Rare: kept so that an update finds the row by what the table really holds.
            if (spelt_otherwise) {
                r->original = std::make_unique<std::vector<Value>>(values);
                for (std::size_t i = 0; i < map.size(); ++i) {
                    if (!s.compared[i]) continue;
                    // A value read in its cell's kind is read again as it stands: nothing converted it.
                    (*r->original)[i] = kept && read_kept[i] ? std::move(read[i]) : row[map[i]];
                }
            }
            s.primary.push_back(std::move(r));
            return true;
        });
    } catch (const std::exception& e) {
        s.primary.clear();
        s.changed();
        s.notify({Change::Kind::reset});
        s.report(e.what());
        return -1;
    }
    s.retrieved_once = true;
    s.changed();
    s.auto_retrieve_children();
    if (!s.filter_text.empty()) filter();
    if (!s.sort_keys.empty()) sort();
    s.notify({Change::Kind::reset});
    return row_count();
}

// --- Filter ----------------------------------------------------------------------------------

void DataStore::set_filter(std::string_view expression) {
    std::string text = text::trim(expression);
    if (!text.empty()) state_->expression(text);  // refuses a bad one now
    state_->filter_text = text;
}

const std::string& DataStore::filter_text() const { return state_->filter_text; }

long DataStore::filter() {
    State& s = *state_;
    Rows all;
    all.reserve(s.primary.size() + s.filtered.size());
    std::vector<char> pass;
    if (s.filter_text.empty()) {
        pass.assign(s.primary.size() + s.filtered.size(), 1);
    } else {
        std::shared_ptr<const Expression> e = s.expression(s.filter_text);
        BufferSource shown = primary_source(s);
        BufferSource hidden(s, s.filtered, s.version ^ (1ULL << 62));
        for (long r = 1; r <= static_cast<long>(s.primary.size()); ++r)
            pass.push_back(static_cast<char>(e->test(shown, r)));
        for (long r = 1; r <= static_cast<long>(s.filtered.size()); ++r)
            pass.push_back(static_cast<char>(e->test(hidden, r)));
    }
    for (RowPtr& r : s.primary) all.push_back(std::move(r));
    for (RowPtr& r : s.filtered) all.push_back(std::move(r));
    s.primary.clear();
    s.filtered.clear();
    for (std::size_t i = 0; i < all.size(); ++i) (pass[i] ? s.primary : s.filtered).push_back(std::move(all[i]));
    s.changed();
    s.notify({Change::Kind::filtered});
    return row_count();
}

// --- Sort ------------------------------------------------------------------------------------

void DataStore::set_sort(std::string_view spec) {
    std::vector<SortKey> keys;
    // Keys are separated by commas outside parentheses and quotes; each may end in "a" or "d".
    for (const std::string& part : split_outside_quotes(spec, ',')) {
        std::string key = text::trim(part);
        if (key.empty()) continue;
        SortKey k;
        auto space = key.find_last_of(' ');
        std::string last = space == std::string::npos ? "" : text::lower(key.substr(space + 1));
        if (last == "a" || last == "asc" || last == "d" || last == "desc") {
            k.descending = last[0] == 'd';
            key = text::trim(key.substr(0, space));
        }
        state_->expression(key);
        k.expression = key;
        keys.push_back(std::move(k));
    }
    state_->sort_keys = std::move(keys);
    state_->sort_text = text::trim(spec);
}

void DataStore::sort() {
    State& s = *state_;
    if (s.sort_keys.empty()) return;
    std::size_t n = s.primary.size(), k = s.sort_keys.size();
    // Keys are read once per row; texts compare by their GBK bytes, so Chinese sorts by pinyin.
    std::vector<Value> keys(n * k);
    std::vector<std::string> gbk_keys(n * k);
    BufferSource source = primary_source(s);
    for (std::size_t j = 0; j < k; ++j) {
        std::shared_ptr<const Expression> e = s.expression(s.sort_keys[j].expression);
        for (std::size_t r = 0; r < n; ++r) {
            Value v = e->evaluate(source, static_cast<long>(r + 1));
            if (v.is_text()) gbk_keys[r * k + j] = gbk::encode(v.display());
            keys[r * k + j] = std::move(v);
        }
    }
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        for (std::size_t j = 0; j < k; ++j) {
            const Value& x = keys[a * k + j];
            const Value& y = keys[b * k + j];
            const bool texts = x.is_text() && y.is_text();
            int c = texts ? gbk_keys[a * k + j].compare(gbk_keys[b * k + j]) : compare_for_sort(x, y);
            // Texts of the same GBK bytes (one category in many rows) go by their own, read in place.
            if (c == 0 && texts) c = std::get<std::string>(x.variant()).compare(std::get<std::string>(y.variant()));
            if (c != 0) return s.sort_keys[j].descending ? c > 0 : c < 0;
        }
        return false;
    });
    Rows sorted;
    sorted.reserve(n);
    for (std::size_t i : order) sorted.push_back(std::move(s.primary[i]));
    s.primary = std::move(sorted);
    s.changed();
    s.notify({Change::Kind::sorted});
}

// --- Find and evaluate -----------------------------------------------------------------------

long DataStore::find(std::string_view expression, long start, long end) const {
    const State& s = *state_;
    std::shared_ptr<const Expression> e = s.expression(text::trim(expression));
    long n = row_count();
    if (n == 0) return 0;
    BufferSource source = primary_source(s);
    if (start <= end) {
        for (long r = std::max(1L, start); r <= std::min(n, end); ++r)
            if (e->test(source, r)) return r;
    } else {
        for (long r = std::min(n, start); r >= std::max(1L, end); --r)
            if (e->test(source, r)) return r;
    }
    return 0;
}

Value DataStore::evaluate(std::string_view expression, long row) const {
    const State& s = *state_;
    std::shared_ptr<const Expression> e = s.expression(text::trim(expression));
    BufferSource source = primary_source(s);
    return e->evaluate(source, row);
}

}  // namespace rt::dw
