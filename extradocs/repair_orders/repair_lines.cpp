// The lines of a repair order and the totals they make: parts count quantity × price, labour its
// charge, and the order is the two together. A line with an empty quantity or amount empties the
// total it counts in, and so the order's: the header shows that a figure is missing rather than a
// total that leaves it out.
#include "common/globals.h"
#include "extradocs/repair_orders/repair_order.h"
#include "runtime/objects/registry.h"
#include "runtime/windows/application.h"

namespace repairs {
namespace {

rt::Num line_amount(const rt::DataWindow& lines, long row, bool parts) {
    const rt::Num je = lines.get_item_decimal(row, "je");
    return parts ? je * lines.get_item_decimal(row, "sl") : je;
}

rt::Num sum(const rt::DataWindow& lines, bool parts) {
    rt::Num total = 0;
    for (long row = 1; row <= lines.row_count(); ++row) total = line_amount(lines, row, parts) + total;
    return total;
}

rt::Decimal value_or_zero(const rt::DataWindow& lines, bool parts) {
    rt::Decimal total;
    for (long row = 1; row <= lines.row_count(); ++row) total += line_amount(lines, row, parts).or_zero();
    return total;
}

}  // namespace

rt::Num parts_sum(const rt::DataWindow& parts) { return sum(parts, true); }
rt::Num labour_sum(const rt::DataWindow& labour) { return sum(labour, false); }

// The cash a collection takes in: what the lines come to, a line with an empty cell adding
// nothing, so that an order whose total is empty still books the parts and labour it was paid for.
rt::Decimal collected_sum(const rt::DataWindow& parts, const rt::DataWindow& labour) {
    return value_or_zero(parts, true) + value_or_zero(labour, false);
}

void w_repair_temp::add_line(rt::DataWindow& lines) {
    const auto number = dw_1.row_count() > 0 ? dw_1.get_item_string(1, "djbh") : std::optional<std::string>();
    lines.set_focus();
    const long row = lines.insert_row(0);
    lines.scroll_to_row(row);
    if (lines.column_number("sl") > 0) lines.set_item(row, "sl", rt::Decimal());
    lines.set_item(row, "je", rt::Decimal());
    lines.set_item(row, "idbh", row);
    lines.set_item(row, "djbh", rt::Value(number));
    lines.set_column("spmc");
}

void w_repair_temp::delete_line(rt::DataWindow& lines) {
    if (lines.get_row() > 0) lines.delete_row(lines.get_row());
}

// Each total is recomputed from its own grid; the other is taken as the header holds it.
void w_repair_temp::parts_total() {
    if (dw_1.row_count() < 1) return;
    const rt::Num parts = parts_sum(dw_2);
    dw_1.set_item(1, "je_stuff", parts);
    dw_1.set_item(1, "je_sum", dw_1.get_item_decimal(1, "je_man") + parts);
}

void w_repair_temp::labour_total() {
    if (dw_1.row_count() < 1) return;
    const rt::Num labour = labour_sum(dw_3);
    dw_1.set_item(1, "je_man", labour);
    dw_1.set_item(1, "je_sum", dw_1.get_item_decimal(1, "je_stuff") + labour);
}

void w_repair_temp::lines_enter(rt::DataWindow& lines) {
    lines.accept_text();
    const std::string column = lines.get_column_name();
    if (&lines == &dw_2 && (column == "sl" || column == "je")) parts_total();
    if (&lines == &dw_3 && column == "je") labour_total();
    lines.move_as_tab();
}

// Part of a device's name and Enter looks it up among the goods; the look-up enters its choice
// in the cell, which fills the attributes through the change below.
void w_repair_temp::head_enter() {
    dw_1.accept_text();
    if (dw_1.get_column_name() == "spmc" && dw_1.get_row() > 0) {
        const auto name = dw_1.get_item_string(dw_1.get_row(), "spmc");
        if (name) {
            const std::string pattern = "%" + *name + "%";
            const auto count = SQLCA.select_one("select count(*) from commod where spmc like ?1", {rt::Value(pattern)});
            if (count && count->front().as_integer().value_or(0) > 0 &&
                rt::Registry::instance().has_window("w_spmc_query")) {
                gstr_parm.parm1 = rt::Value(pattern);
                rt::open("w_spmc_query", "w_repair_temp");
            }
        }
    }
    dw_1.move_as_tab();
}

// A device that the catalogue holds brings its code, colour, model and category; any other name
// leaves them as they are.
void w_repair_temp::device_changed() {
    dw_1.accept_text();
    const long row = dw_1.get_row();
    if (row < 1 || dw_1.get_column_name() != "spmc") return;
    const auto found = SQLCA.query("select spbh, spys, ggxh, splb from commod where spmc = ?1",
                                   {rt::Value(dw_1.get_item_string(row, "spmc"))});
    if (found.rows.size() != 1) return;
    const auto& goods = found.rows.front();
    dw_1.set_item(row, "spbh", goods[0]);
    dw_1.set_item(row, "spys", goods[1]);
    dw_1.set_item(row, "ggxh", goods[2]);
    dw_1.set_item(row, "splb", goods[3]);
}

}  // namespace repairs
