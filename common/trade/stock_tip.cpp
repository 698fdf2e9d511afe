#include "common/trade/stock_tip.h"

#include <string>

#include "common/globals.h"
#include "common/trade/goods_reads.h"
#include "runtime/windows/datawindow.h"

namespace trade {

void StockTip::clicked() {
    const long row = grid_.get_clicked_row();
    if (row < 1) return;
    const OnHand stock = on_hand(SQLCA, grid_.get_item_string(row, "spmc"));
    // Selling below stock is allowed; the tip only warns.
    const std::string warning = stock.quantity <= stock.minimum ? "库存不足" : "";
    grid_.set_tip("库存合计：" + stock.quantity.round(2).text() + "\r\n" + warning + "\r\n");
}

}  // namespace trade
