// Every document print that has a remark prints it below the totals; the transfer, which keeps
// none, prints no caption for one.
#include <gtest/gtest.h>

#include "host/offers/offer_grids.h"
#include "host/prints/document_print.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/services/grid_print.h"
#include "tests/support/books.h"

namespace {

// One print with the tables that feed it, so that a single loop can fill and check them all.
struct Kept {
    const char* print;
    const char* head;  // null: the lines carry the document
    const char* lines;
};

TEST(DocumentPrint, TheRemarkPrintsBelowTheTotalsWhereTheDocumentKeepsOne) {
    rt::sql::Transaction sql;
    testing_support::Books books{sql};
    // The prints are registered before the loop, because each DataStore below is made from a
    // print's name alone.
    host::add_trade_prints();
    host::add_stock_prints();
    host::add_offer_grids();
    const std::string remark = "周五前送货上门，请带好发票和保修卡，收货人王先生，电话13800000000";
    // All cases use the number 20140310-0001; they do not collide, since each has tables of its
    // own.
    for (const Kept& kept : {Kept{"dw_print_sales", "sales_head", "sales_lines"},
                             Kept{"dw_print_sales_reback", "sales_reback_head", "sales_reback_lines"},
                             Kept{"dw_print_stock", "purchase_head", "purchase_lines"},
                             Kept{"dw_print_stock_reback", "stock_reback_head", "stock_reback_lines"},
                             Kept{"dw_print_quotation", "quotation_head", "quotation_lines"},
                             Kept{"dw_print_order", "order_head", "order_lines"},
                             Kept{"dw_print_material_issue", "ware_stock_struct_head", "ware_stock_struct_line"},
                             Kept{"dw_print_transfer", nullptr, "transfer_lines"}}) {
        if (kept.head)
            books.run(std::string("insert into ") + kept.head + " (bh, rq, demo) values ('20140310-0001', " +
                      "'2014-03-10 09:00:00', '" + remark + "')");
        books.run(std::string("insert into ") + kept.lines + " (bh, idbh, spmc) values ('20140310-0001', 1, '螺丝')");
        rt::dw::DataStore print(kept.print);
        print.set_trans_object(sql);
        // Exactly one row, as one line was inserted. Without it the text checks below would have
        // no document to judge.
        ASSERT_EQ(print.retrieve({rt::Value("20140310-0001")}), 1) << kept.print;
        const rt::print::Document paper = rt::print::paginate(rt::print::plan(print));
        const std::string text = paper.text();
        // The transfer has no head row and so no remark; the checks of order below need a caption
        // and are skipped for it.
        if (!kept.head) {
            EXPECT_EQ(text.find("备注"), std::string::npos) << text;
            continue;
        }
        const auto at = [&](const std::string& part) { return text.find(part); };
        // This must be an ASSERT: find answers npos, the largest value, for missing text, so
        // without a caption the next comparison would pass by mistake. The line break in the text
        // sought requires the remark to begin on its own line under the caption.
        ASSERT_NE(at("备注：\n" + remark), std::string::npos) << kept.print << "\n" << text;
        EXPECT_LT(at("合计金额"), at("备注")) << text;
        EXPECT_LT(at("备注"), at("签字")) << text;
    }
}

}  // namespace
