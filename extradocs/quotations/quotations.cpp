#include "extradocs/quotations/quotations.h"

#include "common/trade/texts.h"
#include "common/vocabulary.h"
#include "extradocs/quotations/offer_window.h"

namespace {

// The entry and the amendment differ only in where the number comes from, in leaving the loaded
// lines alone until the operator changes one, and in the order they make save and close in.
offers::OfferDocument quotation(std::string_view window, bool amendment) {
    return {.lines = {
                .window = window,
                .books = {.document = books::Document::quotation,
                          .partner_kind = partners::customer,
                          .head_table = "quotation_head",
                          .line_table = "quotation_lines",
                          .price = "spsj",
                          .quantity = "xssl",
                          .amount = "xsje"},
                .grid = "dw_ware_sales_temp",
                .print = "dw_print_quotation",
                .amendment = amendment,
                .skip_unchanged = amendment,
                .copy_last_line = false,
                // A quotation moves no stock: its lines name no warehouse.
                .new_in_store_room = false,
                // A fill-in brings the customer's price and leaves the amount to a price, quantity or
                // amount entered, which values every line.
                .price_source = trade::PriceSource::customer_sale,
                .fill_amount = trade::FillAmount::never,
                .recompute = trade::Recompute::every_line,
                .double_clicks = {{"sptm", "w_sptm_query"}, {"spsj", "w_spsj_query"}},
                .column_hints = trade::texts::goods_hints({}),
                .texts = {.title = "报价单",
                          .partner_caption = "客户",
                          .no_partner_line = "先选择客户名称!",
                          .no_partner_save = "先选择客户名称!",
                          .print_question = "是否打印报价单?",
                          .general_hint = trade::texts::general_hint},
                .controls = amendment ? std::vector<std::string_view>{"cb_4", "cb_3", "cb_2", "cb_1", "st_4", "st_9",
                                                                      "st_1", "uo_1", "p_1", "sle_2", "ddlb_2", "st_8",
                                                                      "st_7", "ddlb_1", "st_3", "dw_1", "gb_1", "gb_2"}
                                      : std::vector<std::string_view>{"cb_3", "cb_4", "cb_2", "cb_1", "st_4", "st_9",
                                                                      "st_1", "uo_1", "p_1", "sle_2", "ddlb_2", "st_8",
                                                                      "st_7", "ddlb_1", "st_3", "dw_1", "gb_1", "gb_2"},
            }};
}

}  // namespace

void offer_quotations(rt::Registry& registry) {
    static const offers::OfferDocument entry = quotation("w_ware_sales_temp", false);
    static const offers::OfferDocument amendment = quotation("w_ware_sales_temp_modify", true);
    offers::offer_window(registry, entry);
    offers::offer_window(registry, amendment);
}
