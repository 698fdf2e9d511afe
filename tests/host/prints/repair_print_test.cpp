// A repair order's sheets read as a document does: the title, then the order's number, dates,
// customer and device, then the lines under their headings, the total and the places to sign.
#include <gtest/gtest.h>

#include "host/repairs/repair_grids.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/services/grid_print.h"
#include "tests/support/books.h"

namespace {

TEST(RepairPrint, TheOrderStandsAboveTheHeadingsOfItsLines) {
    rt::sql::Transaction sql;
    testing_support::Books books{sql};
    host::add_repair_prints();
    books.run(
        "insert into repair_head (djbh, rq_in, khmc, linkman, spmc, ggxh, emp2, je_dep, je_sum, money_char) values "
        "('20140310-0001', '2014-03-10 09:00:00', '零售客户', '李先生', '华为手机', 'P30', '张三', '10', '55', "
        "'伍拾伍元整')");
    books.run("insert into repair_parts (djbh, idbh, spmc, sl, je) values ('20140310-0001', 1, '屏幕', '2', '15.5')");
    books.run("insert into repair_labour (djbh, idbh, spmc, je) values ('20140310-0001', 1, '换屏', '24')");
    for (const char* sheet : {"d_repair_acceptance_print", "d_repair_settlement_print"}) {
        rt::dw::DataStore print(sheet);
        print.set_trans_object(sql);
        ASSERT_EQ(print.retrieve({rt::Value("20140310-0001")}), 2) << sheet;
        const std::string text = rt::print::paginate(rt::print::plan(print)).text();
        const auto at = [&](const std::string& part) { return text.find(part); };
        ASSERT_NE(at("单据编号：20140310-0001"), std::string::npos) << text;
        EXPECT_LT(at("单据编号：20140310-0001"), at("客户：零售客户")) << text;
        EXPECT_LT(at("机器：华为手机  P30"), at("类别")) << text;
        EXPECT_LT(at("类别"), at("屏幕")) << text;
        EXPECT_LT(at("屏幕"), at("换屏")) << text;
        // Once, at the top: not again above the labour or on each line.
        EXPECT_EQ(text.find("单据编号", at("单据编号") + 1), std::string::npos) << text;
        EXPECT_LT(at("换屏"), at("客户签字")) << text;
    }
}

}  // namespace
