// Drop-down children, code tables and fixed lists: what a cell shows for its value, and which
// value typed or picked text stands for.
#include <stdexcept>

#include "runtime/datawindow/datastore_state.h"
#include "runtime/datawindow/format.h"
#include "runtime/datawindow/library.h"
#include "runtime/values/text.h"

namespace rt::dw {

DataStore& DataStore::get_child(const Col& column) {
    State& s = *state_;
    int index = s.index_of(column, false);
    const Column& c = s.definition.columns[static_cast<std::size_t>(index)];
    if (c.edit.kind != EditKind::dddw)
        throw std::invalid_argument(s.definition.name + " 的列 " + c.name + " 没有下拉数据窗口");
    auto& child = s.children[index];
    if (!child) {
        child = std::make_unique<DataStore>(c.edit.dddw_name);
        if (s.transaction) child->set_trans_object(*s.transaction);
    }
    return *child;
}

// A read of the rows fills the lists that nobody has filled yet, as a grid's lists are filled.
void DataStore::State::auto_retrieve_children() {
    for (std::size_t i = 0; i < definition.columns.size(); ++i) {
        const Column& c = definition.columns[i];
        if (c.edit.kind != EditKind::dddw || !library::find(c.edit.dddw_name)) continue;
        DataStore& child = self->get_child(Col(static_cast<int>(i) + 1));
        if (!child.state_->retrieved_once && child.row_count() == 0 && child.trans_object() &&
            child.definition().arguments.empty())
            child.retrieve();
    }
}

Value DataStore::lookup_display(const Col& column, const Value& value) const {
    const State& s = *state_;
    if (value.is_null()) return value;
    int index = s.index_of(column, false);
    const Column& c = s.definition.columns[static_cast<std::size_t>(index)];
    if (c.edit.kind == EditKind::dddw) {
        auto child = s.children.find(index);
        if (child == s.children.end()) return value;
        const State& cs = *child->second->state_;
        // A list that shows the very text it stores shows a text as it is: a text column holds
        // nothing else that reads as the same text, so no map of the list is needed for it.
        if (c.edit.dddw_data == c.edit.dddw_display && value.is_text() &&
            !std::get<std::string>(value.variant()).empty()) {
            int data = cs.definition.column_index(c.edit.dddw_data);
            if (data >= 0 && cs.definition.columns[static_cast<std::size_t>(data)].type == ColumnType::text)
                return value;
        }
        State::Lookup& lookup = s.lookups[index];
        if (lookup.child_version != cs.version) {
            // One pass over the list, so that showing a long grid costs no search per cell.
            lookup.display.clear();
            int data = cs.definition.column_index(c.edit.dddw_data);
            int display = cs.definition.column_index(c.edit.dddw_display);
            if (data >= 0 && display >= 0) {
                lookup.display.reserve(cs.filtered.size() + cs.primary.size());
                for (const Rows* rows : {&cs.filtered, &cs.primary})
                    for (const RowPtr& r : *rows)
                        lookup.display.insert_or_assign(value_key(r->values[static_cast<std::size_t>(data)]),
                                                        r->values[static_cast<std::size_t>(display)]);
            }
            lookup.child_version = cs.version;
        }
        auto it = lookup.display.find(value_key(value));
        return it == lookup.display.end() ? value : it->second;
    }
    for (const CodeValue& v : c.edit.values)
        if (value_key(v.data) == value_key(value)) return Value(v.display);
    return value;
}

Accepted DataStore::accept_text(long row, const Col& column, std::string_view typed) const {
    const State& s = *state_;
    s.row(row, Buffer::primary);
    int index = s.index_of(column, false);
    const Column& c = s.definition.columns[static_cast<std::size_t>(index)];
    const EditStyle& e = c.edit;
    if (e.kind == EditKind::dddw) {
        auto child = s.children.find(index);
        // An open list that stores the text it shows takes a text typed as itself, in the list or
        // not, so it need not be looked for; only one too long for the column is taken from the list.
        if (child != s.children.end() && !e.closed_list && c.type == ColumnType::text && !typed.empty() &&
            e.dddw_data == e.dddw_display) {
            const Definition& list = child->second->definition();
            const int data = list.column_index(e.dddw_data);
            if (data >= 0 && list.columns[static_cast<std::size_t>(data)].type == ColumnType::text) {
                Accepted as_typed = read_typed(c.type, typed, e.limit);
                if (as_typed.ok) return as_typed;
            }
        }
        if (child != s.children.end()) {
            const DataStore& list = *child->second;
            int data = list.definition().column_index(e.dddw_data);
            int display = list.definition().column_index(e.dddw_display);
            if (data >= 0 && display >= 0) {
                // One pass over the list when it changes, so that a typed name in a catalogue of
                // thousands is found without a search; the first shown row with the text is the one.
                const State& ls = *list.state_;
                State::Lookup& lookup = s.lookups[index];
                if (lookup.typed_list != &ls || lookup.typed_version != ls.version) {
                    lookup.row_of_text.clear();
                    lookup.row_of_text.reserve(ls.primary.size());
                    // Each shown row's text read where the list keeps it, without a copy of its value.
                    for (long r = 1; r <= static_cast<long>(ls.primary.size()); ++r)
                        lookup.row_of_text.emplace(ls.item(ls.primary, r, display, ls.version).display(), r);
                    lookup.typed_list = &ls;
                    lookup.typed_version = ls.version;
                }
                auto first = lookup.row_of_text.find(std::string(typed));
                if (first != lookup.row_of_text.end())
                    for (long r = first->second; r <= list.row_count(); ++r)
                        if (r == first->second || list.get_item(r, Col(display + 1)).display() == typed) {
                            auto v = convert(c.type, list.get_item(r, Col(data + 1)));
                            if (v) return {true, *v, {}};
                        }
            }
        }
    } else {
        for (const CodeValue& v : e.values)
            if (v.display == typed || (e.kind == EditKind::checkbox && value_key(v.data) == typed)) {
                auto converted = convert(c.type, v.data);
                if (converted) return {true, *converted, {}};
            }
        if (e.kind == EditKind::checkbox) {
            for (const Value* v : {&e.on, &e.off})
                if (value_key(*v) == typed) return {true, *convert(c.type, *v), {}};
        }
    }
    if (e.closed_list && (e.kind != EditKind::edit || e.code_table))
        return {false, {}, "“" + std::string(typed) + "”不在列表中!"};
    return read_typed(c.type, typed, e.limit);
}

std::string DataStore::display_text(long row, const Col& column) const {
    const State& s = *state_;
    int index = s.index_of(column, true);
    // A total in the summary band belongs to no row: row 0 reads it.
    Value v = row == 0 && index >= s.names.columns
                  ? s.computes[static_cast<std::size_t>(index - s.names.columns)]->evaluate(primary_source(s), 0)
                  : get_item(row, column);
    if (index < s.names.columns) {
        const Column& c = s.definition.columns[static_cast<std::size_t>(index)];
        if (c.edit.kind == EditKind::password) return std::string(text::length(v.display()), '*');
        if (c.edit.kind == EditKind::dddw || !c.edit.values.empty()) {
            Value shown = lookup_display(column, v);
            if (!(shown == v)) return shown.display();
        }
    }
    return format_value(v, s.display_format(index));
}

namespace {

std::pair<std::string, unsigned long long> report_key(const DataStore::State& s, std::string_view object, long row) {
    std::string name = text::lower(text::trim(object));
    unsigned long long serial = 0;
    if (s.definition.nested && row > 0) serial = s.row(row, Buffer::primary).serial;
    return {name, serial};
}

}  // namespace

DataStore& DataStore::get_report(std::string_view object, long row) {
    State& s = *state_;
    const Object* o = s.definition.object(text::lower(text::trim(object)));
    if (!o || o->type != ObjectType::report) throw std::invalid_argument("没有名为 " + std::string(object) + " 的报表");
    auto& slot = s.reports[report_key(s, object, row)];
    if (!slot) slot = std::make_unique<DataStore>(o->get("dataobject"));
    return *slot;
}

const DataStore* DataStore::find_report(std::string_view object, long row) const {
    const State& s = *state_;
    if (row > static_cast<long>(s.primary.size())) return nullptr;
    auto found = s.reports.find(report_key(s, object, row));
    return found == s.reports.end() ? nullptr : found->second.get();
}

}  // namespace rt::dw
