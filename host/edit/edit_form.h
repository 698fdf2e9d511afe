// What the two edit forms share: a labelled field per column, filled from and read into a layout
// of `gstr_parm`, laid out as a form of the fields that the operator may see.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/value.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/layout.h"

namespace host {

struct Field {
    std::string_view label;
    rt::SingleLineEdit* box;  // an edit or a drop-down box
};

// A form of the shown fields only, so that a hidden one takes its label with it.
rt::LayoutNode form_of(const std::vector<Field>& fields);

// A box's text as a value: an empty box is null.
rt::Value value_of(const rt::SingleLineEdit& box);
// Fills a drop-down box with the names of a list table, in their order.
void fill_from_list(rt::DropDownListBox& box, std::string_view table, std::string_view column);

}  // namespace host
