#include "coredocs/document_functions/costing.h"

#include "common/vocabulary.h"
#include "runtime/sql/transaction.h"

namespace costing {
namespace {

// The quantity on hand in every warehouse together; 0 when nothing has ever moved.
rt::Num on_hand(rt::sql::Transaction& books, const std::string& spmc) {
    const auto row = books.select_one("select decimal_sum(sl) from stock_on_hand where spmc = ?1", {rt::Value(spmc)});
    return row ? row->front().as_num() : rt::Num();
}

std::string batch_query() {
    std::string kinds;
    for (auto kind : kinds::costing_batches) kinds += (kinds.empty() ? "'" : ", '") + std::string(kind) + "'";
    return "select sl, spjj from stock_moves where spmc = ?1 and types in (" + kinds +
           ") and decimal_cmp(sl, '0') > 0 order by rq desc, id desc";
}

// The value of `quantity` (above 0) taken from the newest batches. A goods item that sells every
// day has thousands of batches, of which the stock takes a few: the read ends with the last one
// it needs.
rt::Decimal value_of(rt::sql::Transaction& books, const std::string& spmc, const rt::Decimal& quantity) {
    static const std::string query = batch_query();
    rt::Decimal value;
    rt::Decimal rest = quantity;
    books.each(query, {rt::Value(spmc)}, [&](const rt::sql::Row& batch) {
        const rt::Decimal size = batch[0].as_num().or_zero();
        const rt::Decimal price = batch[1].as_num().or_zero();
        value += (rest - size).sign() >= 0 ? size * price : rest * price;
        rest -= size;
        return rest.sign() > 0;
    });
    return value;
}

rt::Decimal catalogue_price(rt::sql::Transaction& books, const std::string& spmc) {
    const auto row = books.select_one("select spjj from commod where spmc = ?1 order by id limit 1", {rt::Value(spmc)});
    return row ? row->front().as_num().or_zero() : rt::Decimal();
}

}  // namespace

rt::Decimal unit_cost(rt::sql::Transaction& books, const std::string& spmc) {
    const rt::Num quantity = on_hand(books, spmc);
    if (quantity.is_null() || quantity.value().sign() <= 0) return catalogue_price(books, spmc);
    return value_of(books, spmc, quantity.value()) / quantity.value();
}

rt::Num moving_average(rt::sql::Transaction& books, const std::string& spmc, const rt::Num& quantity,
                       const rt::Num& price) {
    const rt::Num stock = on_hand(books, spmc);
    const bool have_stock = !stock.is_null() && stock.value().sign() > 0;
    const rt::Num held = have_stock ? stock : rt::Num(0);
    const rt::Num value = have_stock ? rt::Num(value_of(books, spmc, stock.value())) : rt::Num(0);
    const rt::Num divisor = held + quantity;
    if (divisor.is_null() || divisor.value().is_zero()) return rt::Num(0);
    return (value + quantity * price) / divisor;
}

}  // namespace costing
