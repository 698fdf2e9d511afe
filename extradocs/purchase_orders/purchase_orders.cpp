#include "extradocs/purchase_orders/purchase_orders.h"

#include "common/trade/texts.h"
#include "common/vocabulary.h"
#include "extradocs/quotations/offer_window.h"

namespace {

// The price comes with the goods from the catalogue, and it is a cost: an operator whose costs are
// hidden sees neither it nor the amounts. The amendment shows the handler the order was stored with,
// and makes its controls in an order of its own.
offers::OfferDocument order(std::string_view window, bool amendment) {
    return {.lines =
                {
                    .window = window,
                    .books = {.document = books::Document::order,
                              .partner_kind = partners::supplier,
                              .head_table = "order_head",
                              .line_table = "order_lines",
                              .price = "spjj",
                              .quantity = "jhsl",
                              .amount = "ysje"},
                    .grid = "dw_ware_stock_temp",
                    .print = "dw_print_order",
                    .amendment = amendment,
                    .skip_unchanged = amendment,
                    .copy_last_line = false,
                    // An order moves no stock: its lines name no warehouse.
                    .new_in_store_room = false,
                    // A fill-in brings the price and leaves the amount to a price, quantity or amount
                    // entered, which values every line.
                    .price_source = trade::PriceSource::catalogue,
                    .fill_amount = trade::FillAmount::never,
                    .recompute = trade::Recompute::every_line,
                    .hidden_by_hide_cost = {"spjj", "ysje"},
                    .column_hints = trade::texts::purchase_hints(),
                    .texts = {.title = "采购订货单",
                              .partner_caption = "供货商",
                              .no_partner_line = "先选择供货商!",
                              .no_partner_save = "先选择供货商!",
                              .print_question = "是否打印采购订货单?",
                              .general_hint = trade::texts::general_hint},
                    .controls = amendment ? std::vector<std::string_view>{"cb_1", "cb_2", "cb_3", "cb_4", "st_4", "st_9", "st_1", "uo_1", "dw_1", "st_3", "ddlb_1", "st_7", "st_8", "ddlb_2", "sle_2", "p_1", "gb_1", "gb_2"}
                                          : std::vector<std::string_view>{"cb_4", "cb_3", "cb_2", "cb_1", "st_4", "st_9", "st_1", "uo_1", "dw_1", "st_3", "ddlb_1", "st_7", "st_8", "ddlb_2", "sle_2", "p_1", "gb_1", "gb_2"},
                },
            .stored_handler = amendment,
            .tip_price = false};
}

}  // namespace

void offer_purchase_orders(rt::Registry& registry) {
    static const offers::OfferDocument entry = order("w_ware_stock_temp", false);
    static const offers::OfferDocument amendment = order("w_ware_stock_temp_modify", true);
    offers::offer_window(registry, entry);
    offers::offer_window(registry, amendment);
}
