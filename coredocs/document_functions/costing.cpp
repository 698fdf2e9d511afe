#include "coredocs/document_functions/costing.h"

#include "common/books/stock.h"
#include "runtime/sql/transaction.h"

namespace costing {
namespace {

// The goods' stock in every warehouse together, read in one statement from the totals kept with
// it: the quantity on hand (null when nothing has ever moved), and its batches' sizes, their value
// and how many of them have no price.
struct Stock {
    rt::Num quantity;
    rt::Decimal batches, batch_value;
    bool unpriced = false;
    bool on_hand() const { return !quantity.is_null() && quantity.value().sign() > 0; }
};

Stock stock_of(rt::sql::Transaction& books, const std::string& spmc) {
    const auto row = books.select_one(
        "select decimal_sum(sl), decimal_sum(batches), decimal_sum(batch_value), sum(unpriced) from stock_totals"
        " where spmc = ?1",
        {rt::Value(spmc)});
    if (!row) return {};
    return {(*row)[0].as_num(), (*row)[1].as_num().or_zero(), (*row)[2].as_num().or_zero(),
            (*row)[3].as_integer().value_or(0) > 0};
}

// The value of the stock on hand taken from the newest batches in every warehouse; transfers move
// stock between warehouses and bring none in. A goods item whose stock takes all its batches is
// valued without reading them, and any other walks the shorter way (books::walk_for). A batch
// without a price leaves the stock that takes it without a value: where the goods have one, the
// walk goes from the newest, and stops at it with null.
rt::Num value_of(rt::sql::Transaction& books, const std::string& spmc, const Stock& stock) {
    const rt::Decimal quantity = stock.quantity.value();
    books::BatchWalk walk = stock.unpriced ? books::BatchWalk{books::From::newest, quantity, rt::Decimal()}
                                           : books::walk_for(quantity, stock.batches, stock.batch_value);
    if (walk.done()) return walk.value;
    bool priced = true;
    // Each batch's values are taken from the statement only as the walk needs them: a transfer's
    // only for whether it is one, and no batch's warehouse.
    books.walk(books::batches_read(walk.from), {rt::Value(spmc)}, [&](const rt::sql::RowReader& batch) {
        if (batch[1].as_integer().value_or(0) != 0) return true;
        const rt::Decimal size = batch[2].as_num().or_zero();
        if (size.sign() <= 0) return true;
        const rt::Num price = batch[3].as_num();
        if (price.is_null()) return priced = false;
        walk.take(size, price.value());
        return !walk.done();
    });
    return priced ? rt::Num(walk.value) : rt::Num();
}

// The catalogue's purchase price: 0 for goods it lacks, null for goods it keeps without a price.
rt::Num catalogue_price(rt::sql::Transaction& books, const std::string& spmc) {
    const auto row = books.select_one("select spjj from commod where spmc = ?1 order by id limit 1", {rt::Value(spmc)});
    return row ? row->front().as_num() : rt::Num(0);
}

}  // namespace

rt::Num unit_cost(rt::sql::Transaction& books, const std::string& spmc) {
    const Stock stock = stock_of(books, spmc);
    if (!stock.on_hand()) return catalogue_price(books, spmc);
    return value_of(books, spmc, stock) / stock.quantity;
}

rt::Num moving_average(rt::sql::Transaction& books, const std::string& spmc, const rt::Num& quantity,
                       const rt::Num& price) {
    const Stock stock = stock_of(books, spmc);
    const bool have_stock = stock.on_hand();
    const rt::Num held = have_stock ? stock.quantity : rt::Num(0);
    const rt::Num value = have_stock ? value_of(books, spmc, stock) : rt::Num(0);
    const rt::Num divisor = held + quantity;
    if (divisor.is_null() || divisor.value().is_zero()) return rt::Num(0);
    return (value + quantity * price) / divisor;
}

}  // namespace costing
