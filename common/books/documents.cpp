// Where each kind of document lives under its number, and the statements built from that.
#include <stdexcept>
#include <string>

#include "common/books/tables.h"
#include "common/vocabulary.h"
#include "runtime/sql/transaction.h"

namespace books {
namespace {

struct Home {
    Document document;
    std::vector<std::string_view> own;    // its own tables
    std::string_view flag = {};           // its kind in tables it shares with another kind
    std::vector<std::string_view> kinds;  // its `types` in the posting tables
};

const std::vector<Home>& homes() {
    using enum Document;
    static const std::vector<Home> all{
        {sales, {"sales_head", "sales_lines"}, {}, {kinds::sales}},
        {sales_return, {"sales_reback_head", "sales_reback_lines"}, {}, {kinds::sales_return}},
        {purchase, {"purchase_head", "purchase_lines"}, {}, {kinds::purchase}},
        {purchase_return, {"stock_reback_head", "stock_reback_lines"}, {}, {kinds::purchase_return}},
        {transfer, {"transfer_lines"}, {}, {kinds::transfer}},
        {opening_stock, {"opening_stock_lines"}, {}, {kinds::opening_stock}},
        {gain_loss, {"gain_loss_head", "gain_loss_lines"}, {}, {kinds::gain_loss}},
        {price_adjust, {"price_adjust_head", "price_adjust_lines"}, {}, {kinds::price_adjust}},
        {material_issue,
         {"ware_stock_struct_head", "ware_stock_struct_line"},
         kinds::material_issue,
         {kinds::material_issue}},
        {finished_goods,
         {"ware_stock_struct_head", "ware_stock_struct_line"},
         kinds::finished_goods,
         {kinds::finished_goods}},
        {quotation, {"quotation_head", "quotation_lines"}, {}, {}},
        {order, {"order_head", "order_lines"}, {}, {}},
        // A settled repair is booked as business income under the repair's number.
        {repair, {"repair_head", "repair_parts", "repair_labour"}, {}, {cash::business_income}},
        {cash_income, {}, {}, {cash::income.begin(), cash::income.end()}},
        {cash_outlay, {}, {}, {cash::outlay.begin(), cash::outlay.end()}},
    };
    return all;
}

const Table& table_named(std::string_view name) {
    const Table* table = find_table(name);
    if (!table) throw std::logic_error("no table " + std::string(name));
    return *table;
}

// Its own tables and, with `postings`, what it posted.
std::vector<Stored> places_of(Document document, bool postings) {
    std::vector<Stored> places;
    for (const auto& home : homes()) {
        if (home.document != document) continue;
        for (auto name : home.own) {
            const Table& table = table_named(name);
            if (table.kind.empty())
                places.push_back({table.name, table.number, {}, {}});
            else
                places.push_back({table.name, table.number, table.kind, {home.flag}});
        }
        if (!postings || home.kinds.empty()) continue;
        for (const Table* table : tables_of(Data::postings))
            if (!table->number.empty()) places.push_back({table->name, table->number, table->kind, home.kinds});
    }
    return places;
}

// A cell in a form that tells null, an integer and a text apart and shows where each text ends.
void add_cell(std::string& content, const rt::sql::RowReader& row, int column) {
    using Kind = rt::sql::RowReader::Cell::Kind;
    const auto cell = row.cell(column);
    switch (cell.kind) {
        case Kind::null:
            content += 'n';
            return;
        case Kind::integer:
            content += 'i' + std::to_string(cell.integer) + ';';
            return;
        case Kind::real:
            content += 'r' + row[column].display() + ';';
            return;
        case Kind::text:
            content += 't' + std::to_string(cell.text.size()) + ':';
            content += cell.text;
            return;
    }
}

void remove_from(rt::sql::Transaction& books, const std::vector<Stored>& places, const std::string& number) {
    for (const auto& place : places) {
        const Removal made = removal(place, number);
        books.execute(made.statement, std::vector<rt::Value>(made.values.begin(), made.values.end()));
    }
}

}  // namespace

std::vector<Stored> stored_under(Document document) { return places_of(document, true); }

Removal removal(const Stored& place, const std::string& number) {
    return rows_under("delete from " + std::string(place.table), place, number);
}

Removal rows_under(std::string statement, const Stored& place, const std::string& number) {
    // Table and column names come from the list above; every value is bound.
    Removal made{std::move(statement) + " where " + std::string(place.number) + " = ?1", {number}};
    if (place.kind_column.empty()) return made;
    // The number finds the few rows; the unary plus keeps SQLite off an index of the kind, which
    // would walk every document of the kind ever posted.
    made.statement += " and +" + std::string(place.kind_column) + " in (";
    for (std::size_t k = 0; k < place.kinds.size(); ++k) {
        made.statement += (k ? ", ?" : "?") + std::to_string(k + 2);
        made.values.emplace_back(place.kinds[k]);
    }
    made.statement += ")";
    return made;
}

void remove_document(rt::sql::Transaction& books, Document document, const std::string& number) {
    remove_from(books, places_of(document, true), number);
}

void remove_own_rows(rt::sql::Transaction& books, Document document, const std::string& number) {
    remove_from(books, places_of(document, false), number);
}

std::string stored_content(rt::sql::Transaction& books, Document document, const std::string& number) {
    std::vector<Stored> places = places_of(document, false);
    if (places.empty()) places = stored_under(document);
    std::string content;
    bool any = false;
    for (const Stored& place : places) {
        const Table& table = table_named(place.table);
        std::string columns;
        for (const Column& column : table.columns) columns += (columns.empty() ? "" : ", ") + std::string(column.name);
        Removal read = rows_under("select " + columns + " from " + std::string(place.table), place, number);
        read.statement += " order by id";
        books.walk(read.statement, std::vector<rt::Value>(read.values.begin(), read.values.end()),
                   [&](const rt::sql::RowReader& row) {
                       any = true;
                       for (int c = 0; c < row.size(); ++c) add_cell(content, row, c);
                       return true;
                   });
        // Where one place ends, so that rows cannot pass from one place to the next unseen.
        content += '|';
    }
    return any ? content : std::string();
}

bool number_in_use(rt::sql::Transaction& books, const std::string& number) {
    static const std::string statement = [] {
        std::string text;
        for (const auto& table : tables()) {
            if (table.number.empty()) continue;
            text += text.empty() ? "select " : " or ";
            text +=
                "exists (select 1 from " + std::string(table.name) + " where " + std::string(table.number) + " = ?1)";
        }
        return text;
    }();
    const auto row = books.select_one(statement, {rt::Value(number)});
    return row && row->front().as_integer().value_or(0) != 0;
}

}  // namespace books
