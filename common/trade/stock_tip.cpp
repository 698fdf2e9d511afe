/*
 * Drives the host's tooltip through functions bound by name. The set-up gives the tip its look and
 * adds it to the grid with an empty text; it comes before the first click, because a click sets
 * only the text. Each click on a line reads the stock afresh.
 */
#include "common/trade/stock_tip.h"

#include <string>

#include "common/globals.h"
#include "common/trade/goods_reads.h"
#include "runtime/objects/registry.h"
#include "runtime/windows/datawindow.h"

namespace trade {
namespace {

// The host's tooltip object, reached by name like any function of another library.
const rt::Function<void(long)> tip_width{"guo_tooltip.of_set_tipwidth"};
const rt::Function<void(long)> tip_background{"guo_tooltip.of_set_tipbkcolor"};
const rt::Function<void(long)> tip_text_colour{"guo_tooltip.of_set_tiptextcolor"};
const rt::Function<void(int, const std::string&)> tip_title{"guo_tooltip.of_set_tiptitle"};
const rt::Function<int(rt::Control&, const std::string&, int)> add_tip{"guo_tooltip.of_add_tip"};
const rt::Function<void(rt::Control&)> show_tip{"guo_tooltip.of_show_tip"};

}  // namespace

void StockTip::set_up() {
    tip_width(500);
    tip_background(rt::rgb(255, 255, 240));
    tip_text_colour(rt::rgb(255, 0, 0));
    tip_title(0, "库存合计：");
    add_tip(grid_, "", 0);
}

void StockTip::clicked() {
    const long row = grid_.get_clicked_row();
    if (row < 1) return;
    const OnHand stock = on_hand(SQLCA, grid_.get_item_string(row, "spmc"));
    // Selling below stock is allowed; the tip only warns.
    const std::string warning = stock.quantity <= stock.minimum ? "库存不足" : "";
    // The warning compares unrounded quantities: 5.004 on hand against a minimum of 5 is shown
    // rounded to 5, yet without the warning.
    std::string tip = stock.quantity.round(2).text() + "\r\n" + warning + "\r\n";
    if (purchase_price_ && gstr_rights.hide_cost != "Y")
        tip += "最新进货价格：\r\n" + stock.purchase_price.round(2).text();
    // The text is set before the tip is shown, so that it tells this line's goods, not those of
    // the previous click.
    add_tip(grid_, tip, 0);
    show_tip(grid_);
}

}  // namespace trade
