/*
 * Saves, removes and values stock documents with one set of routines for six kinds: a StockBooks
 * constant names the tables, columns and flow, and the functions build their SQL from it. A save
 * removes, stores, posts and then keeps up the lists, in that order and inside the caller's
 * transaction. Stock is kept as signed rows in stock_moves, so no step here updates a running
 * quantity. For valuing, batches_read gives the query text, walk_for picks the end to start from,
 * and take is meant to be called batch by batch until done; the query and the walk must use the
 * same From.
 */
#include "common/books/stock.h"

#include <set>
#include <utility>

#include "common/books/partners.h"
#include "common/books/upkeep.h"
#include "common/vocabulary.h"
#include "runtime/sql/transaction.h"

namespace books {

using enum Flow;

// With no head_table, the lines alone decide whether a transfer exists.
const StockBooks transfer{.document = Document::transfer,
                          .kind = kinds::transfer,
                          .line_table = "transfer_lines",
                          .line_number = "bh",
                          .price = "spjj",
                          .quantity = "dbsl",
                          .amount = "dbje",
                          .flow = across,
                          .price_upkeep = PriceUpkeep::price};
const StockBooks opening_stock{.document = Document::opening_stock,
                               .kind = kinds::opening_stock,
                               .line_table = "opening_stock_lines",
                               .line_number = "bh",
                               .price = "spjj",
                               .quantity = "jhsl",
                               .amount = "ysje",
                               .flow = in,
                               .price_upkeep = PriceUpkeep::price};
// The flow is in for losses too, because the quantity is expected to be signed already: a loss of
// 3 arrives as -3 and posts as -3. Goods already in the catalogue keep their purchase price.
const StockBooks gain_loss{.document = Document::gain_loss,
                           .kind = kinds::gain_loss,
                           .head_table = "gain_loss_head",
                           .head_number = "djbh",
                           .line_table = "gain_loss_lines",
                           .line_number = "djbh",
                           .price = "spjj",
                           .quantity = "tzsl",
                           .amount = "tzje",
                           .flow = in,
                           .price_upkeep = PriceUpkeep::new_goods};
// The header is keyed by djbh but the lines by bh, so one name cannot serve for both.
const StockBooks price_adjust{.document = Document::price_adjust,
                              .kind = kinds::price_adjust,
                              .head_table = "price_adjust_head",
                              .head_number = "djbh",
                              .line_table = "price_adjust_lines",
                              .line_number = "bh",
                              .price = "spjj1",
                              .quantity = "sl",
                              .amount = "je1",
                              .new_price = "spjj2",
                              .new_amount = "je2",
                              .flow = revalue,
                              .price_upkeep = PriceUpkeep::new_price};
// Shares both tables with finished_goods, so the flag goes into each row and each lookup; without
// it an issue and a receipt under the same number would be taken for one another.
const StockBooks material_issue{.document = Document::material_issue,
                                .kind = kinds::material_issue,
                                .head_table = "ware_stock_struct_head",
                                .head_number = "bh",
                                .line_table = "ware_stock_struct_line",
                                .line_number = "bh",
                                .price = "spjj",
                                .quantity = "jhsl",
                                .amount = "ysje",
                                .flow = out,
                                .price_upkeep = PriceUpkeep::new_goods,
                                .flag_column = true,
                                .types_column = false};
const StockBooks finished_goods{.document = Document::finished_goods,
                                .kind = kinds::finished_goods,
                                .head_table = "ware_stock_struct_head",
                                .head_number = "bh",
                                .line_table = "ware_stock_struct_line",
                                .line_number = "bh",
                                .price = "spjj",
                                .quantity = "jhsl",
                                .amount = "ysje",
                                .flow = in,
                                .price_upkeep = PriceUpkeep::price,
                                .flag_column = true,
                                .types_column = false};

namespace {

using rt::Value;

std::string name(std::string_view text) { return std::string(text); }

void store_head(rt::sql::Transaction& books, const StockBooks& stock, const StockRecord& r) {
    if (stock.head_table.empty()) return;
    // An adjustment's operator is the one chosen in its window; the others' is the one at work,
    // unless the document keeps whoever saved it first.
    const Value empname = stock.flow == revalue ? Value(r.ywy)
                          : r.first_empname     ? Value(*r.first_empname)
                                                : Value(r.empname);
    Row row{{name(stock.head_number), r.bh}, {"rq", r.rq}, {"empname", empname}, {"demo", r.demo}};
    if (stock.flag_column) row.emplace_back("flag", stock.kind);
    // Only an adjustment's header carries a supplier, a handler and a total; the total sums the
    // new amounts, and a missing amount counts as 0.
    if (stock.flow == revalue) {
        rt::Decimal total;
        for (const StockLine& l : r.lines) total += l.new_amount.or_zero();
        row.emplace_back("khmc", r.khmc);
        row.emplace_back("ywy", r.ywy);
        row.emplace_back("je", total);
    }
    insert(books, stock.head_table, row);
}

// The empname written here is the operator at work, even where the header keeps the one who saved
// first.
Row line_row(const StockBooks& stock, const StockRecord& r, const StockLine& l) {
    Row row{{name(stock.line_number), r.bh},
            {"idbh", l.idbh},
            {"spmc", l.spmc},
            {"spbh", l.spbh},
            {"sptm", l.sptm},
            {"splb", l.splb},
            {"ggdw", l.ggdw},
            {"ggxh", l.ggxh},
            {"spys", l.spys},
            {"rq", l.rq.value_or(r.rq)},
            {"empname", r.empname}};
    // A transfer line stores its source in mdmc1 and its receiver in mdmc2; the other kinds have
    // one warehouse column, and their target is not stored.
    if (stock.flow == across) {
        row.emplace_back("mdmc1", l.mdmc);
        row.emplace_back("mdmc2", l.target);
    } else {
        row.emplace_back("mdmc", l.mdmc);
    }
    row.emplace_back(name(stock.price), l.price);
    row.emplace_back(name(stock.quantity), l.quantity);
    row.emplace_back(name(stock.amount), l.amount);
    if (stock.flow == revalue) {
        row.emplace_back(name(stock.new_price), l.new_price);
        row.emplace_back(name(stock.new_amount), l.new_amount);
    }
    // This is the same column that flag_column fills with the kind, so gain_loss must leave
    // flag_column false, or the row would name flag twice.
    if (stock.document == Document::gain_loss) row.emplace_back("flag", l.flag);
    if (stock.flag_column) row.emplace_back("flag", stock.kind);
    if (stock.types_column) row.emplace_back("types", stock.kind);
    return row;
}

// A move is always at a warehouse: a line that names none moves its stock to the warehouse of no
// name, where the stock statistics sum and show it, rather than out of the books. An adjustment's
// moves also keep its remark, beside its supplier and the operator at work.
void move(rt::sql::Transaction& books, const StockBooks& stock, const StockRecord& r, const StockLine& l,
          const Text& warehouse, const rt::Num& quantity, const rt::Num& price) {
    // Warehouse, quantity and price are parameters because one line can post two moves that differ
    // in them; the rest is copied from the line and its document.
    insert(books, "stock_moves",
           {{"bh", r.bh},
            {"idbh", l.idbh},
            {"types", stock.kind},
            {"rq", l.rq.value_or(r.rq)},
            {"khmc", r.khmc},
            {"spmc", l.spmc},
            {"spbh", l.spbh},
            {"sptm", l.sptm},
            {"splb", l.splb},
            {"ggdw", l.ggdw},
            {"ggxh", l.ggxh},
            {"spys", l.spys},
            {"mdmc", warehouse.value_or("")},
            {"sl", quantity},
            {"spjj", price},
            {"empname", r.empname},
            {"demo", stock.flow == revalue ? Value(r.demo) : Value()}});
}

// Two-sided flows post a pair that cancels in quantity. Moving 5 across gives -5 at mdmc and +5 at
// target, both at the line's price. Revaluing 10 from 3 to 4 gives -10 at 3 and +10 at 4 in one
// warehouse: the quantity stays, the value rises by 10.
void post_stock(rt::sql::Transaction& books, const StockBooks& stock, const StockRecord& r) {
    for (const StockLine& l : r.lines) switch (stock.flow) {
            case in:
                move(books, stock, r, l, l.mdmc, l.quantity, l.price);
                break;
            case out:
                move(books, stock, r, l, l.mdmc, -l.quantity, l.price);
                break;
            case across:
                move(books, stock, r, l, l.mdmc, -l.quantity, l.price);
                move(books, stock, r, l, l.target, l.quantity, l.price);
                break;
            case revalue:
                move(books, stock, r, l, l.mdmc, -l.quantity, l.price);
                move(books, stock, r, l, l.mdmc, l.quantity, l.new_price);
                break;
        }
}

// An adjustment's difference is written for every saved adjustment, 0 included: the operator is
// told the payable was relieved, and the entry is what shows it.
void post_payable(rt::sql::Transaction& books, const StockBooks& stock, const StockRecord& r) {
    if (stock.flow != revalue) return;
    // The sign is turned because relief lowers what is owed: old value 30 and new value 40 give a
    // relief of -10 and an entry of +10. Here empname is the handler, unlike the moves, which
    // carry the operator at work.
    insert(books, "payables",
           {{"bh", r.bh},
            {"rq", r.rq},
            {"types", stock.kind},
            {"khmc", r.khmc},
            {"ready_money", -payable_relief(r)},
            {"ywy", r.ywy},
            {"empname", r.ywy},
            {"demo", r.demo}});
}

// A barcode is real when it is neither empty nor the placeholder; only a real one reaches the
// catalogue's own column.
bool real_barcode(const Text& sptm) { return has_text(sptm) && *sptm != defaults::none; }

// For new_goods this still returns the line's price; keep_goods then uses it only when it inserts
// the goods.
Value upkeep_price(const StockBooks& stock, const StockLine& l) {
    return stock.price_upkeep == PriceUpkeep::new_price ? Value(l.new_price) : Value(l.price);
}

// Goods are matched by name alone, so the caller must have ruled out an empty one. When two lines
// share a name, the first may insert it and the second then updates it, so the later line's
// details win.
void keep_goods(rt::sql::Transaction& books, const StockBooks& stock, const StockLine& l) {
    const bool priced = stock.price_upkeep != PriceUpkeep::new_goods;
    if (exists(books, "select 1 from commod where spmc = ?1 limit 1", {l.spmc})) {
        // The argument list has to match the statement: ?6 appears only when the kind sets a
        // price, and the price is then the sixth value. The unit and idbh of existing goods are
        // left as they are.
        books.execute("update commod set spbh = ?2, spys = ?3, ggxh = ?4, splb = ?5" +
                          std::string(priced ? ", spjj = ?6" : "") + " where spmc = ?1",
                      priced ? std::vector<Value>{l.spmc, l.spbh, l.spys, l.ggxh, l.splb, upkeep_price(stock, l)}
                             : std::vector<Value>{l.spmc, l.spbh, l.spys, l.ggxh, l.splb});
        // Only the opening stock may replace the barcode of goods already listed; a blank or
        // placeholder one leaves the old barcode in place.
        if (stock.document == Document::opening_stock && real_barcode(l.sptm))
            books.execute("update commod set sptm = ?2 where spmc = ?1", {l.spmc, l.sptm});
        return;
    }
    add_goods(books, {{"spmc", l.spmc},
                      {"spbh", l.spbh},
                      {"sptm", real_barcode(l.sptm) ? Value(l.sptm) : Value()},
                      {"splb", l.splb},
                      {"spdw", l.ggdw},
                      {"ggxh", l.ggxh},
                      {"spys", l.spys},
                      {"spjj", upkeep_price(stock, l)},
                      {"idbh", l.idbh}});
}

// Collects names from all lines, including those without a goods name, and from both ends of a
// transfer.
ListNames list_names(const StockRecord& r) {
    ListNames names;
    for (const StockLine& l : r.lines) {
        ListNames::add(names.units, l.ggdw);
        ListNames::add(names.warehouses, l.mdmc);
        ListNames::add(names.warehouses, l.target);
        ListNames::add(names.categories, l.splb);
        ListNames::add(names.colours, l.spys);
    }
    return names;
}

}  // namespace

void replace(rt::sql::Transaction& books, const StockBooks& stock, const StockRecord& record) {
    // Removal has to come first: after the store it would take out the new rows, and without it a
    // second save would double the lines and the moves.
    remove_document(books, stock.document, record.bh);
    store(books, stock, record);
    post(books, stock, record);
    upkeep(books, stock, record);
}

void store(rt::sql::Transaction& books, const StockBooks& stock, const StockRecord& record) {
    store_head(books, stock, record);
    // A kind without a header leaves no row at all when the record has no lines, so stored then
    // answers false.
    for (const StockLine& line : record.lines) insert(books, stock.line_table, line_row(stock, record, line));
}

void post(rt::sql::Transaction& books, const StockBooks& stock, const StockRecord& record) {
    post_stock(books, stock, record);
    post_payable(books, stock, record);
}

void upkeep(rt::sql::Transaction& books, const StockBooks& stock, const StockRecord& record) {
    for (const StockLine& line : record.lines) {
        // A line without a goods name is still stored and posted; it only stays out of the
        // catalogue and the barcodes.
        if (!has_text(line.spmc)) continue;
        keep_goods(books, stock, line);
        keep_barcode(books, line.spmc, line.sptm, line.idbh);
    }
    keep_lists(books, list_names(record));
    // Only an adjustment brings a supplier, so the other kinds never add a partner from here.
    if (stock.flow == revalue) keep_partner(books, record.khmc, partners::supplier);
}

bool stored(rt::sql::Transaction& books, const StockBooks& stock, const std::string& bh) {
    // A transfer and the opening stock have no header: their lines are the document.
    const bool headed = !stock.head_table.empty();
    const std::string table = name(headed ? stock.head_table : stock.line_table);
    const std::string number = name(headed ? stock.head_number : stock.line_number);
    // Table and column names are joined into the text because SQL cannot bind them; they come from
    // the constants above, while the number and the kind are bound.
    std::string statement = "select 1 from " + table + " where " + number + " = ?1";
    std::vector<Value> args{bh};
    if (stock.flag_column) {
        statement += " and flag = ?2";
        args.emplace_back(stock.kind);
    }
    return exists(books, statement + " limit 1", args);
}

// The two levels of optional differ: the outer one is empty when there is no header, the inner one
// when the header has a null operator. Passed on as first_empname, a null operator thus stays null
// instead of being replaced by the current one.
std::optional<Text> first_operator(rt::sql::Transaction& books, const StockBooks& stock, const std::string& bh) {
    if (stock.head_table.empty()) return std::nullopt;
    std::string statement =
        "select empname from " + name(stock.head_table) + " where " + name(stock.head_number) + " = ?1";
    std::vector<Value> args{bh};
    if (stock.flag_column) {
        statement += " and flag = ?2";
        args.emplace_back(stock.kind);
    }
    const auto row = books.select_one(statement, args);
    if (!row) return std::nullopt;
    return (*row)[0].as_text();
}

bool remove(rt::sql::Transaction& books, const StockBooks& stock, const std::string& bh) {
    // The check comes before the removal, as nothing would be left to find afterwards.
    if (!stored(books, stock, bh)) return false;
    remove_document(books, stock.document, bh);
    return true;
}

const std::string& batches_read(From from) {
    // The list of kinds is the index's own, word for word, so that the read may use the index.
    auto read = [](const char* order) {
        std::string kinds_in;
        // Each kind adds its own trailing comma, and the transfer kind closes the list without
        // one.
        for (auto kind : kinds::costing_batches) kinds_in += "'" + std::string(kind) + "', ";
        return "select warehouse, types = '" + std::string(kinds::transfer) +
               "', sl, spjj from stock_move_rows where types in (" + kinds_in + "'" + std::string(kinds::transfer) +
               "') and spmc = ?1 order by " + order;
    };
    // Both texts are built once, on the first call, so the returned reference stays valid. The id
    // settles batches of the same date, and the two orders are exact reverses; otherwise walks
    // from the two ends could split different batches and disagree.
    static const std::string newest = read("rq desc, id desc"), oldest = read("rq, id");
    return from == From::newest ? newest : oldest;
}

void BatchWalk::take(const rt::Decimal& size, const rt::Decimal& price) {
    // Takes the whole batch, or only what is still to pass: with rest 5, a batch of 10 at 3 counts
    // as 15.
    const rt::Decimal part = (rest >= size ? size : rest) * price;
    value = from == From::newest ? value + part : value - part;
    // The full size is subtracted even when only part was used, so rest may fall below 0; done
    // accepts that, and take must not be called after it.
    rest -= size;
}

// With batches of 10 at 2 and then 10 at 3, quantity is 20 and value 50. Stock of 20 or more gives
// 50 at once, with nothing to pass. Stock of 5 starts from the newest and ends at 15. Stock of 15
// leaves 5, so the walk starts from the oldest and takes 5 at 2 off 50, giving 40, the same as 30
// + 10 from the newest.
BatchWalk walk_for(const rt::Decimal& stock, const rt::Decimal& quantity, const rt::Decimal& value) {
    if (stock >= quantity) return {From::newest, rt::Decimal(), value};
    const rt::Decimal left = quantity - stock;
    if (left < stock) return {From::oldest, left, value};
    // An equal split also goes this way. Stock of 0 or less is done before the first batch, with
    // value 0.
    return {From::newest, stock, rt::Decimal()};
}

// A missing or unknown flag counts as a lowering: 5 and -5 both become -5. Under a raise -5 stays
// -5, and null stays null in either case.
rt::Num signed_quantity(const Text& flag, const rt::Num& entered) {
    if (entered.is_null()) return entered;
    if (flag && *flag == gain_loss_flags::increase) return entered;
    return rt::Num(-entered.value().abs());
}

// Uses the stored amounts, not price times quantity, and counts a missing one as 0: old amounts 30
// and 20 against new ones 25 and 15 give a relief of 10.
rt::Decimal payable_relief(const StockRecord& record) {
    rt::Decimal old_value, new_value;
    for (const StockLine& l : record.lines) {
        old_value += l.amount.or_zero();
        new_value += l.new_amount.or_zero();
    }
    return old_value - new_value;
}

}  // namespace books
