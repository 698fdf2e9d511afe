// What the browser and the history share: a list of order headers with the parts and labour of
// the order in hand beside it, and the hint line that blinks under them.
#pragma once

#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"

namespace repairs {

class OrderLines {
  public:
    // Gives the three lists their read-only definitions.
    OrderLines(rt::DataWindow& orders, std::string_view orders_definition, rt::DataWindow& parts,
               rt::DataWindow& labour);

    void bind();
    // The lines of the current order. A list that has no order leaves the lines as they are: they
    // keep showing the order seen last.
    void show_current();
    // The lines of a clicked order; a click off the rows leaves them.
    void show_clicked();

  private:
    void show(long row);

    rt::DataWindow& orders_;
    rt::DataWindow& parts_;
    rt::DataWindow& labour_;
};

}  // namespace repairs
