// Describe and modify: the properties of the grid, its bands and its objects by name. Names are
// case-insensitive and trimmed. An answer is "!" for no such object or property, "?" for one that
// is unset, the plain value, or "value<TAB>expression" when the value varies by row.
#include <map>
#include <set>

#include "runtime/datawindow/band_plan.h"
#include "runtime/datawindow/datastore_state.h"
#include "runtime/values/text.h"

namespace rt::dw {

namespace {

// Answers property queries and applies property assignments, both given as text, against the
// grid's state. A request is cut into items. The describing side sends each item to an expression
// evaluation, to the grid and its bands, or to one object, and joins the answers with line breaks
// in request order. The modifying side applies assignments one at a time and stops at the first
// that fails, leaving the earlier ones in place. Both sides share one table per object kind, which
// decides what properties that kind has and what an unset one answers. After a change the state is
// marked changed and listeners are told.
const std::string unknown = "!";
const std::string unset = "?";

const char* type_name(ObjectType t) {
    switch (t) {
        case ObjectType::text:
            return "text";
        case ObjectType::column:
            return "column";
        case ObjectType::compute:
            return "compute";
        case ObjectType::line:
            return "line";
        case ObjectType::rectangle:
            return "rectangle";
        case ObjectType::report:
            return "report";
    }
    return "text";
}

// The properties each kind of object has, with what an unset one answers ("" for "?").
using Defaults = std::map<std::string, std::string, std::less<>>;

// Picks the property table for a kind of object. The tables do two jobs: a name missing from one
// does not exist for that kind, so describe answers "!" and modify refuses it, while a name
// present with "" exists but reads as "?" until it is set. A new property must be added here
// before either side will accept it. The tables are function statics, built once on the first
// call, so the returned reference stays valid.
const Defaults& defaults_for(ObjectType t) {
    static const Defaults common{{"band", ""}, {"type", ""}, {"visible", "1"}, {"tag", ""}, {"name", ""}};
    auto with = [](Defaults more) {
        Defaults all = common;
        // merge moves over just the keys not yet in the target, so where both maps hold a name the
        // common entry wins. A kind therefore cannot give its own default for "visible" or "tag"
        // through this helper.
        all.merge(more);
        return all;
    };
    static const Defaults shown = {{"x", "0"},
                                   {"y", "0"},
                                   {"width", "0"},
                                   {"height", "0"},
                                   {"format", "[general]"},
                                   {"color", "0"},
                                   {"background.color", "536870912"},
                                   {"background.mode", "1"},
                                   {"font.face", "宋体"},
                                   {"font.height", "-9"},
                                   {"font.weight", "400"},
                                   {"font.italic", "0"},
                                   {"font.underline", "0"},
                                   {"alignment", "0"},
                                   {"border", "0"},
                                   {"coltype", ""},
                                   {"edit.style", ""},
                                   {"edit.codetable", ""},
                                   {"protect", "0"},
                                   {"tabsequence", ""},
                                   {"row_in_detail", "1"}};
    static const Defaults text_object = [&] {
        Defaults d = with(shown);
        d["text"] = "";
        return d;
    }();
    static const Defaults column_object = [&] {
        Defaults d = with(shown);
        d.merge(Defaults{{"id", ""},
                         {"dbname", ""},
                         {"initial", ""},
                         {"dddw.name", ""},
                         {"dddw.displaycolumn", ""},
                         {"dddw.datacolumn", ""},
                         {"limit", "0"}});
        return d;
    }();
    static const Defaults compute_object = [&] {
        Defaults d = with(shown);
        d["expression"] = "";
        return d;
    }();
    // A line is placed by its two end points and has no x, y, width or height, so asking a line
    // for "x" answers "!" and not "0".
    static const Defaults line_object = with({{"x1", "0"},
                                              {"y1", "0"},
                                              {"x2", "0"},
                                              {"y2", "0"},
                                              {"pen.color", "0"},
                                              {"pen.style", "0"},
                                              {"pen.width", "1"}});
    static const Defaults rectangle_object = with({{"x", "0"},
                                                   {"y", "0"},
                                                   {"width", "0"},
                                                   {"height", "0"},
                                                   {"pen.color", "0"},
                                                   {"pen.style", "0"},
                                                   {"pen.width", "1"},
                                                   {"brush.color", "16777215"},
                                                   {"background.color", "536870912"}});
    static const Defaults report_object =
        with({{"dataobject", ""}, {"x", "0"}, {"y", "0"}, {"width", "0"}, {"height", "0"}});
    switch (t) {
        case ObjectType::text:
            return text_object;
        case ObjectType::column:
            return column_object;
        case ObjectType::compute:
            return compute_object;
        case ObjectType::line:
            return line_object;
        case ObjectType::rectangle:
            return rectangle_object;
        case ObjectType::report:
            return report_object;
    }
    // Reached only when t holds none of the listed enumerators; such a value is treated as text,
    // as type_name does.
    return text_object;
}

// Properties that describe derives and modify may not set.
const std::set<std::string, std::less<>> derived{"band",
                                                 "type",
                                                 "name",
                                                 "coltype",
                                                 "edit.style",
                                                 "edit.codetable",
                                                 "id",
                                                 "dbname",
                                                 "dddw.name",
                                                 "dddw.displaycolumn",
                                                 "dddw.datacolumn",
                                                 "limit"};

std::string with_expression(const Property& p) {
    return p.expression.empty() ? p.value : p.value + "\t" + p.expression;
}

// Counts the digit places straight after the first point and stops at any other character:
// "#,##0.00" gives 2, "0.0#%" gives 2, and a format without a point gives 0.
int places_of(const std::string& format) {
    auto point = format.find('.');
    if (point == std::string::npos) return 0;
    int n = 0;
    for (std::size_t i = point + 1; i < format.size() && (format[i] == '0' || format[i] == '#'); ++i) ++n;
    return n;
}

// Builds the type name that "coltype" answers. A text column of length 20 is "char(20)", and one
// with no positive length is "char(255)". The compute flag matters for decimals alone, where a
// computed value has no declared number of places and is a plain "number".
std::string coltype(ColumnType type, bool compute, int length, const std::string& format) {
    switch (type) {
        case ColumnType::text:
            return "char(" + std::to_string(length > 0 ? length : 255) + ")";
        case ColumnType::decimal:
            // An empty format means 4 places, but a format that is present and has no point means
            // 0, so the two cases must stay apart.
            return compute ? "number" : "decimal(" + std::to_string(format.empty() ? 4 : places_of(format)) + ")";
        case ColumnType::integer:
            return "long";
        case ColumnType::date:
            return "date";
        case ColumnType::datetime:
            return "datetime";
        case ColumnType::time:
            return "time";
    }
    return "number";
}

const char* edit_style(EditKind kind) {
    switch (kind) {
        case EditKind::dropdown_list:
            return "ddlb";
        case EditKind::dddw:
            return "dddw";
        case EditKind::checkbox:
            return "checkbox";
        default:
            return "edit";
    }
}

// A request's items: blanks separate them, except inside quotes and parentheses.
std::vector<std::string> items(std::string_view request) { return split_outside_quotes(request, ' '); }

// A modify value: quoted (with ~ escapes) or bare; "value~texpression" carries an expression.
Property parse_value(std::string_view raw) {
    std::string v;
    if (raw.size() >= 2 && (raw.front() == '\'' || raw.front() == '"') && raw.back() == raw.front()) {
        for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
            // The bound keeps the escaped character inside the closing quote: a ~ directly before
            // that quote is kept as a plain character. An escape other than t, n or r yields the
            // character itself, so ~' puts a quote into the value and ~~ a single tilde.
            if (raw[i] == '~' && i + 2 < raw.size()) {
                char e = raw[++i];
                v += e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e;
            } else {
                v += raw[i];
            }
        }
    } else {
        v = std::string(raw);
    }
    // The first tab divides value from expression; later tabs stay in the expression. A real tab
    // in a bare value divides it just as an escaped one does.
    auto tab = v.find('\t');
    if (tab == std::string::npos) return {v, ""};
    std::string value = v.substr(0, tab), expression = v.substr(tab + 1);
    // The value half may have its own double quotes inside the outer ones, as in '"1"~tif(a,1,0)',
    // and these go too. Without an expression the function has already returned, so inner quotes
    // are then kept.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return {value, expression};
}

}  // namespace

namespace {

// Answers for the grid itself; the property arrives in lower case with the "datawindow." prefix
// removed. Settings such as the update table, filter, sort and title answer "?" when empty, while
// the query, colour and name are returned as they are, even if empty.
std::string describe_grid(const DataStore::State& s, const std::string& property) {
    const Definition& d = s.definition;
    if (property == "processing") return d.processing();
    if (property == "units") return d.units;
    if (property == "bands") {
        std::string out;
        for (const Band& b : d.bands) out += (out.empty() ? "" : "\t") + b.name;
        return out;
    }
    if (property == "objects") {
        std::string out;
        for (const Object& o : d.objects) out += (out.empty() ? "" : "\t") + text::lower(o.name);
        return out;
    }
    if (property == "sparse") {
        // "" when there are none: "?" would read as a list of one.
        std::string out;
        for (const std::string& c : d.sparse) out += (out.empty() ? "" : "\t") + text::lower(c);
        return out;
    }
    if (property == "rows_per_detail") return std::to_string(std::max(1, d.rows_per_detail));
    if (property == "nested") return d.nested ? "yes" : "no";
    if (property == "zoom") return "100";
    if (property == "color") return d.color;
    if (property == "print.paper.size") return d.print.paper_size;
    if (property == "print.orientation") return std::to_string(d.print.orientation);
    if (property == "print.margin.left") return std::to_string(d.print.margin_left);
    if (property == "print.margin.right") return std::to_string(d.print.margin_right);
    if (property == "print.margin.top") return std::to_string(d.print.margin_top);
    if (property == "print.margin.bottom") return std::to_string(d.print.margin_bottom);
    if (property == "table.select") return d.query;
    if (property == "table.updatetable") return d.update_table.empty() ? unset : d.update_table;
    if (property == "table.filter") return s.filter_text.empty() ? unset : s.filter_text;
    if (property == "table.sort") return s.sort_text.empty() ? unset : s.sort_text;
    if (property == "title") return d.title.empty() ? unset : d.title;
    if (property == "name") return d.name;
    // A band: "header.1.height", "header[2].color".
    auto dot = property.rfind('.');
    // The last point is the divider because band names may contain points: "header.1.height" is
    // band "header.1" and property "height". Named properties with points, such as
    // "print.margin.left", must be tested above this, or they would be looked up as bands.
    if (dot != std::string::npos) {
        std::string what = property.substr(dot + 1);
        const Band* b = d.band(property.substr(0, dot));
        if (!b || (what != "height" && what != "color")) return unknown;
        // A band's height is a plain number, but its colour may carry an expression and so can
        // answer in the two-part form.
        return what == "height" ? std::to_string(b->height) : with_expression(b->color);
    }
    return unknown;
}

// Answers for one object. The kind's table is asked first, then derived properties, then what is
// stored on the object, and last the table's default. So a property the kind lacks is "!" even if
// the object happens to hold a value for it.
std::string describe_object(const DataStore::State& s, const Object& o, const std::string& property) {
    const Defaults& defaults = defaults_for(o.type);
    auto known = defaults.find(property);
    if (known == defaults.end()) return unknown;
    const Definition& d = s.definition;
    // Null for anything but a column object, so the column-only answers below are guarded by this
    // pointer. A compute or text object falls through them to "?".
    const Column* column = o.type == ObjectType::column ? d.column(o.name) : nullptr;
    if (property == "band") return o.band;
    if (property == "type") return type_name(o.type);
    if (property == "name") return text::lower(o.name);
    if (property == "visible") {
        const Property* p = o.find("visible");
        std::string plain = shown(d, o) ? "1" : "0";  // exactly "1" or "0"
        // The plain part comes from shown() and not from the stored value, while the expression is
        // passed on from the property as stored.
        return p && !p->expression.empty() ? plain + "\t" + p->expression : plain;
    }
    if (property == "coltype") {
        // A format set on the object takes precedence over the column's own, so modifying "format"
        // can change the decimal places reported here.
        if (column) return coltype(column->type, false, column->length, o.get("format", column->format));
        if (o.type == ObjectType::compute) {
            // Types are held in one list, table columns first and computes after them in the order
            // of compute_objects. With 5 columns, the compute at position 2 has its type at index
            // 7. The two lists must keep the same order.
            for (std::size_t i = 0; i < s.compute_objects.size(); ++i)
                if (s.compute_objects[i] == text::lower(o.name))
                    return coltype(s.names.types[static_cast<std::size_t>(s.names.columns) + i], true, 0, "");
        }
        return unset;
    }
    if (column) {
        if (property == "edit.style") return edit_style(column->edit.kind);
        if (property == "edit.codetable") return column->edit.code_table ? "yes" : "no";
        // Column ids count from 1, while column_index counts from 0.
        if (property == "id") return std::to_string(d.column_index(column->name) + 1);
        if (property == "dbname") return column->db_name.empty() ? column->name : column->db_name;
        if (property == "initial") return column->initial.is_null() ? unset : column->initial.display();
        if (property == "limit") return std::to_string(column->edit.limit);
        // For a column with another edit style these three names drop through to the lookups below
        // and normally answer "?", since modify may not set them.
        if (column->edit.kind == EditKind::dddw) {
            if (property == "dddw.name") return column->edit.dddw_name;
            if (property == "dddw.displaycolumn") return column->edit.dddw_display;
            if (property == "dddw.datacolumn") return column->edit.dddw_data;
        }
    }
    // A stored property wins over the default, even when its value is empty. An object whose
    // "color" was never set answers "0" from the table, while an unset "tag" has "" there and
    // answers "?".
    if (const Property* p = o.find(property)) return with_expression(*p);
    if (property == "edit.style" || property == "edit.codetable") return unset;
    return known->second.empty() ? unset : known->second;
}

}  // namespace

// Gives one answer per item, joined by line breaks, so callers can match answers to items by
// position. An item that cannot be resolved still takes its place as "!", and the items after it
// are still answered.
std::string DataStore::describe(std::string_view request) const {
    const State& s = *state_;
    std::string out;
    bool first = true;
    for (const std::string& item : items(request)) {
        std::string answer = unknown;  // unless something below knows better
        std::string lowered = text::lower(item);
        if (text::starts_with(lowered, "evaluate(")) {
            // evaluate('expression', row)
            std::string inner = item.substr(9, item.size() - 10);
            // The last comma sets off the row, so commas within the expression do no harm when a
            // row is given. With no comma at all the whole text is the expression and the row is
            // 0.
            auto comma = inner.rfind(',');
            try {
                Property e = parse_value(text::trim(inner.substr(0, comma)));
                long row = comma == std::string::npos ? 0 : std::stol(inner.substr(comma + 1));
                // Anything thrown by the row conversion or the evaluation is caught below, so a
                // bad expression spoils its own answer and not the whole request.
                answer = evaluate(e.value, row).display();
            } catch (const std::exception&) {
                answer = unknown;
            }
        } else if (auto dot = lowered.find('.'); dot != std::string::npos) {
            const std::string owner = lowered.substr(0, dot), property = lowered.substr(dot + 1);
            if (owner == "datawindow")
                answer = describe_grid(s, property);
            else if (const Object* o = s.definition.object(owner))
                answer = describe_object(s, *o, property);
        }
        // Relies on the flag and not on out being empty, because an answer can itself be "" and
        // must still be followed by a line break.
        out += (first ? "" : "\n") + answer;
        first = false;
    }
    // A request with no items answers "!", but one whose single answer is "", such as an empty
    // sparse list, must return that "".
    return out.empty() && items(request).empty() ? unknown : out;
}

namespace {

// Sets a property of the grid or of a band and returns "" on success or the reason for refusal.
// The one-line branches use the comma operator: they assign first, then return the empty string.
// An expression in the value is kept for a band's colour alone; the other properties take just the
// plain value.
std::string modify_grid(DataStore::State& s, const std::string& property, const Property& value) {
    Definition& d = s.definition;
    // The field is written only after the conversion succeeds, so text that is not a number, or is
    // out of range for int, leaves the old value in place and returns an error.
    auto number = [&](int& field) {
        try {
            field = std::stoi(value.value);
            return std::string();
        } catch (const std::exception&) {
            return "不是数字: " + value.value;
        }
    };
    if (property == "color") return d.color = value.value, "";
    if (property == "rows_per_detail") {
        std::string error = number(d.rows_per_detail);
        // Values below 1 are raised to 1, so "0" is accepted and stored as 1.
        d.rows_per_detail = std::max(1, d.rows_per_detail);
        return error;
    }
    if (property == "table.select") return d.query = value.value, "";
    if (property == "print.paper.size") return d.print.paper_size = value.value, "";
    if (property == "print.orientation") return number(d.print.orientation);
    if (property == "print.margin.left") return number(d.print.margin_left);
    if (property == "print.margin.right") return number(d.print.margin_right);
    if (property == "print.margin.top") return number(d.print.margin_top);
    if (property == "print.margin.bottom") return number(d.print.margin_bottom);
    if (property == "title") return d.title = value.value, "";
    // Accepted without storing anything; describe answers "100" whatever was given here.
    if (property == "zoom") return "";
    auto dot = property.rfind('.');
    if (dot != std::string::npos) {
        Band* b = d.band(property.substr(0, dot));
        std::string what = property.substr(dot + 1);
        if (b && what == "height") return number(b->height);
        if (b && what == "color") return b->color = value, "";
    }
    return "不能修改 datawindow." + property;
}

// One assignment "name.property=value": "" when it took, else why not.
std::string modify_one(DataStore::State& s, const std::string& item) {
    auto eq = item.find('=');
    auto dot = item.find('.');
    // The first point must come before the first "=", as both are needed to cut out name and
    // property. Later ones belong to the value, so "a.color='0~tif(b=1.5,255,0)'" is read
    // correctly, while "a=1.5" is refused. Blanks around "=" split the item earlier, in items, so
    // "a.color = 5" fails here at its first piece, "a.color".
    if (eq == std::string::npos || dot == std::string::npos || dot > eq) return "修改语句有误: " + item;
    std::string name = text::lower(text::trim(item.substr(0, dot)));
    std::string property = text::lower(text::trim(item.substr(dot + 1, eq - dot - 1)));
    Property value = parse_value(text::trim(item.substr(eq + 1)));
    std::string error;
    if (name == "datawindow") {
        error = modify_grid(s, property, value);
    } else if (Object* o = s.definition.object(name)) {
        const Defaults& defaults = defaults_for(o->type);
        if (!defaults.count(property) || derived.count(property))
            return "对象 " + name + " 没有可修改的属性 " + property;
        // The expression is tried before the object is touched, so one that is rejected leaves the
        // property as it was and its message becomes the error.
        if (!value.expression.empty()) {
            try {
                s.expression(value.expression);
            } catch (const std::exception& e) {
                return e.what();
            }
        }
        // Taken as a copy before the set below overwrites the stored property, since the old value
        // and expression are needed if rebinding throws.
        Property before = o->find(property) ? *o->find(property) : Property{};
        bool had = o->find(property) != nullptr;
        o->set(property, value.value, value.expression);
        // A compute's expression is the one object property that needs the state bound again at
        // once.
        if (property == "expression" && o->type == ObjectType::compute) {
            try {
                s.rebind();
            } catch (const std::exception& e) {
                if (had) o->set(property, before.value, before.expression);
                // Binds once more after the old expression is back, because the failed attempt was
                // made with the new one.
                s.rebind();
                return e.what();
            }
        }
    } else {
        return "没有对象 " + name;
    }
    return error;
}

}  // namespace

// Applies the items in order and returns "" or the first error. There is no rollback: if the third
// of five items fails, the first two stay applied and the last two are not tried.
std::string DataStore::modify(std::string_view request) {
    State& s = *state_;
    std::string error;
    bool applied = false;
    for (const std::string& item : items(request)) {
        error = modify_one(s, item);
        if (!error.empty()) break;
        applied = true;
    }
    s.display_formats.clear();  // a format may have changed
    // Tested apart from the error, since a request that ends in an error may already have changed
    // something. The state is marked changed before listeners are told, and a request of several
    // items causes a single notification.
    if (applied) {
        s.changed();
        s.notify({Change::Kind::properties});
    }
    return error;
}

}  // namespace rt::dw
