/*
 * Holds the books' schema as data and answers questions from it. make_tables builds the list,
 * tables() keeps the one copy, and find_table, tables_of and holding read it, the first two
 * handing out pointers into it. Renames go by column name alone: columns_named says which names
 * hold a warehouse, unit or category, holding matches them against the list, and carry_rename runs
 * one update for each place found, then moves the stock totals where keeps_totals asks for it.
 */
#include "common/books/tables.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

#include "common/books/stock_totals.h"
#include "common/rights.h"
#include "common/vocabulary.h"
#include "runtime/sql/transaction.h"

namespace books {
namespace {

using enum Type;
using Columns = std::vector<Column>;

// Appends the parts in the order given, so the result keeps the column order of the schema.
// Nothing checks for a name that occurs in two parts; it would appear twice.
Columns join(std::initializer_list<Columns> parts) {
    Columns all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The goods attributes every document line carries, in the grids' order.
Columns goods() {
    // The unit is `ggdw` here but `spdw` in `commod`, `commod_sptm` and `bom_lines`; columns_named
    // lists both, so a renamed unit reaches lines and catalogue alike.
    return {{"spmc", text}, {"spbh", text}, {"sptm", text}, {"splb", text},
            {"ggdw", text}, {"ggxh", text}, {"spys", text}};
}
// A line: its document's number and its own, then the goods.
Columns goods_line() { return join({{{"bh", text}, {"idbh", integer}}, goods()}); }
// These nine columns are the ones store_head in trade.cpp fills for either family. The two sales
// heads get `client_info2` appended in make_tables, which is that function's tenth value.
Columns trade_head() {
    return {{"bh", text},  {"rq", datetime},  {"khmc", text}, {"account_rec", decimal}, {"ready_money", decimal},
            {"ywy", text}, {"empname", text}, {"demo", text}, {"money_char", text}};
}
// A quotation or an order: its partner and the total of its lines, nothing paid or posted.
Columns offer_head() {
    return {{"bh", text},  {"rq", datetime},  {"khmc", text}, {"je", decimal},
            {"ywy", text}, {"empname", text}, {"demo", text}};
}
// Nine columns from goods_line and six more make the fifteen that store_lines in trade.cpp writes
// when a cost column is set.
Columns sales_line() {
    return join({goods_line(),
                 {{"mdmc", text},
                  {"spsj", decimal},
                  {"xssl", decimal},
                  {"xsje", decimal},
                  {"xscb", decimal},
                  {"spdemo", text}}});
}
// One column fewer than a sales line, as there is no cost: the fourteen that store_lines writes
// when TradeBooks::cost is empty.
Columns purchase_line() {
    return join(
        {goods_line(), {{"mdmc", text}, {"spjj", decimal}, {"jhsl", decimal}, {"ysje", decimal}, {"spdemo", text}}});
}
// Shared by `receivables` and `payables`. It has no `account_rec`: the open balance of a document
// stands alone in `ready_money`.
Columns ledger_entry() {
    return {{"bh", text},  {"rq", datetime},  {"types", text}, {"khmc", text}, {"ready_money", decimal},
            {"ywy", text}, {"empname", text}, {"demo", text}};
}
// A cash book row, as the journal and the document ledger keep it.
Columns cash_entry() {
    return {{"bh", text},
            {"rq", datetime},
            {"types", text},
            {"khmc", text},
            {"account_rec", decimal},
            {"ready_money", decimal},
            {"money_char", text},
            {"ywy", text},
            {"empname", text},
            {"demo", text}};
}
// One text column per entry of rights::names, in that order, so a permission added there widens
// `emp_right` here. A Column keeps only a view of its name, so the characters behind rights::names
// must live as long as the list.
Columns permission_row() {
    Columns columns{{"empid", text}, {"empname", text}};
    for (auto name : rights::names) columns.push_back({name, text});
    return columns;
}

// An entry gives name, group and columns, then the number column and the kind column where the
// table has them; left out, these two are empty views. The number column is set per table and
// cannot be inferred from a related one: `price_adjust_head` goes by `djbh`, `price_adjust_lines`
// by `bh`.
std::vector<Table> make_tables() {
    using enum Data;
    // The order of entries is the order in which tables_of and holding return them, and so the
    // order in which carry_rename updates. The number and kind columns are neighbouring fields of
    // the same type, so swapping them still compiles.
    return {
        {"commod",
         lists,
         {{"spmc", text},
          {"spbh", text},
          {"sptm", text},
          {"splb", text},
          {"spdw", text},
          {"ggxh", text},
          {"spys", text},
          {"spjj", decimal},
          {"hsjj", decimal},
          {"spsj1", decimal},
          {"spsj2", decimal},
          {"spsj3", decimal},
          {"kcslmin", decimal},
          {"demo", text},
          {"idbh", integer},
          {"je_sl", decimal},
          {"je_cha", decimal},
          {"je_je", decimal},
          {"cbjflag", text}}},
        {"commod_sptm",
         lists,
         {{"spmc", text},
          {"sptm", text},
          {"idbh", integer},
          {"spbh", text},
          {"spdw", text},
          {"spys", text},
          {"ggxh", text},
          {"splb", text},
          {"spjj", decimal}}},
        {"clientml",
         lists,
         {{"khmc", text},
          {"flag", text},
          {"address", text},
          {"tel", text},
          {"fax", text},
          {"linkman", text},
          {"bank", text},
          {"tax", text},
          {"demo", text}}},
        {"mdmc_ml", lists, {{"mdmc", text}}},
        {"ggdw_ml", lists, {{"ggdw", text}}},
        {"splb_ml", lists, {{"splb", text}}},
        {"colour_list", lists, {{"spys", text}}},
        {"bom_lines",
         lists,
         {{"spmcfl", text},
          {"idbh", integer},
          {"spmc", text},
          {"sl", decimal},
          {"spdw", text},
          {"spbh", text},
          {"sptm", text},
          {"splb", text},
          {"spys", text},
          {"ggxh", text},
          {"spjj", decimal}}},

        {"emp", operators, {{"empid", text}, {"empname", text}, {"emppass", text}}},
        {"emp_right", operators, permission_row()},

        {"doc_counter", numbering, {{"counter", text}, {"day", text}}},

        {"sales_head", documents, join({trade_head(), {{"client_info2", text}}}), "bh"},
        {"sales_lines", documents, sales_line(), "bh"},
        {"sales_reback_head", documents, join({trade_head(), {{"client_info2", text}}}), "bh"},
        {"sales_reback_lines", documents, sales_line(), "bh"},
        {"purchase_head", documents, trade_head(), "bh"},
        {"purchase_lines", documents, purchase_line(), "bh"},
        {"stock_reback_head", documents, trade_head(), "bh"},
        {"stock_reback_lines", documents, purchase_line(), "bh"},

        {"transfer_lines", documents,
         join({goods_line(),
               {{"mdmc1", text},
                {"mdmc2", text},
                {"spjj", decimal},
                {"dbsl", decimal},
                {"dbje", decimal},
                {"rq", datetime},
                {"types", text},
                {"empname", text}}}),
         "bh"},
        {"opening_stock_lines", documents,
         join({goods_line(),
               {{"mdmc", text},
                {"spjj", decimal},
                {"jhsl", decimal},
                {"ysje", decimal},
                {"rq", datetime},
                {"types", text},
                {"empname", text}}}),
         "bh"},
        {"gain_loss_head", documents, {{"djbh", text}, {"rq", datetime}, {"empname", text}, {"demo", text}}, "djbh"},
        {"gain_loss_lines", documents,
         join({{{"djbh", text}, {"idbh", integer}},
               goods(),
               {{"mdmc", text},
                {"flag", text},
                {"spjj", decimal},
                {"tzsl", decimal},
                {"tzje", decimal},
                {"rq", datetime},
                {"types", text},
                {"empname", text}}}),
         "djbh"},
        {"price_adjust_head",
         documents,
         {{"djbh", text},
          {"rq", datetime},
          {"khmc", text},
          {"je", decimal},
          {"ywy", text},
          {"empname", text},
          {"demo", text}},
         "djbh"},
        {"price_adjust_lines", documents,
         join({goods_line(),
               {{"mdmc", text},
                {"spjj1", decimal},
                {"spjj2", decimal},
                {"sl", decimal},
                {"je1", decimal},
                {"je2", decimal},
                {"rq", datetime},
                {"types", text},
                {"empname", text}}}),
         "bh"},
        {"ware_stock_struct_head",
         documents,
         {{"bh", text}, {"flag", text}, {"rq", datetime}, {"empname", text}, {"demo", text}},
         "bh",
         "flag"},
        {"ware_stock_struct_line", documents,
         join({{{"bh", text}, {"idbh", integer}, {"flag", text}, {"rq", datetime}},
               goods(),
               {{"mdmc", text}, {"spjj", decimal}, {"jhsl", decimal}, {"ysje", decimal}, {"empname", text}}}),
         "bh", "flag"},

        {"quotation_head", documents, offer_head(), "bh"},
        {"quotation_lines", documents,
         join({goods_line(), {{"mdmc", text}, {"spsj", decimal}, {"xssl", decimal}, {"xsje", decimal}}}), "bh"},
        {"order_head", documents, offer_head(), "bh"},
        {"order_lines", documents,
         join({goods_line(), {{"mdmc", text}, {"spjj", decimal}, {"jhsl", decimal}, {"ysje", decimal}}}), "bh"},
        {"repair_head",
         documents,
         {{"djbh", text},      {"idbh", integer},   {"rq_in", datetime},   {"rq_out", datetime}, {"khmc", text},
          {"linkman", text},   {"tel", text},       {"emp2", text},        {"spmc", text},       {"splb", text},
          {"spbh", text},      {"spys", text},      {"ggxh", text},        {"spflag", text},     {"djflag", text},
          {"demo", text},      {"je_dep", decimal}, {"je_stuff", decimal}, {"je_man", decimal},  {"je_sum", decimal},
          {"money_char", text}},
         "djbh"},
        {"repair_parts",
         documents,
         {{"djbh", text}, {"idbh", integer}, {"spmc", text}, {"sl", decimal}, {"je", decimal}},
         "djbh"},
        {"repair_labour", documents, {{"djbh", text}, {"idbh", integer}, {"spmc", text}, {"je", decimal}}, "djbh"},

        {"doc_ledger", postings, join({cash_entry(), {{"flag", text}}}), "bh", "types"},
        // The moves as stored, read through the view `stock_moves`, which shows each move's
        // warehouse by its name.
        {"move_warehouses", postings, {{"mdmc", text}}},
        {"stock_move_rows", postings,
         join({{{"bh", text}, {"idbh", integer}, {"types", text}, {"rq", datetime}, {"khmc", text}},
               goods(),
               {{"warehouse", integer}, {"sl", decimal}, {"spjj", decimal}, {"empname", text}, {"demo", text}}}),
         "bh", "types"},
        {"cash_journal", postings, cash_entry(), "bh", "types"},
        {"receivables", postings, ledger_entry(), "bh", "types"},
        {"payables", postings, ledger_entry(), "bh", "types"},
        {"stock_totals",
         derived,
         {{"spmc", text},
          {"mdmc", text},
          {"sl", decimal},
          {"moves", integer},
          {"last_move", datetime},
          {"batches", decimal},
          {"batch_value", decimal},
          {"unpriced", integer},
          {"transfers_in", decimal},
          {"transfer_value", decimal}}},
    };
}

}  // namespace

const std::vector<Table>& tables() {
    // Built on the first call, which the language makes safe against concurrent first calls, and
    // const from then on. The vector never grows or moves, so pointers to its elements stay valid
    // until the program ends.
    static const std::vector<Table> all = make_tables();
    return all;
}

const Table* find_table(std::string_view name) {
    // Must stay a reference: the pointer returned below points into this vector, and with a copy
    // it would dangle.
    const auto& all = tables();
    // An exact, case-sensitive comparison; an unknown name gives a null pointer, which the caller
    // has to test for.
    auto it = std::find_if(all.begin(), all.end(), [&](const Table& t) { return t.name == name; });
    return it == all.end() ? nullptr : &*it;
}

std::vector<const Table*> tables_of(Data data) {
    std::vector<const Table*> found;
    // Bound by reference because the address is kept; the address of a loop copy would be dead
    // after each turn.
    for (const auto& table : tables())
        if (table.data == data) found.push_back(&table);
    return found;
}

}  // namespace books

namespace books {
namespace {

// The column names that hold each kind of name, whatever the table. A new column under another
// name, say a third transfer warehouse, is passed over by renames until it is added here.
// `stock_move_rows` needs no entry for its integer `warehouse`, since the name itself stands in
// `move_warehouses`.`mdmc`.
std::vector<std::string_view> columns_named(Name name) {
    switch (name) {
        case Name::warehouse:
            return {"mdmc", "mdmc1", "mdmc2"};
        case Name::unit:
            return {"ggdw", "spdw"};
        case Name::category:
            return {"splb"};
    }
    // Each enumerator returns above, so only a value cast from outside the enum gets here. The
    // throw also ends the function for such a value, where running off the end would be undefined.
    throw std::invalid_argument("unknown name");
}

}  // namespace

// The views returned refer to string literals, so a Place may be kept for any length of time.
Place list_of(Name name) {
    switch (name) {
        case Name::warehouse:
            return {"mdmc_ml", "mdmc"};
        case Name::unit:
            return {"ggdw_ml", "ggdw"};
        case Name::category:
            return {"splb_ml", "splb"};
    }
    throw std::invalid_argument("unknown name");
}

std::optional<Name> name_held_by(std::string_view column) {
    // The three sets of column names do not overlap, so at most one can match and the order of the
    // search does not matter. The names are spelled out here, so a new enumerator has to be added
    // to this loop as well as to both switches.
    for (Name name : {Name::warehouse, Name::unit, Name::category}) {
        const auto names = columns_named(name);
        if (std::find(names.begin(), names.end(), column) != names.end()) return name;
    }
    return std::nullopt;
}

bool listed(rt::sql::Transaction& books, Name name, const std::string& text) {
    const auto list = list_of(name);
    // Table and column cannot be bound as SQL parameters, so they are spliced in, and they come
    // only from the literals in list_of. The text is bound. One row is enough for the answer,
    // hence the limit.
    return books
        .select_one("select 1 from " + std::string(list.table) + " where " + std::string(list.column) + " = ?1 limit 1",
                    {rt::Value(text)})
        .has_value();
}

// Finds the places by walking the whole schema. For a warehouse that makes 13: `transfer_lines`
// counts twice, for `mdmc1` and `mdmc2`, and `move_warehouses` stands in for all the moves.
std::vector<Place> holding(Name name) {
    const auto list = list_of(name);
    const auto names = columns_named(name);
    std::vector<Place> places;
    // The list table has to be skipped by name because its own column matches too, such as
    // `ggdw_ml`.`ggdw` for a unit; that row is left to the caller.
    for (const auto& table : tables()) {
        // The stock totals follow their moves by themselves.
        if (table.name == list.table || table.data == Data::derived) continue;
        // No break after a match: a table with two matching columns must yield two places, or one
        // of them would keep the old name.
        for (const auto& column : table.columns)
            if (std::find(names.begin(), names.end(), column.name) != names.end())
                places.push_back({table.name, column.name});
    }
    return places;
}

void carry_rename(rt::sql::Transaction& books, Name name, const std::string& from, const std::string& to,
                  const std::function<void(long, long)>& step) {
    // With equal names there is nothing to carry: no statement runs and `step` is not called at
    // all.
    if (from == to) return;
    // Collected before the first update so that `step` can be given the total from the start.
    const auto places = holding(name);
    long done = 0;
    for (const auto& place : places) {
        // Called before the place is updated, with the number already finished: for 13 places it
        // hears 0 of 13 first and 12 of 13 last. The test matters because the default is an empty
        // std::function, and calling one throws.
        if (step) step(done++, static_cast<long>(places.size()));
        const std::string column(place.column);
        // The new name is ?1 and the old one ?2. Where rows already bear the new name the two
        // groups merge, and renaming back would then take both.
        const auto rename = [&] {
            books.execute("update " + std::string(place.table) + " set " + column + " = ?1 where " + column + " = ?2",
                          {rt::Value(to), rt::Value(from)});
        };
        // The rows go first: rename_totals is meant for moves whose column already holds the new
        // name.
        rename();
        // The moves name the warehouse by its keys, which now bear the new name: their totals
        // follow it.
        if (keeps_totals(place.table, place.column)) rename_totals(books, place.column, from, to);
    }
}

}  // namespace books
