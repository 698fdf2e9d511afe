// Database initialisation: the books start afresh. The documents and all they posted always go;
// the basic data (partners, catalogue, barcodes, warehouses, units, categories) goes too when the
// operator says so, and the rows the books cannot do without are put back. Operators and their
// permissions stay, so the next login works, and numbering starts again from the first number.
#pragma once

#include "runtime/windows/controls.h"
#include "runtime/windows/window.h"

namespace upkeep {

class w_system : public rt::Window {
  public:
    w_system();

    rt::Button cb_2{*this, "cb_2"};  // initialise
    rt::StaticText st_2{*this, "st_2"};
    rt::StaticText st_1{*this, "st_1"};
    rt::Button cb_1{*this, "cb_1"};  // close
    rt::GroupBox gb_1{*this, "gb_1"};

  private:
    void run();
};

}  // namespace upkeep
