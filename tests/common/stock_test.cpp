/*
 * Checks what stock documents do to the books: transfers, gains and losses, price adjustments,
 * issues, receipts and the opening stock. The tests build a record from ready-made lines of one
 * goods item, save it in a committed unit of work and then query stock, balances, catalogue and
 * stored rows. Saving again under the same number is a recurring case: stock and balances must
 * then look as if only the last save had taken place.
 */
#include "common/books/stock.h"

#include <gtest/gtest.h>

#include "common/vocabulary.h"
#include "tests/support/books.h"

namespace {

using books::StockBooks;
using books::StockLine;
using books::StockRecord;

const rt::DateTime day{rt::Date(2014, 3, 10), rt::Time(9, 0, 0)};

// Leaves the target, the flag and the new price unset; a test fills in what its kind needs. The
// amount is worked out once, here, and does not follow later changes of price or quantity.
StockLine goods(long idbh, const char* mdmc, rt::Num price, rt::Num quantity) {
    StockLine line;
    line.idbh = idbh;
    line.spmc = "螺丝";
    line.spbh = "L01";
    line.sptm = "--";
    line.splb = "五金";
    line.ggdw = "个";
    line.ggxh = "--";
    line.spys = "--";
    line.mdmc = mdmc;
    line.price = price;
    line.quantity = quantity;
    line.amount = price * quantity;
    return line;
}

rt::Decimal dec(const char* text) { return *rt::Decimal::parse(text); }

class StockBooksTest : public ::testing::Test {
  protected:
    // Commits only if the save gets through; when it throws, the unit of work ends uncommitted and
    // rolls back.
    void replace(const StockBooks& stock, const StockRecord& record) {
        rt::sql::UnitOfWork work{sql};
        books::replace(sql, stock, record);
        work.commit();
    }
    // Answers whether a document of this kind stood under the number; it commits either way.
    bool remove(const StockBooks& stock, const std::string& bh) {
        rt::sql::UnitOfWork work{sql};
        const bool removed = books::remove(sql, stock, bh);
        work.commit();
        return removed;
    }
    std::string on_hand(const char* mdmc) {
        // A warehouse that no move has reached holds nothing.
        return books.value("select coalesce((select sl from stock_on_hand where spmc = '螺丝' and mdmc = ?1), '0')",
                           {mdmc});
    }
    // Counts only rows numbered D1, so what ten_in_stock books under P1 never shows. Some tables
    // call their number djbh, hence the second parameter.
    std::string count(const char* table, const char* number = "bh") {
        return books.value(std::string("select count(*) from ") + table + " where " + number + " = 'D1'");
    }
    // Ten screws in the first warehouse, bought at 2.50 from 甲.
    void ten_in_stock() {
        // Written straight into the books and not through a document, so the starting point does
        // not hang on the saving under test: 10 pieces and a debt of 10 × 2.5 = 25.
        books.run(
            "insert into stock_moves (bh, types, rq, spmc, mdmc, sl, spjj) values"
            " ('P1', '进货', '2014-03-01 09:00:00', '螺丝', '仓库', '10', '2.5')");
        books.run("insert into payables (bh, types, khmc, ready_money) values ('P1', '进货', '甲', '25')");
    }

    rt::sql::Transaction sql;
    testing_support::Books books{sql};
};

TEST_F(StockBooksTest, ATransferAmendedSavedAgainAndDeletedMovesTheStockBothWays) {
    ten_in_stock();
    StockRecord transfer{.bh = "D1", .rq = day, .empname = "系统管理员"};
    transfer.lines.push_back(goods(1, "仓库", 2, 4));
    transfer.lines.back().target = "门店";

    struct Step {
        int quantity;
        const char *left, *right;
    };
    // From 10 pieces, moving 4 leaves 6 and 4, and amending to 3 leaves 7 and 3. If the first save
    // stayed in the books, the second would show 3 and 7 instead. The third pass repeats the
    // second to show that an unchanged save changes nothing.
    for (const Step step : {Step{4, "6", "4"}, Step{3, "7", "3"}, Step{3, "7", "3"}}) {
        transfer.lines[0].quantity = step.quantity;
        replace(books::transfer, transfer);
        EXPECT_EQ(on_hand("仓库"), step.left);
        EXPECT_EQ(on_hand("门店"), step.right);
        EXPECT_EQ(count("transfer_lines"), "1");  // replaced, never added again
    }
    EXPECT_EQ(books.value("select count(*) from mdmc_ml where mdmc = '门店'"), "1");

    EXPECT_TRUE(remove(books::transfer, "D1"));
    EXPECT_EQ(on_hand("仓库"), "10");
    EXPECT_EQ(on_hand("门店"), "0");
    EXPECT_EQ(count("transfer_lines"), "0");
    EXPECT_FALSE(remove(books::transfer, "D1"));  // nothing left to delete: no success
}

TEST_F(StockBooksTest, ALossSavedTwiceStaysOneLossAndSwitchedToAGainRaisesTheStock) {
    books.run("insert into stock_moves (bh, types, spmc, mdmc, sl) values ('P1', '进货', '螺丝', '仓库', '20')");
    StockRecord record{.bh = "D1", .rq = day, .empname = "系统管理员"};
    record.lines.push_back(goods(1, "仓库", 2, 5));
    StockLine& line = record.lines[0];
    line.flag = "减少库存";

    for (int save = 0; save < 2; ++save) {
        // The second pass feeds the -5 of the first back in, and it must stay -5; 20 - 5 = 15 both
        // times.
        line.quantity = books::signed_quantity(line.flag, line.quantity);
        line.amount = line.price * line.quantity;
        replace(books::gain_loss, record);
        EXPECT_EQ(on_hand("仓库"), "15");
    }
    EXPECT_EQ(books.value("select tzsl || ' ' || tzje from gain_loss_lines where djbh = 'D1'"), "-5 -10");
    EXPECT_EQ(count("gain_loss_head", "djbh"), "1");

    line.flag = "增加库存";
    line.quantity = books::signed_quantity(line.flag, -line.quantity);  // the quantity entered, 5
    replace(books::gain_loss, record);
    // The gain takes the place of the loss: 20 + 5 = 25, not 15 + 5.
    EXPECT_EQ(on_hand("仓库"), "25");
}

TEST(SignedQuantity, ALoweringIsNeverPositiveAndARaiseKeepsWhatWasEntered) {
    const std::optional<std::string> lower = "减少库存", raise = "增加库存", none;
    EXPECT_EQ(books::signed_quantity(lower, 5), rt::Num(-5));
    EXPECT_EQ(books::signed_quantity(lower, -5), rt::Num(-5));  // typed negative: still a loss
    EXPECT_EQ(books::signed_quantity(lower, books::signed_quantity(lower, 5)), rt::Num(-5));  // twice: once
    // With no direction chosen the quantity counts as a loss.
    EXPECT_EQ(books::signed_quantity(none, 5), rt::Num(-5));
    EXPECT_EQ(books::signed_quantity(raise, 5), rt::Num(5));
    EXPECT_EQ(books::signed_quantity(raise, -2), rt::Num(-2));
    // An empty quantity stays null and does not turn into 0.
    EXPECT_TRUE(books::signed_quantity(lower, rt::Num()).is_null());
}

TEST_F(StockBooksTest, AnAdjustmentRevaluesTheStockAndRelievesThePayable) {
    ten_in_stock();
    StockRecord record{.bh = "D1", .rq = day, .empname = "系统管理员", .khmc = "甲", .ywy = "小王"};
    // Three of the ten pieces drop from 2.50 to 2.00, which lowers the debt by 3 × 0.50 = 1.50,
    // from 25 to 23.5.
    StockLine line = goods(1, "仓库", rt::Num(dec("2.50")), 3);
    line.new_price = rt::Num(dec("2.00"));
    line.new_amount = line.new_price * line.quantity;
    record.lines.push_back(line);
    books.run("insert into commod (spmc, spjj) values ('螺丝', '2.5')");

    replace(books::price_adjust, record);
    EXPECT_EQ(books.value("select je from payable_balance where khmc = '甲'"), "23.5");
    // The header and the payable name the operator chosen in the window; the moves the one at work.
    EXPECT_EQ(books.value("select empname from price_adjust_head where djbh = 'D1'"), "小王");
    EXPECT_EQ(books.value("select empname || ' ' || ywy from payables where bh = 'D1'"), "小王 小王");
    EXPECT_EQ(books.value("select distinct empname from stock_moves where bh = 'D1'"), "系统管理员");
    // Revaluing does not change the quantity: the two moves counted below cancel each other out.
    EXPECT_EQ(on_hand("仓库"), "10");
    EXPECT_EQ(books.value("select spjj from commod where spmc = '螺丝'"), "2");
    // The header holds the value at the new price, 3 × 2.00 = 6, not the difference.
    EXPECT_EQ(books.value("select je from price_adjust_head where djbh = 'D1'"), "6");
    EXPECT_EQ(books.value("select count(*) from stock_moves where bh = 'D1'"), "2");

    // Saving again replaces the entry; deleting takes it off and leaves the catalogue price.
    replace(books::price_adjust, record);
    EXPECT_EQ(books.value("select je from payable_balance where khmc = '甲'"), "23.5");
    EXPECT_TRUE(remove(books::price_adjust, "D1"));
    EXPECT_EQ(books.value("select je from payable_balance where khmc = '甲'"), "25");
    EXPECT_EQ(books.value("select spjj from commod where spmc = '螺丝'"), "2");
}

TEST_F(StockBooksTest, AnIssueAndAReceiptShareTheirTablesWithoutTouchingEachOther) {
    StockRecord receipt{.bh = "D1", .rq = day, .empname = "系统管理员", .demo = "一批"};
    receipt.lines.push_back(goods(1, "仓库", 3, 8));
    replace(books::finished_goods, receipt);
    EXPECT_EQ(on_hand("仓库"), "8");
    EXPECT_EQ(books.value("select spjj from commod where spmc = '螺丝'"), "3");  // a receipt prices the goods

    StockRecord issue = receipt;
    // Another number, as both kinds store in the same head and line tables. The price of 9 set
    // next differs from the receipt's 3, so that an issue pricing the catalogue would show.
    issue.bh = "D2";
    issue.lines[0].price = 9;
    issue.lines[0].quantity = 2;
    replace(books::material_issue, issue);
    EXPECT_EQ(on_hand("仓库"), "6");
    EXPECT_EQ(books.value("select spjj from commod where spmc = '螺丝'"), "3");  // an issue does not

    EXPECT_FALSE(remove(books::material_issue, "D1"));  // D1 is a receipt
    EXPECT_EQ(on_hand("仓库"), "6");
    EXPECT_TRUE(remove(books::finished_goods, "D1"));
    // Taking back the 8 received leaves the 2 issued uncovered: 6 - 8 = -2. The stock may go below
    // zero, and the deletion is not refused for it.
    EXPECT_EQ(on_hand("仓库"), "-2");
    EXPECT_EQ(count("ware_stock_struct_head"), "0");
    EXPECT_EQ(count("ware_stock_struct_line"), "0");
    EXPECT_EQ(books.value("select demo || ' ' || flag from ware_stock_struct_head where bh = 'D2'"), "一批 领料出库");
}

TEST_F(StockBooksTest, OpeningStockKeepsARealBarcodeAndListsThePlaceholderOnce) {
    books.run("insert into commod (spmc, sptm, spjj) values ('螺丝', '690001', '1')");
    // Opening stock goes under one fixed number, so each save replaces the whole set.
    StockRecord opening{.bh = std::string(books::opening_stock_number), .rq = day, .empname = "系统管理员"};
    opening.lines.push_back(goods(1, "仓库", 2, 5));
    opening.lines.push_back(goods(2, "门店", 2, 1));
    opening.lines[1].sptm = "";
    replace(books::opening_stock, opening);
    replace(books::opening_stock, opening);

    // The line's "--" must not overwrite the real barcode, while its price of 2 does replace the
    // old 1.
    EXPECT_EQ(books.value("select sptm || ' ' || spjj from commod where spmc = '螺丝'"), "690001 2");
    EXPECT_EQ(books.value("select count(*) from commod_sptm"), "1");  // "--" once, "" never
    EXPECT_EQ(on_hand("仓库"), "5");
    EXPECT_EQ(on_hand("门店"), "1");

    opening.lines.clear();  // an empty set clears the opening stock
    replace(books::opening_stock, opening);
    EXPECT_EQ(on_hand("仓库"), "0");
}

// Ten years of incoming batches are read from their own index alone, in the order in which they
// are taken, so that nothing is sorted, no row is sought in the table, and the walk can stop early.
TEST(BatchesRead, ComesFromTheIndexOfBatchesInOrder) {
    rt::sql::Transaction sql;
    testing_support::Books books{sql};
    std::string plan;
    // The last column of each plan row is the text that describes the step.
    for (const auto& row : sql.query("explain query plan " + books::batches_read(), {rt::Value("钉")}).rows)
        plan += row.back().display() + "\n";
    // A covering index holds every column the query needs, so the table itself is not read.
    EXPECT_NE(plan.find("SEARCH stock_move_rows USING COVERING INDEX stock_move_rows_incoming (spmc=?)"),
              std::string::npos)
        << plan;
    // SQLite names a TEMP B-TREE in the plan when it has to sort, so its absence shows that the
    // index order is used as it stands.
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
}

}  // namespace

// A goods name that a line brings into the catalogue is made from the line, its price included;
// a known one takes the line's price only where the kind prices its goods.
TEST_F(StockBooksTest, NewGoodsTakeTheLinePriceAndKnownGoodsOnlyWhereTheKindPricesThem) {
    struct Case {
        const char* what;
        const StockBooks& stock;
        bool known;
        const char* price;
    } cases[] = {
        {"a gain brings new goods", books::gain_loss, false, "3"},
        {"a gain leaves known goods", books::gain_loss, true, "1"},
        {"an issue brings new goods", books::material_issue, false, "3"},
        {"an issue leaves known goods", books::material_issue, true, "1"},
        {"a receipt prices known goods", books::finished_goods, true, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the catalogue so that the price found comes from this case and not from one
        // before.
        books.run("delete from commod");
        if (c.known) books.run("insert into commod (spmc, spjj) values ('螺丝', '1')");
        StockRecord record{.bh = "D1", .rq = day, .empname = "系统管理员"};
        StockLine line = goods(1, "仓库", 3, 2);
        line.flag = std::string(gain_loss_flags::increase);
        record.lines.push_back(line);
        replace(c.stock, record);
        EXPECT_EQ(books.value("select spjj from commod where spmc = '螺丝'"), c.price);
        // Known goods are matched by name and not added a second time.
        EXPECT_EQ(books.value("select count(*) from commod"), "1");
    }
}

// A transfer line that names no receiving warehouse keeps its stock in the books, at the warehouse
// of no name; the line itself is stored as it was entered.
TEST_F(StockBooksTest, ATransferToNoWarehouseKeepsItsStockAtTheWarehouseOfNoName) {
    ten_in_stock();
    StockRecord transfer{.bh = "D1", .rq = day, .empname = "系统管理员"};
    transfer.lines.push_back(goods(1, "仓库", 2, 4));
    replace(books::transfer, transfer);
    EXPECT_EQ(on_hand("仓库"), "6");
    // The move carries an empty name where the line keeps null, so the 4 pieces are found under
    // ''.
    EXPECT_EQ(on_hand(""), "4");
    // 10 bought, 4 out and 4 in: without the receiving move this would be 6.
    EXPECT_EQ(books.value("select decimal_sum(sl) from stock_moves where spmc = '螺丝'"), "10");
    EXPECT_EQ(books.value("select count(*) from transfer_lines where bh = 'D1' and mdmc2 is null"), "1");
}
