/*
 * Keeps the parts and labour grids in step with a list of orders: both are retrieved by the `djbh`
 * of the chosen row. `bind` must come before the first retrieve, and `show_current` after each
 * refill of the list.
 */
#include "extradocs/repair_orders/repair_lists.h"

#include "common/globals.h"

namespace repairs {

OrderLines::OrderLines(rt::DataWindow& orders, std::string_view orders_definition, rt::DataWindow& parts,
                       rt::DataWindow& labour)
    : orders_(orders), parts_(parts), labour_(labour) {
    orders_.set_dataobject(orders_definition);
    parts_.set_dataobject("d_repair_parts_list");
    labour_.set_dataobject("d_repair_labour_list");
}

void OrderLines::bind() {
    for (rt::DataWindow* grid : {&orders_, &parts_, &labour_}) grid->set_trans_object(SQLCA);
}

void OrderLines::show_current() {
    const long count = orders_.row_count();
    // A current row outside the list falls back to the first: with 5 orders, row 3 stays 3, row 7
    // becomes 1.
    const long row = orders_.get_row() >= 1 && orders_.get_row() <= count ? orders_.get_row() : (count > 0 ? 1 : 0);
    if (row < 1) return;
    if (orders_.get_row() != row) orders_.set_row(row);
    show(row);
}

void OrderLines::show_clicked() {
    if (orders_.get_clicked_row() > 0) show(orders_.get_clicked_row());
}

void OrderLines::show(long row) {
    const rt::Value number(orders_.get_item_string(row, "djbh"));
    parts_.retrieve({number});
    labour_.retrieve({number});
}

}  // namespace repairs
