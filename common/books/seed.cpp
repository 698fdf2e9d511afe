// The rows the books cannot do without, put back into a group of tables that was just emptied.
#include "common/books/stock_totals.h"
#include "common/books/tables.h"
#include "common/vocabulary.h"
#include "runtime/sql/transaction.h"

namespace books {
namespace {

void seed_lists(rt::sql::Transaction& books) {
    books.execute("insert into mdmc_ml (mdmc) select ?1 where not exists (select 1 from mdmc_ml where mdmc = ?1)",
                  {rt::Value(defaults::warehouse)});
    books.execute("insert into ggdw_ml (ggdw) select ?1 where not exists (select 1 from ggdw_ml where ggdw = ?1)",
                  {rt::Value(defaults::unit)});
    books.execute(
        "insert into clientml (khmc, flag) select ?1, ?2 where not exists (select 1 from clientml where khmc = ?1)",
        {rt::Value(defaults::customer), rt::Value(partners::customer)});
}

void seed_operators(rt::sql::Transaction& books) {
    // The administrator starts without a password; the login says so until one is set.
    books.execute(
        "insert into emp (empid, empname, emppass) select ?1, ?2, '' "
        "where not exists (select 1 from emp where empid = ?1 and empname = ?2)",
        {rt::Value(operators::administrator_id), rt::Value(operators::administrator)});
}

void seed_numbering(rt::sql::Transaction& books) {
    const auto rows = books.query("select count(*) from doc_counter");
    if (rows.rows.front().front().as_integer().value_or(0) == 1) return;
    books.execute("delete from doc_counter");
    // A day that is never today, so the first number of any day is 0001.
    books.execute("insert into doc_counter (counter, day) values ('0000', '00000000')");
}

}  // namespace

void seed(rt::sql::Transaction& books, Data data) {
    switch (data) {
        case Data::lists:
            seed_lists(books);
            break;
        case Data::operators:
            seed_operators(books);
            break;
        case Data::numbering:
            seed_numbering(books);
            break;
        case Data::documents:
        case Data::postings:
        case Data::derived:
            break;
    }
}

void initialise(rt::sql::Transaction& books, bool lists_too, const std::function<void(long, long)>& step) {
    std::vector<Data> emptied{Data::documents, Data::postings, Data::derived, Data::numbering};
    if (lists_too) emptied.push_back(Data::lists);
    long all = 0;
    for (Data data : emptied) all += static_cast<long>(tables_of(data).size());
    // Every move goes, and so every total: each table is emptied whole, not move by move.
    clear_wholesale(books, [&] {
        long done = 0;
        for (Data data : emptied) {
            for (const Table* table : tables_of(data)) {
                if (step) step(done++, all);
                books.execute("delete from " + std::string(table->name));
            }
            seed(books, data);
        }
    });
}

}  // namespace books
