/*
 * Runs the line grid of one trade document, from opening its drop-down lists to handing its lines
 * over as records. The document's settings name the columns, give the sign and choose which rules
 * apply, so the same code serves sales, purchases and returns. open comes first, since it connects
 * the grid and fills the lists that the check of names relies on. Enter takes the typed value,
 * fills or revalues the line and then moves on. prepare numbers and signs the lines, and lines
 * reads the grid as it then stands. Database reads go through the shared SQLCA.
 */
#include "common/trade/line_grid.h"

#include <algorithm>

#include "common/globals.h"
#include "common/trade/goods_reads.h"
#include "common/trade/unit_of_work.h"
#include "common/vocabulary.h"
#include "common/windows/cost_columns.h"
#include "runtime/datawindow/expression.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/message_box.h"

namespace trade {
namespace {

using rt::Num;
using rt::Value;

// Null stays null, so a value not yet entered does not turn into 0.
Num magnitude(const Num& n) { return n.is_null() ? n : Num(n.value().abs()); }
// Goes through the magnitude, so 5 and -5 both give -5 and a second pass changes nothing.
Num negative(const Num& n) { return -magnitude(n); }

// An empty name stands for a column the document does not have, such as a missing cost. It is
// skipped so that it cannot match when the grid has no current column name.
bool is_one_of(std::string_view column, std::initializer_list<std::string_view> names) {
    for (auto name : names)
        if (!name.empty() && column == name) return true;
    return false;
}

}  // namespace

// A null total gives an empty text. For a return the sign is dropped for display only: with sign
// -1 a total of -12.5 shows as 12.50.
std::string total_text(const Num& total, int sign) {
    if (total.is_null()) return {};
    const rt::Decimal rounded = total.value().round(2);
    // Money shows the fen: two places, always.
    return (sign < 0 ? rounded.abs() : rounded).text_fixed(2);
}

LineGrid::LineGrid(rt::DataWindow& grid, rt::StaticText* total, const TradeDocument& document)
    : grid_(grid), total_(total), d_(document) {}

// Lists that hold one of the books' names are set aside in listed_ and read by read_lists, which
// also remembers what they offered. The others are simply retrieved here.
void LineGrid::open(const std::vector<std::string_view>& lists) {
    grid_.set_trans_object(SQLCA);
    listed_.clear();
    for (std::string_view column : lists) {
        if (const auto name = books::name_held_by(column)) {
            listed_.push_back({std::string(column), *name, {}});
            continue;
        }
        auto& list = grid_.get_child(column);
        list.set_trans_object(SQLCA);
        list.retrieve();
    }
    // In the grid's column order, the check before a save reports the leftmost bad name of a line
    // first, whatever order the caller gave the lists in.
    std::sort(listed_.begin(), listed_.end(), [this](const Listed& a, const Listed& b) {
        return grid_.column_number(a.column) < grid_.column_number(b.column);
    });
    read_lists();
    costs::show_by_right(grid_, d_.hidden_by_hide_cost);
}

// Names are only added to offered, never taken out. After a second read, a name that has since
// left the list still counts as offered, so a line that keeps it is checked and refused again.
void LineGrid::read_lists() {
    for (Listed& listed : listed_) {
        auto& list = grid_.get_child(listed.column);
        list.set_trans_object(SQLCA);
        list.retrieve();
        // The grid's own definition tells which column of the list supplies the stored value, so
        // the names gathered are comparable with what the cells hold.
        const std::string data = grid_.describe(listed.column + ".dddw.datacolumn");
        for (long row = 1; row <= list.row_count(); ++row)
            if (auto text = list.get_item_string(row, data)) listed.offered.insert(std::move(*text));
    }
}

// Stops at the first name that was offered by its list but is no longer in the books, by throwing
// a message for the operator. Names the list never offered pass unchecked.
void LineGrid::hold_listed_names() const {
    refused_ = false;
    // Each name is looked for once, however many lines name it.
    std::set<std::pair<books::Name, std::string>> still_listed;
    // The key pairs the kind of name with its text, because the same text may stand in two
    // different lists and being listed in one proves nothing for the other.
    for (long row = 1; row <= grid_.row_count(); ++row)
        for (const Listed& list : listed_) {
            const auto name = grid_.get_item_string(row, list.column);
            if (!name || !list.offered.contains(*name) || still_listed.contains({list.name, *name})) continue;
            if (books::listed(SQLCA, list.name, *name)) {
                still_listed.emplace(list.name, *name);
                continue;
            }
            // Set before the throw leaves the method, so that read_lists_if_refused knows the
            // lists are out of date.
            refused_ = true;
            throw ToldFailure("提示",
                              "第" + std::to_string(row) + "行的" + grid_.describe(list.column + "_t.text") + "“" +
                                  *name + "”在单据打开以后已被改名或删除，单据未保存。请重新选择后再保存！",
                              rt::Icon::exclamation);
        }
}

// Clearing the flag makes this a single reread for each refusal; further calls do nothing until a
// name is refused again.
void LineGrid::read_lists_if_refused() {
    if (!refused_) return;
    refused_ = false;
    read_lists();
}

void LineGrid::add_line() {
    const auto& m = d_.books;
    // Row 0 asks the grid to append, and the number of the new last row comes back.
    const long row = grid_.insert_row(0);
    grid_.scroll_to_row(row);
    // This is 0 for the first line, which therefore starts from the defaults even in a document
    // that copies the last line.
    const long above = row - 1;
    if (above > 0 && d_.copy_last_line) {
        for (std::string_view column : std::initializer_list<std::string_view>{"spbh", "spmc", "sptm", "ggdw", "ggxh",
                                                                               "spys", d_.warehouse, "spdemo", "splb"})
            grid_.set_item(row, column, grid_.get_item(above, column));
        const Num price = grid_.get_item_decimal(above, m.price);
        grid_.set_item(row, m.price, price);
        if (!m.cost.empty()) grid_.set_item(row, m.cost, grid_.get_item_decimal(above, m.cost));
        // With a quantity of 1 the amount equals the copied price, so no multiplication is needed
        // below.
        grid_.set_item(row, m.quantity, 1);
        grid_.set_item(row, m.amount, price);
    } else {
        for (std::string_view column : {"spbh", "ggxh", "spys", "splb", "sptm"})
            grid_.set_item(row, column, defaults::none);
        grid_.set_item(row, "ggdw", defaults::unit);
        if (d_.new_in_store_room) grid_.set_item(row, d_.warehouse, defaults::warehouse);
        grid_.set_item(row, m.price, 0);
        if (!m.cost.empty()) grid_.set_item(row, m.cost, 0);
        // The sign makes a return start negative: a new quantity of 1 with sign -1 is entered as
        // -1.
        grid_.set_item(row, m.quantity, d_.new_quantity * d_.sign);
        grid_.set_item(row, m.amount, 0);
    }
    grid_.set_focus();
    // Leaves the cursor on the goods name, the entry from which the rest of the line is filled.
    grid_.set_column("spmc");
}

// False means that no line was added because the partner is still to be chosen.
bool LineGrid::add_line_for(bool partner_chosen) {
    if (!partner_chosen) {
        rt::message_box("", std::string(d_.texts.no_partner_line), rt::Icon::exclamation);
        return false;
    }
    add_line();
    return true;
}

// Answers as a window's close query does: 0 lets it close, 1 keeps it open. A typed value the grid
// rejects keeps it open before anything is asked.
long LineGrid::closing(std::string_view question, const std::function<bool()>& save, std::string_view title) {
    if (grid_.accept_text() != 1) return 1;
    // Deleted lines count as well, since removing a line is also a change that would be lost.
    if (grid_.modified_count() + grid_.deleted_count() <= 0) return 0;
    // The second button, No, is the default, and any answer but Yes closes without saving.
    if (rt::message_box(std::string(title), std::string(question), rt::Icon::exclamation, rt::Buttons::yes_no, 2) != 1)
        return 0;
    // A save that fails keeps the window open, so the lines are not lost.
    return save() ? 0 : 1;
}

void LineGrid::delete_line() {
    if (grid_.get_row() > 0) grid_.delete_row(grid_.get_row());
}

// Column 0 asks for the status of the whole row. Only a row not modified is passed over, and only
// in documents that skip unchanged lines; with no row the answer is true, so callers check the row
// themselves.
bool LineGrid::takes_rules(long row) const {
    if (!d_.skip_unchanged || row < 1) return true;
    return grid_.get_item_status(row, 0) != rt::dw::ItemStatus::not_modified;
}

// Picks the rule by the current column. False comes back only when a typed goods name has no
// catalogue row, which is the cue for enter to open the look-up; an unknown code leaves the line
// as it is and returns true.
bool LineGrid::apply_rule(const books::Text& partner) {
    const long row = grid_.get_row();
    const std::string column = grid_.get_column_name();
    if (row < 1 || !takes_rules(row)) return true;
    if (column == "splb") {
        narrow_goods(row);
    } else if (column == "spmc") {
        auto goods = goods_by_name(SQLCA, grid_.get_item_string(row, "spmc"));
        if (!goods) return false;
        fill_goods(row, *goods, false, partner);
    } else if (column == "spbh") {
        const auto code = grid_.get_item_string(row, "spbh");
        // An empty code or the placeholder of a new line names no goods, so the catalogue is not
        // asked.
        if (!code || code->empty() || *code == defaults::none) return true;
        if (auto goods = goods_by_code(SQLCA, code)) fill_goods(row, *goods, true, partner);
    } else if (values_lines(column)) {
        if (d_.recompute == Recompute::current_line)
            recompute_line(row);
        else
            recompute();
    }
    return true;
}

bool LineGrid::values_lines(std::string_view column) const {
    const auto& m = d_.books;
    // Without a list of its own, a document revalues on its quantity, price, cost and amount
    // columns.
    if (d_.valued_by.empty()) return is_one_of(column, {m.quantity, m.price, m.cost, m.amount});
    for (std::string_view name : d_.valued_by)
        if (column == name) return true;
    return false;
}

// One list of goods serves every line, so the narrowing holds for all of them.
void LineGrid::narrow_goods(long row) {
    auto& goods = grid_.get_child("spmc");
    goods.set_trans_object(SQLCA);
    goods.retrieve();
    const auto category = grid_.get_item_string(row, "splb");
    // Quoting turns the category into a literal, so quote marks within it cannot break the filter
    // expression.
    if (category) goods.set_filter("splb = " + rt::dw::quote(*category));
    goods.filter();
}

// The caller has already found the catalogue row. Of name and code, only the one the operator did
// not type is written.
void LineGrid::fill_goods(long row, const Goods& goods, bool from_code, const books::Text& partner) {
    const auto& m = d_.books;
    grid_.set_item(row, "splb", goods.splb);
    grid_.set_item(row, from_code ? "spmc" : "spbh", from_code ? goods.spmc : goods.spbh);
    grid_.set_item(row, "sptm", goods.barcode);
    grid_.set_item(row, "ggdw", goods.spdw);
    grid_.set_item(row, "spys", goods.spys);
    grid_.set_item(row, "ggxh", goods.ggxh);
    if (d_.fills_warehouse) grid_.set_item(row, d_.warehouse, warehouse_of(SQLCA, goods.spmc));
    // One object serves the whole fill, so price_of can ask for the same sale twice and it is read
    // once.
    LatestSales sales(SQLCA, goods.spmc, partner);
    const Priced priced = price_of(sales, d_.price_source, goods);
    if (!m.cost.empty()) grid_.set_item(row, m.cost, d_.sign < 0 ? negative(priced.cost) : priced.cost);
    grid_.set_item(row, m.price, priced.price);
    // A purchase found by its code keeps its amount until the amounts are next recomputed.
    if (d_.fill_amount == FillAmount::never) return;
    if (d_.fill_amount == FillAmount::unless_code_priced_by_catalogue && from_code &&
        d_.price_source == PriceSource::catalogue)
        return;
    // The quantity is made negative for the product only, the cell stays as typed: 3 at a price of
    // 10 gives a return an amount of -30.
    Num quantity = grid_.get_item_decimal(row, m.quantity);
    if (d_.sign < 0) quantity = negative(quantity);
    grid_.set_item(row, m.amount, priced.price * quantity);
}

void LineGrid::look_up_goods() {
    const long row = grid_.get_row();
    if (row < 1) return;
    const auto name = grid_.get_item_string(row, "spmc");
    if (!name) return;
    // The operator's text goes in as a bound pattern; "%" and "_" stay wildcards, as in any search.
    const std::string pattern = "%" + *name + "%";
    // With no match the query window stays closed and the operator simply moves on. An empty name
    // gives the pattern "%%", which matches every named item.
    if (goods_matching(SQLCA, pattern) <= 0) return;
    gstr_parm.parm1 = Value(pattern);
    rt::open("w_spmc_query", std::string(d_.window));
}

// The order matters. The typed value is accepted first, because the rules read the stored cell;
// the document's own rule follows the filling, so it sees the filled line; the move comes last,
// because the rules work on the current row and column.
void LineGrid::enter(const books::Text& partner, const std::function<void()>& own_rule) {
    if (grid_.accept_text() != 1) return;
    if (!d_.unchanged_enter_moves && !takes_rules(grid_.get_row())) return;
    if (!apply_rule(partner) && grid_.get_column_name() == "spmc") look_up_goods();
    if (own_rule && takes_rules(grid_.get_row())) own_rule();
    grid_.move_as_tab();
}

void LineGrid::double_clicked() {
    const long row = grid_.get_clicked_row();
    // Row 0 is a click on a heading or empty space, where there are no goods to look up.
    if (row < 1) return;
    const std::string column = grid_.get_column_name();
    for (const DoubleClick& click : d_.double_clicks) {
        // The first entry for the column wins, and the goods' name, code and ggxh are put in
        // gstr_parm before its window opens.
        if (click.column != column) continue;
        gstr_parm.parm1 = Value(grid_.get_item_string(row, "spmc"));
        gstr_parm.parm0 = Value(grid_.get_item_string(row, "spbh"));
        gstr_parm.parm4 = Value(grid_.get_item_string(row, "ggxh"));
        rt::open(click.lookup, std::string(d_.window));
        return;
    }
}

// Values every line and shows the total. In a return, a quantity of 2 at a price of -15 becomes -2
// at 15, with an amount of -30.
void LineGrid::recompute() {
    const auto& m = d_.books;
    Num total = 0;
    for (long row = 1; row <= grid_.row_count(); ++row) {
        Num quantity = grid_.get_item_decimal(row, m.quantity);
        // A return's price is a magnitude at every pass, as the save stores it, so that the total
        // shown while typing is the one that will be stored.
        if (d_.sign < 0) {
            quantity = negative(quantity);
            grid_.set_item(row, m.quantity, quantity);
            grid_.set_item(row, m.price, magnitude(grid_.get_item_decimal(row, m.price)));
        }
        grid_.set_item(row, m.amount, grid_.get_item_decimal(row, m.price) * quantity);
        if (d_.recompute == Recompute::every_line_numbered) grid_.set_item(row, "idbh", row);
        total = total + grid_.get_item_decimal(row, m.amount);
    }
    set_total(total);
}

// One line valued alone, the others as they stand; the total is still that of every line.
void LineGrid::recompute_line(long row) {
    const auto& m = d_.books;
    // Signs are left as they stand here; prepare gives a return its stored form.
    grid_.set_item(row, m.amount, grid_.get_item_decimal(row, m.price) * grid_.get_item_decimal(row, m.quantity));
    Num total = 0;
    for (long line = 1; line <= grid_.row_count(); ++line) total = total + grid_.get_item_decimal(line, m.amount);
    set_total(total);
}

// A return is stored with its price positive and its quantity, amount and cost negative, so
// that it sums with the sales or purchases it undoes. Each pass gives the same form again.
Num LineGrid::prepare(const std::string& bh) {
    const auto& m = d_.books;
    Num total = 0;
    for (long row = 1; row <= grid_.row_count(); ++row) {
        grid_.set_item(row, d_.number_column, bh);
        // Numbering anew from 1 closes the gaps that deleted lines leave.
        grid_.set_item(row, "idbh", row);
        Num price = grid_.get_item_decimal(row, m.price);
        Num quantity = grid_.get_item_decimal(row, m.quantity);
        if (d_.sign < 0) {
            price = magnitude(price);
            quantity = negative(quantity);
            grid_.set_item(row, m.price, price);
            grid_.set_item(row, m.quantity, quantity);
            if (!m.cost.empty()) grid_.set_item(row, m.cost, negative(grid_.get_item_decimal(row, m.cost)));
        }
        grid_.set_item(row, m.amount, price * quantity);
        // The signed sum is what the caller gets back; only the text on screen loses a return's
        // minus.
        total = total + price * quantity;
    }
    set_total(total);
    return total;
}

std::vector<books::TradeLine> LineGrid::lines() const {
    const auto& m = d_.books;
    std::vector<books::TradeLine> lines;
    for (long row = 1; row <= grid_.row_count(); ++row) {
        auto text = [&](std::string_view column) { return grid_.get_item_string(row, column); };
        // The row number again, the same one prepare writes into the grid.
        lines.push_back(books::TradeLine{
            .idbh = row,
            .spmc = text("spmc"),
            .spbh = text("spbh"),
            .sptm = text("sptm"),
            .splb = text("splb"),
            .ggdw = text("ggdw"),
            .ggxh = text("ggxh"),
            .spys = text("spys"),
            .mdmc = text(d_.warehouse),
            .spdemo = text("spdemo"),
            .price = grid_.get_item_decimal(row, m.price),
            .quantity = grid_.get_item_decimal(row, m.quantity),
            .amount = grid_.get_item_decimal(row, m.amount),
            .cost = m.cost.empty() ? Num() : grid_.get_item_decimal(row, m.cost),
        });
    }
    return lines;
}

void LineGrid::set_total(const Num& total) {
    // A document may have no total text, in which case the sum is worked out but not shown.
    if (total_) total_->set_text(total_text(total, d_.sign));
}

}  // namespace trade
