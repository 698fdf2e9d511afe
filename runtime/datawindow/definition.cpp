/*
 * Looks up the columns, objects and bands of a grid definition by name and reads settings off its
 * objects. Property keys are folded to lower case both when stored and when read, so the two sides
 * must keep folding alike. The const lookups do the searching and the non-const ones wrap them.
 * The pointers they give point into the definition's own containers and last only until those are
 * changed.
 */
#include "runtime/datawindow/definition.h"

#include <charconv>

#include "runtime/values/text.h"

namespace rt::dw {

const Property* Object::find(std::string_view property) const {
    auto it = properties.find(text::lower(property));
    return it == properties.end() ? nullptr : &it->second;
}

std::string Object::get(std::string_view property, std::string_view fallback) const {
    const Property* p = find(property);
    return p ? p->value : std::string(fallback);
}

// Takes the leading whole number of the text, so "12" and "12.5" both give 12. An empty value, one
// that starts with a blank or a letter, or one too large for an int gives `fallback`.
int Object::number(std::string_view property, int fallback) const {
    const Property* p = find(property);
    if (!p) return fallback;
    int value = fallback;
    const std::string& s = p->value;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() ? value : fallback;
}

// Replaces the whole entry: a call without an expression also drops the expression set earlier.
void Object::set(std::string_view property, std::string value, std::string expression) {
    properties[text::lower(property)] = Property{std::move(value), std::move(expression)};
}

const Column* Definition::column(std::string_view name) const {
    int i = column_index(name);
    return i < 0 ? nullptr : &columns[static_cast<std::size_t>(i)];
}

int Definition::column_index(std::string_view name) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (text::iequals(columns[i].name, name)) return static_cast<int>(i);
    return -1;
}

const Object* Definition::object(std::string_view name) const {
    for (const Object& o : objects)
        if (text::iequals(o.name, name)) return &o;
    return nullptr;
}

const Object* Definition::total_under(std::string_view column) const {
    const Object* total = nullptr;
    for (const Object& o : objects)
        if (o.band == "summary" && o.get("sys.under") == column) total = &o;
    return total;
}

Object* Definition::object(std::string_view name) {
    return const_cast<Object*>(static_cast<const Definition*>(this)->object(name));
}

const Band* Definition::band(std::string_view name) const {
    // A crosstab names its header levels "header[1]", "header[2]": either spelling finds them.
    std::string wanted = band_name(name);
    for (const Band& b : bands)
        if (b.name == wanted || band_name(b.name) == wanted) return &b;
    return nullptr;
}

Band* Definition::band(std::string_view name) {
    return const_cast<Band*>(static_cast<const Definition*>(this)->band(name));
}

std::string Definition::processing() const {
    switch (style) {
        case Style::grid:
            return "1";
        case Style::crosstab:
            return "4";
        default:
            return "0";
    }
}

int Definition::row_in_detail(std::string_view column) const {
    const Object* o = object(column);
    return o ? std::max(1, o->number("row_in_detail", 1)) : 1;
}

std::string band_name(std::string_view name) {
    std::string s = text::lower(text::trim(name));
    auto open = s.find('[');
    // For "header[2]" `open` is 6 and the size 9, so the parts are "header" and the 9 - 6 - 2 = 1
    // character "2", joined as "header.2".
    if (open != std::string::npos && s.back() == ']')
        s = s.substr(0, open) + "." + s.substr(open + 1, s.size() - open - 2);
    return s;
}

}  // namespace rt::dw
