// The host's small windows and functions that the libraries name: the wait window `w_wait`, the
// date control `uo_date` with `f_getdate` and `f_setdate`, and `f_window_init`.
#pragma once

#include <string>

#include "runtime/objects/registry.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/window.h"

namespace host {

// Shows its open parameter while long work runs. It floats, takes no focus, blocks nothing and
// never stands in front of a question.
class w_wait : public rt::Window {
  public:
    w_wait();
    rt::StaticText st_1{*this, "st_1"};
};

// The document date: starts at today.
class uo_date : public rt::DateControl {
  public:
    using rt::DateControl::DateControl;
};

// The date the control shows, as yyyy-mm-dd.
std::string f_getdate(rt::DateControl& date);
// Sets the control from a date or a date-time text; other text leaves it as it is.
void f_setdate(rt::DateControl& date, const std::string& text);
// The first step of a window's open: a window with no title takes its menu caption. It leaves
// the open parameter alone.
void f_window_init(rt::Window& window);

// Offers the host's windows and functions by name.
void offer_host_services(rt::Registry& registry);
// Offers `guo_tooltip` as an object and its calls as functions ("guo_tooltip.of_add_tip", ...).
void offer_tooltip(rt::Registry& registry);

}  // namespace host
