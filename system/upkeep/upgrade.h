// The data-upgrade window: it asks, says the upgrade succeeded and closes. This version of the
// books needs no conversion, so confirming changes nothing.
#pragma once

#include "runtime/windows/controls.h"
#include "runtime/windows/window.h"

namespace upkeep {

class w_updatesql : public rt::Window {
  public:
    w_updatesql();

    rt::StaticText st_3{*this, "st_3"};
    rt::Button cb_2{*this, "cb_2"};  // upgrade
    rt::StaticText st_2{*this, "st_2"};
    rt::StaticText st_1{*this, "st_1"};
    rt::Button cb_1{*this, "cb_1"};  // close
    rt::GroupBox gb_1{*this, "gb_1"};
};

}  // namespace upkeep
