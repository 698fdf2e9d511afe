// The slip of a return shows what went back and what was refunded, though the books keep a
// return's quantities and money negative; a sale's slip shows what it stores.
#include <gtest/gtest.h>

#include "host/prints/document_print.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/services/grid_print.h"
#include "tests/support/books.h"

namespace {

struct Slip {
    const char* print;
    const char* head;
    const char* lines;
    const char* quantity;
    const char* amount;
    const char* sign;  // how the books keep the document's quantities and money
};

TEST(DocumentPrint, AReturnsSlipShowsWhatWentBackAndWasRefunded) {
    rt::sql::Transaction sql;
    testing_support::Books books{sql};
    host::add_trade_prints();
    for (const Slip& slip :
         {Slip{"dw_print_sales_reback", "sales_reback_head", "sales_reback_lines", "xssl", "xsje", "-"},
          Slip{"dw_print_stock_reback", "stock_reback_head", "stock_reback_lines", "jhsl", "ysje", "-"},
          Slip{"dw_print_sales", "sales_head", "sales_lines", "xssl", "xsje", ""}}) {
        const std::string sign = slip.sign;
        books.run(std::string("insert into ") + slip.head +
                  " (bh, rq, khmc, account_rec, ready_money, money_char) values ('20140310-0001',"
                  " '2014-03-10 09:00:00', '甲', '" +
                  sign + "25', '" + sign + "20', '" + (sign.empty() ? "" : "负") + "贰拾伍元整')");
        books.run(std::string("insert into ") + slip.lines + " (bh, idbh, spmc, " + slip.quantity + ", " + slip.amount +
                  ") values ('20140310-0001', 1, '螺丝', '" + sign + "2', '" + sign + "25')");
        rt::dw::DataStore print(slip.print);
        print.set_trans_object(sql);
        ASSERT_EQ(print.retrieve({rt::Value("20140310-0001")}), 1) << slip.print;
        EXPECT_EQ(print.get_item(1, slip.quantity).display(), "2") << slip.print;
        EXPECT_EQ(print.get_item(1, slip.amount).display(), "25") << slip.print;
        EXPECT_EQ(print.get_item(1, "account_rec").display(), "25") << slip.print;
        EXPECT_EQ(print.get_item(1, "ready_money").display(), "20") << slip.print;
        EXPECT_EQ(print.get_item(1, "money_char").display(), "贰拾伍元整") << slip.print;
        // Kept as a file, the slip goes by its title and number.
        const std::string name = rt::print::file_name(rt::print::paginate(rt::print::plan(print)));
        EXPECT_TRUE(name.ends_with(" 20140310-0001") && name.find(' ') == name.rfind(' ')) << name;
    }
}

}  // namespace
