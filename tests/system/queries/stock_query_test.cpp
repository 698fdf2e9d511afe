#include "system/queries/stock_query.h"

#include <gtest/gtest.h>

#include "tests/support/books.h"

namespace {

// Ten years of incoming batches are read for all goods at once: from their own index alone, in
// the order in which they are taken, so that nothing is sorted and no row is sought in the table.
TEST(StockQuery, TheBatchesOfManyGoodsComeFromTheirIndexInOrder) {
    rt::sql::Transaction sql;
    testing_support::Books books{sql};
    const std::vector<rt::Value> names{rt::Value("钉"), rt::Value("线"), rt::Value("布")};
    std::string plan;
    for (const auto& row : sql.query("explain query plan " + stock_query::batches_of(names.size()), names).rows)
        plan += row.back().display() + "\n";
    EXPECT_NE(plan.find("SEARCH stock_moves USING COVERING INDEX stock_moves_batches (spmc=?)"), std::string::npos)
        << plan;
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
}

}  // namespace
