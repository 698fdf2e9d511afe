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

// The batches newest first, a page at a time from after the last one read (by date, then row id),
// so that a batch written meanwhile by another copy of the program is neither skipped nor counted twice.
std::string batch_query(bool after) {
    std::string kinds;
    for (auto kind : kinds::costing_batches) kinds += (kinds.empty() ? "'" : ", '") + std::string(kind) + "'";
    return "select sl, spjj, rq, id from stock_moves where spmc = ?1 and types in (" + kinds +
           ") and decimal_cmp(sl, '0') > 0" + (after ? " and (rq < ?3 or (rq = ?3 and id < ?4))" : "") +
           " order by rq desc, id desc limit ?2";
}

// The value of `quantity` (above 0) taken from the newest batches. What is on hand came last, so a
// few batches mostly cover it, however many years of them the goods item has.
rt::Decimal value_of(rt::sql::Transaction& books, const std::string& spmc, const rt::Decimal& quantity) {
    static const std::string first = batch_query(false), next = batch_query(true);
    constexpr long page = 32;
    rt::Decimal value;
    rt::Decimal rest = quantity;
    std::vector<rt::Value> args{rt::Value(spmc), rt::Value(page)};
    for (;;) {
        const auto batches = books.query(args.size() == 2 ? first : next, args);
        for (const auto& batch : batches.rows) {
            const rt::Decimal size = batch[0].as_num().or_zero();
            const rt::Decimal price = batch[1].as_num().or_zero();
            value += (rest - size).sign() >= 0 ? size * price : rest * price;
            rest -= size;
            if (rest.sign() <= 0) return value;
        }
        if (long(batches.rows.size()) < page) return value;
        args.resize(2);
        args.push_back(batches.rows.back()[2]);
        args.push_back(batches.rows.back()[3]);
    }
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
