// The goods lines of a trade document: adding and deleting them, the column rules that fill a
// line from the catalogue and recompute the amounts, and the form in which the lines are stored.
// It works on the window's grid and total label, and reads the books through the host's transaction.
//
//     LineGrid lines{dw_1, st_10, sales};
//     dw_1.on("itemchanged", [this] { lines.apply_rule(ddlb_1.text()); });
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/books/tables.h"
#include "common/books/trade.h"
#include "common/trade/trade_document.h"

namespace rt {
class DataWindow;
class StaticText;
}  // namespace rt

namespace trade {

struct Goods;

class LineGrid {
  public:
    // A window without a total label (null) keeps its total to the save.
    LineGrid(rt::DataWindow& grid, rt::StaticText* total, const TradeDocument& document);

    // Appends a line, a copy of the last one where the document copies it, otherwise the
    // document's defaults, and puts the cursor on its goods name.
    void add_line();
    // Adds a line once a partner is named; otherwise says so and adds none. Answers whether it added.
    bool add_line_for(bool partner_chosen);
    void delete_line();

    // Closing the window with lines changed or deleted asks the question, and Yes saves: the
    // cell being typed counts, and the window stays open unless the save stored the document.
    // Answers the code of `closequery` (1 keeps the window open).
    long closing(std::string_view question, const std::function<bool()>& save, std::string_view title = {});

    // Runs the rule of the current cell's column, its edit accepted: the category narrows the
    // goods list, a goods name or code fills the line, a column that values the lines recomputes
    // the amounts (of every line, or of the current one, as the document says). Answers
    // false when a goods name was typed that the catalogue does not hold.
    bool apply_rule(const books::Text& partner);
    // Offers the goods whose names contain the current cell's text, when there are any.
    void look_up_goods();
    // Enter finishes the cell, runs its column's rule (a goods name is filled in again, or looked
    // up by the part typed), and moves on as Tab does; on a loaded line that takes no rule it
    // moves on only where the document says so.
    // `own_rule`, where given, is the document's own rule for the cell, run after the shared one.
    void enter(const books::Text& partner, const std::function<void()>& own_rule = {});
    // A double click on a column that has a look-up opens it on the clicked line's goods, with the
    // code and the specification that tell goods of one name apart.
    void double_clicked();

    // The lines' drop-down lists read from the books, and the cost columns hidden from an operator
    // who may not see costs: once, as the window opens.
    void open(const std::vector<std::string_view>& lists);

    // The lists of warehouses, units and categories read again from the books, for the next
    // document or after a refused save. A name they offered before stays among the names offered,
    // gone from the books or not.
    void read_lists();
    // Inside a save's unit of work, before it writes anything: a line that names a warehouse, unit
    // or category that its list offered since the window opened, and that the books list no more,
    // refuses the save, told in its own words. The name was renamed or deleted since, in its list's
    // window or by another copy; stored, it would come back into its list and split the stock, or
    // give the catalogue's goods their old category again. So it is refused again on every save
    // until the line names another. A name no list offered is new, and the save adds it to its list.
    void hold_listed_names() const;
    // After a save that did not go through: where it was refused over a name, the lists are read
    // again, so that they offer the names the books hold now.
    void read_lists_if_refused();

    // Every line's amount and the total label. For a return the quantities take a return's sign
    // and the prices their magnitude.
    void recompute();
    // The current line's amount alone, and the total.
    void recompute_line(long row);
    // Whether a change of the column values the lines again.
    bool values_lines(std::string_view column) const;
    // Numbers the lines and brings prices, quantities, amounts and costs into the stored form;
    // answers the line total, unrounded and signed as stored.
    rt::Num prepare(const std::string& bh);
    // The lines as stored.
    std::vector<books::TradeLine> lines() const;

    // An amendment leaves loaded lines alone until one of their values is changed.
    bool takes_rules(long row) const;

  private:
    void fill_goods(long row, const Goods& goods, bool from_code, const books::Text& partner);
    void narrow_goods(long row);
    void set_total(const rt::Num& total);

    // A column whose drop-down offers a list of names, and every name it has offered.
    struct Listed {
        std::string column;
        books::Name name;
        std::set<std::string> offered;
    };

    rt::DataWindow& grid_;
    rt::StaticText* total_;
    const TradeDocument& d_;
    std::vector<Listed> listed_;    // in the order of the grid's columns
    mutable bool refused_ = false;  // the last save was refused over a name
};

// The total as the label shows it: rounded to two places, a return's as its magnitude; empty for
// null.
std::string total_text(const rt::Num& total, int sign);

}  // namespace trade
