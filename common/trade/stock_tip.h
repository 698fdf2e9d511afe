// The stock tip over a document's lines: a click on a line shows how much of its goods is on hand
// over all warehouses, and warns when that is at or below the goods' minimum stock.
#pragma once

namespace rt {
class DataWindow;
}

namespace trade {

class StockTip {
  public:
    // With `purchase_price`, the tip also tells the goods' latest purchase price, unless costs are
    // hidden from the operator.
    explicit StockTip(rt::DataWindow& grid, bool purchase_price = false)
        : grid_(grid), purchase_price_(purchase_price) {}
    // The tip's look and its title, once for the grid, through the host's tooltip object.
    void set_up();
    // The grid was clicked; off the lines the tip stays as it was.
    void clicked();

  private:
    rt::DataWindow& grid_;
    bool purchase_price_;
};

}  // namespace trade
