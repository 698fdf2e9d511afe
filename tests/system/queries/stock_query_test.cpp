#include "system/queries/stock_query.h"

#include <gtest/gtest.h>

#include "tests/support/books.h"

namespace {

// Ten years of incoming batches are read from their own index alone, in the order in which they
// are taken, so that nothing is sorted, no row is sought in the table, and the walk can stop early.
TEST(StockQuery, TheBatchesOfAGoodsItemComeFromTheirIndexInOrder) {
    rt::sql::Transaction sql;
    testing_support::Books books{sql};
    std::string plan;
    for (const auto& row : sql.query("explain query plan " + stock_query::batches(), {rt::Value("钉")}).rows)
        plan += row.back().display() + "\n";
    EXPECT_NE(plan.find("SEARCH stock_moves USING COVERING INDEX stock_moves_batches (spmc=?)"), std::string::npos)
        << plan;
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
}

}  // namespace
