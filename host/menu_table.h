// The frame's menu table: caption, class, parameter and right of every window that no other window
// opens. Each window of the libraries is one line here; the frame's menu bar and navigation pane
// are both built from it.
#pragma once

#include <string>
#include <vector>

#include "common/rights.h"
#include "runtime/windows/frame.h"

namespace host {

// Everyone may open it.
rt::MenuEntry entry(std::string caption, std::string class_name, std::string parameter = {});
// A new document of a kind: the kind's right, refused with that right's text.
rt::MenuEntry entry(std::string caption, std::string class_name, std::string s_rights::*right, std::string refusal);
// The operator windows, initialisation and upgrade: the administrator's alone.
rt::MenuEntry administrator_entry(std::string caption, std::string class_name, std::string parameter = {});

// Whether the logged-in operator is the administrator ("0000", "系统管理员").
bool administrator_logged_in();

// The whole table, in menu order.
std::vector<rt::MenuEntry> menu_table();

}  // namespace host
