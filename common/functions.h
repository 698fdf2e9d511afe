// The functions one library offers another, each typed once here and found by name at its first
// call. A library offers its own with `offer`, so the signature it registers is the one callers use.
#pragma once

#include <functional>
#include <string>

#include "runtime/objects/registry.h"
#include "runtime/values/decimal.h"

namespace rt {
class Window;
class DataWindow;
class DateControl;
}  // namespace rt

namespace fn {

// The next document number, "yyyymmdd-nnnn", drawn and committed on its own; "full" once the day
// has issued 9999 (after telling the operator). The two share one counter.
inline const rt::Function<std::string()> f_fph{"f_fph"};
inline const rt::Function<std::string()> f_fph_rq{"f_fph_rq"};

// Unit cost of a goods item's stock on hand, from its newest batches; null where a price it needs is unknown.
inline const rt::Function<rt::Num(const std::string& spmc)> f_cbj_info{"f_cbj_info"};
// Moving weighted average unit cost after an incoming quantity at a price.
inline const rt::Function<rt::Num(const std::string& spmc, const rt::Num& quantity, const rt::Num& price)> f_cbj_ydjqpj{
    "f_cbj_ydjqpj"};

// The line checks a save runs before it stores anything: "yes" or "no" (after its message).
// The window and its `dw_1`; a window without a rule set, or none, is answered "yes".
inline const rt::Function<std::string(rt::Window* window, rt::DataWindow* dw)> f_save_text{"f_save_text"};

// An amount's text in Chinese capital figures, "" when it is too large (after a message).
inline const rt::Function<std::string(const std::string& amount)> f_numberchange{"f_numberchange"};

// The host's first step in opening most windows.
inline const rt::Function<void(rt::Window& window)> f_window_init{"f_window_init"};
// The date of a `uo_date` control as text, and setting it from a date or a date-time text.
inline const rt::Function<std::string(rt::DateControl& date)> f_getdate{"f_getdate"};
inline const rt::Function<void(rt::DateControl& date, const std::string& text)> f_setdate{"f_setdate"};

}  // namespace fn

// Offers `function` under the handle's name and signature. Offering a name again replaces the
// function in place, so handles that found the first one call the second.
template <class Signature, class F>
void offer(rt::Registry& registry, const rt::Function<Signature>& handle, F&& function) {
    std::function<Signature> made(std::forward<F>(function));
    if (const auto* offered = registry.find_function<Signature>(handle.name())) {
        *const_cast<std::function<Signature>*>(offered) = std::move(made);
        return;
    }
    registry.add_function<Signature>(handle.name(), std::move(made));
}
