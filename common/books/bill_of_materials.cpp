/*
 * Replaces a product's stored material lines and adds to the catalogue the names it lacks. Old
 * lines go first, then the new ones are numbered, stored and totalled in one pass; the product
 * itself comes last because its price needs the whole total.
 */
#include "common/books/bill_of_materials.h"

#include "common/books/upkeep.h"
#include "runtime/sql/transaction.h"

namespace books {
namespace {

using rt::Value;

bool in_catalogue(rt::sql::Transaction& books, const Value& spmc) {
    return books.select_one("select 1 from commod where spmc = ?1 limit 1", {spmc}).has_value();
}

long last_line(rt::sql::Transaction& books, const std::string& product) {
    const auto row = books.select_one("select max(idbh) from bom_lines where spmcfl = ?1", {Value(product)});
    // max over no rows still yields one row, holding null, which counts as 0.
    return row ? row->front().as_integer().value_or(0) : 0;
}

}  // namespace

void save_bill(rt::sql::Transaction& books, const std::string& product, const std::string& loaded,
               const std::vector<BillLine>& lines) {
    if (!loaded.empty()) books.execute("delete from bom_lines where spmcfl = ?1", {Value(loaded)});
    long idbh = last_line(books, product);
    // The product's price is the sum of its materials' prices; one material without a price leaves
    // it without one, and so at the catalogue's 0, rather than priced at what the others cost.
    rt::Num price(0);
    for (const BillLine& l : lines) {
        // Skipped before the count moves, so blank lines leave no gap in the numbers.
        if (!l.spmc || l.spmc->empty()) continue;
        ++idbh;
        books.execute(
            "insert into bom_lines (spmcfl, idbh, spmc, sl, spdw, spbh, sptm, splb, spys, ggxh, spjj)"
            " values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
            {product, idbh, l.spmc, l.sl, l.spdw, l.spbh, l.sptm, l.splb, l.spys, l.ggxh, l.spjj});
        price = price + l.spjj;
        if (in_catalogue(books, l.spmc)) continue;
        add_goods(books, {{"spmc", l.spmc},
                          {"idbh", idbh},
                          {"spdw", l.spdw},
                          {"spbh", l.spbh},
                          {"sptm", l.sptm},
                          {"splb", l.splb},
                          {"spys", l.spys},
                          {"ggxh", l.ggxh},
                          {"spjj", l.spjj}});
    }
    // A product already listed is not repriced here; a new one with no lines enters at 0.
    if (!in_catalogue(books, Value(product))) add_goods(books, {{"spmc", product}, {"spjj", price}});
}

}  // namespace books
