#include "common/books/bill_of_materials.h"

#include <gtest/gtest.h>

#include "tests/support/books.h"

namespace {

books::BillLine material(const char* spmc, rt::Num sl, rt::Num spjj) {
    return {.spmc = spmc,
            .spdw = "块",
            .spbh = "--",
            .sptm = "--",
            .splb = "--",
            .spys = "--",
            .ggxh = "--",
            .sl = sl,
            .spjj = spjj};
}

class BillTest : public ::testing::Test {
  protected:
    void save(const std::string& product, const std::string& loaded, const std::vector<books::BillLine>& lines) {
        rt::sql::UnitOfWork work{sql};
        books::save_bill(sql, product, loaded, lines);
        work.commit();
    }
    std::string bill(const char* product) {
        return books.value(
            "select group_concat(idbh || ':' || spmc, ' ') from (select idbh, spmc from bom_lines where spmcfl = ?1 "
            "order by idbh)",
            {product});
    }
    rt::sql::Transaction sql;
    testing_support::Books books{sql};
};

TEST_F(BillTest, ASavedBillReplacesTheLoadedOneAndSkipsNamelessLines) {
    save("书架", "", {material("木板", 4, 3), material("", 1, 0), material("螺丝", 16, 1)});
    EXPECT_EQ(bill("书架"), "1:木板 2:螺丝");
    save("书架", "书架", {material("螺丝", 16, 1)});
    EXPECT_EQ(bill("书架"), "1:螺丝");
}

TEST_F(BillTest, LinesSavedUnderAnotherProductLeaveTheLoadedOneAndFollowTheStoredLines) {
    save("书架", "", {material("木板", 4, 3)});
    save("书桌", "", {material("桌腿", 4, 2)});
    save("书桌", "书架", {material("木板", 4, 3)});  // loaded as 书架, saved under a typed 书桌
    EXPECT_EQ(bill("书架"), "");
    EXPECT_EQ(bill("书桌"), "1:桌腿 2:木板");
}

TEST_F(BillTest, TheCatalogueLearnsMaterialsOnceAndPricesANewProductAtTheSumOfTheirPrices) {
    save("书架", "", {material("木板", 4, rt::Num(*rt::Decimal::parse("3.5"))), material("木板", 2, 1)});
    EXPECT_EQ(books.value("select count(*) from commod where spmc = '木板'"), "1");
    EXPECT_EQ(books.value("select spdw || ' ' || spjj from commod where spmc = '木板'"), "块 3.5");
    EXPECT_EQ(books.value("select spjj from commod where spmc = '书架'"), "4.5");  // unweighted: 3.5 + 1

    books.run("update commod set spjj = '9' where spmc = '书架'");
    save("书架", "书架", {material("木板", 1, 1)});
    EXPECT_EQ(books.value("select spjj from commod where spmc = '书架'"), "9");  // a known product keeps its price
}

// A material without a price leaves the new product without one, wherever it stands among the lines:
// both are priced 0, as every goods item the catalogue takes without a price, and not at what the
// other materials cost.
TEST_F(BillTest, AMaterialWithoutPriceLeavesANewProductWithoutPrice) {
    save("书桌", "", {material("桌腿", 4, 2), material("螺丝", 16, rt::Num()), material("桌面", 1, 3)});
    EXPECT_EQ(books.value("select coalesce(spjj, 'null') from commod where spmc = '书桌'"), "0");
    EXPECT_EQ(books.value("select coalesce(spjj, 'null') from commod where spmc = '螺丝'"), "0");
    EXPECT_EQ(books.value("select spjj from commod where spmc = '桌面'"), "3");
}

}  // namespace
