// The audit itself: books of whole documents pass it, and each kind of document cut short by one
// row is found.
#include "books_audit.h"

#include <gtest/gtest.h>

#include "child.h"
#include "run_folder.h"
#include "runtime/sql/transaction.h"

namespace processes {
namespace {

TEST(BooksAudit, FindsEachKindOfDocumentCutShort) {
    RunFolder folder("stockbook-audit");
    const auto whole = folder.path("whole.db");
    Child run(SCENARIO_PROGRAM, {"--db", whole.string(), folder.script("stock_saves.txt", 0).string()},
              folder.path("run.out"));
    // Waiting lets the program finish before its books are copied; any code but 0 ends the test
    // and shows the program's output.
    ASSERT_EQ(run.wait(), 0) << run.output();
    // The cuts prove something only if the uncut books have no faults: one already here would be
    // copied into every round and satisfy the expectation at the end of the loop, whatever the cut
    // did.
    ASSERT_TRUE(audit_books(whole).faults.empty());

    // Each statement removes or changes what one save writes with the rest of its document.
    const std::vector<std::string> cuts{
        "delete from stock_moves where types = '库存损益'",
        "delete from gain_loss_head",
        "delete from price_adjust_lines",
        "delete from payables where types = '库存调价'",
        "delete from stock_moves where types = '库存调价' and sl not like '-%'",
        "update stock_moves set sl = '-3' where types = '领料出库'",
        "delete from stock_moves where types = '成品入库'",
        "delete from stock_moves where types = '期初库存'",
        "update opening_stock_lines set jhsl = '6'",
        "delete from repair_labour",
        "delete from cash_journal where types = '营业收入'",
        "update repair_head set djflag = '在修'",
        "delete from splb_ml where splb like '类%'",
        "delete from ggdw_ml where ggdw like '盒%'",
        "update mdmc_ml set mdmc = '车间' where mdmc like '二车间%'",
        "update stock_totals set sl = decimal_add(sl, '1') where id = (select min(id) from stock_totals)",
        "drop trigger stock_moves_changed",
    };
    for (const auto& cut : cuts) {
        const auto books = folder.path("cut.db");
        // Every round starts again from the whole books, so cuts do not add up and a fault found
        // belongs to this round's statement alone.
        std::filesystem::copy_file(whole, books, std::filesystem::copy_options::overwrite_existing);
        {
            // The connection lives only in this block, so it is gone before the audit reads the
            // file and the next round copies over it.
            rt::sql::Transaction file;
            file.open(books, rt::sql::Open::existing_only);
            rt::sql::UnitOfWork work(file);
            file.execute(cut);
            work.commit();
        }
        // A cut that goes unnoticed is reported by its statement, and the loop goes on.
        EXPECT_FALSE(audit_books(books).faults.empty()) << cut;
    }
}

}  // namespace
}  // namespace processes
