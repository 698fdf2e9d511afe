/*
 * Creates controls from their names by looking up the name's prefix in a constant table of factory
 * functions, and gathers frames and pictures into a layout row.
 */
#include "common/windows/named_controls.h"

#include <array>
#include <stdexcept>
#include <string>

#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"

namespace named {
namespace {

// One instance for each control class gives plain functions of one signature, which the table can
// hold as pointers.
template <class C>
void make_one(rt::Container& window, const std::string& name) {
    window.add<C>(name);
}

// The kind of a control by the start of its name.
struct Kind {
    std::string_view prefix;
    void (*make)(rt::Container& window, const std::string& name);
};
// No prefix here begins another, so the order of the entries does not matter: `ddlb_1` matches
// `ddlb_` alone.
constexpr std::array kinds{
    Kind{"cb_", make_one<rt::Button>},
    Kind{"st_", make_one<rt::StaticText>},
    Kind{"ddlb_", make_one<rt::DropDownListBox>},
    Kind{"sle_", make_one<rt::SingleLineEdit>},
    Kind{"uo_", make_one<rt::DateControl>},
    Kind{"dw_", make_one<rt::DataWindow>},
    Kind{"gb_", make_one<rt::GroupBox>},
    Kind{"p_", make_one<rt::Picture>},
};

}  // namespace

void make(rt::Container& window, std::string_view name) {
    for (const Kind& kind : kinds)
        if (name.starts_with(kind.prefix)) {
            kind.make(window, std::string(name));
            return;
        }
    throw std::logic_error("no kind of control is named " + std::string(name));
}

void place_frames(const rt::Container& window, std::vector<rt::LayoutNode>& row) {
    for (rt::Control* control : window.controls())
        if (dynamic_cast<rt::GroupBox*>(control) || dynamic_cast<rt::Picture*>(control)) row.emplace_back(*control);
}

}  // namespace named
