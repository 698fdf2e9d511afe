// The stock tip over a document's lines: a click on a line shows how much of its goods is on hand
// over all warehouses, and warns when that is at or below the goods' minimum stock.
#pragma once

namespace rt {
class DataWindow;
}

namespace trade {

class StockTip {
  public:
    explicit StockTip(rt::DataWindow& grid) : grid_(grid) {}
    // The tip's look and its title, once for the grid, through the host's tooltip object.
    void set_up();
    // The grid was clicked; off the lines the tip stays as it was.
    void clicked();

  private:
    rt::DataWindow& grid_;
};

}  // namespace trade
