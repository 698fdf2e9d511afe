// What the cash and opening windows share: the question on closing with unsaved entries, the
// partner list of the form's `khmc`, and the partner look-up that Enter starts there.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/values/value.h"

namespace rt {
class DataWindow;
class StaticText;
}  // namespace rt

namespace cashbook {

// The closing question. The cell being typed counts; the window stays open unless nothing was
// pending, the operator declined, or `save` stored the entries.
long ask_to_save(rt::DataWindow& form, const std::function<bool()>& save);

// Fills the partner drop-down of the form's `khmc`, with the partner kind where the list takes one.
void list_partners(rt::DataWindow& form, const std::vector<rt::Value>& arguments = {});

// Enter in a partner cell: when any partner's name contains the text, the host's partner
// look-up opens for the window, with the pattern in `gstr_parm.parm1`. Answers whether it opened.
bool look_up_partner(rt::DataWindow& form, const std::string& window);

}  // namespace cashbook
