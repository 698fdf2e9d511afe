/*
 * Supplies the pieces the edit forms are built from: laying out visible boxes, reading a box as a
 * value and filling a drop-down from a table.
 */
#include "host/edit/edit_form.h"

#include "common/globals.h"

namespace host {

rt::LayoutNode form_of(const std::vector<Field>& fields) {
    rt::LayoutNode form(rt::LayoutNode::Kind::form);
    for (const auto& field : fields) {
        // Visibility is read once, here; showing a box later doesn't add it to the form.
        if (!field.box->visible()) continue;
        form.labels.emplace_back(field.label);
        form.children.emplace_back(*field.box);
    }
    return form;
}

rt::Value value_of(const rt::SingleLineEdit& box) {
    const std::string text = box.text();
    return text.empty() ? rt::Value() : rt::Value(text);
}

void fill_from_list(rt::DropDownListBox& box, std::string_view table, std::string_view column) {
    box.reset();
    // The names become part of the SQL text, so they must be plain identifiers fixed in the code.
    const std::string name(column);
    for (const auto& row : SQLCA
                               .query("select " + name + " from " + std::string(table) + " where " + name +
                                      " is not null and " + name + " <> '' order by id")
                               .rows)
        if (auto text = row.front().as_text()) box.add_item(*text);
}

}  // namespace host
