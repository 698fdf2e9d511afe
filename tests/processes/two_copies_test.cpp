// Copies of the program on one file: saving at once they draw no number twice and lose no
// document; a window left open in one (lines typed, a query, a question, an amendment) shuts no
// other out; and a save that meets books kept busy beyond the wait is refused, told, and stored on
// a second try; a list read before another copy replaced one of its rows stores nothing over
// that row; and an amendment saved after another copy's amendment of the same sale is refused.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "books_audit.h"
#include "child.h"
#include "run_folder.h"
#include "runtime/sql/transaction.h"

namespace processes {
namespace {

using namespace std::chrono;

void expect_sound(const Audit& audit) {
    for (const auto& fault : audit.faults) ADD_FAILURE() << fault;
}

// The copy ends with every case of its scenario passed.
void expect_passed(Child& copy, int cases) {
    EXPECT_EQ(copy.wait(), 0) << copy.output();
    const std::string tally = "\n" + std::to_string(cases) + " passed, 0 failed";
    EXPECT_NE(("\n" + copy.output()).find(tally), std::string::npos) << copy.output();
}

void expect_books(const std::filesystem::path& books, long documents) {
    const auto audit = audit_books(books);
    expect_sound(audit);
    EXPECT_EQ(audit.documents, documents);
}

milliseconds since(steady_clock::time_point start) { return duration_cast<milliseconds>(steady_clock::now() - start); }

// Waits until the copy makes the file; false if it ended or a minute went by first.
bool reached(Child& copy, const std::filesystem::path& file) {
    const auto until = steady_clock::now() + minutes(1);
    while (!std::filesystem::exists(file)) {
        if (!copy.running() || steady_clock::now() > until) return false;
        std::this_thread::sleep_for(milliseconds(5));
    }
    return true;
}

void signal(const std::filesystem::path& file) { std::ofstream{file}; }

// One whole run of the saves beside whatever else is open; answers how long it took.
milliseconds saves_beside(const RunFolder& folder, const std::filesystem::path& books, const std::string& name) {
    const auto start = steady_clock::now();
    Child saver(SCENARIO_PROGRAM, {"--db", books.string(), folder.saves(1).string()}, folder.path(name));
    expect_passed(saver, 5);
    return since(start);
}

// What another copy finds while this one's windows stand open: the write lock free at once, and
// no read left open on the log, which a checkpoint that resets it would have to wait for.
void expect_books_free(const std::filesystem::path& books, const std::string& when) {
    rt::sql::Transaction other;
    other.open(books, rt::sql::Open::existing_only);
    auto start = steady_clock::now();
    { rt::sql::UnitOfWork work{other}; }
    EXPECT_LT(since(start), seconds(2)) << when << ": the write lock is held";
    start = steady_clock::now();
    auto checkpoint = other.select_one("pragma wal_checkpoint(truncate)");
    ASSERT_TRUE(checkpoint);
    EXPECT_EQ(checkpoint->front().as_integer(), 0) << when << ": a read is left open";
    EXPECT_LT(since(start), seconds(2)) << when << ": a read is left open";
}

TEST(TwoCopies, SavingAtOnceOnNewBooksDrawsNoNumberTwiceAndLosesNothing) {
    RunFolder folder("stockbook-copies");
    const auto books = folder.path("books.db");
    const int copies = copies_at_once(3), runs = rounds(4);
    const auto script = folder.saves(0).string();
    std::vector<std::string> arguments{"--db", books.string()};
    for (int run = 0; run < runs; ++run) arguments.push_back(script);
    std::vector<std::unique_ptr<Child>> running;
    // All of them start on a file that is not there yet, so they race to make the books too.
    for (int copy = 0; copy < copies; ++copy)
        running.push_back(
            std::make_unique<Child>(SCENARIO_PROGRAM, arguments, folder.path("copy-" + std::to_string(copy) + ".out")));
    for (auto& copy : running) expect_passed(*copy, 5 * runs);
    expect_books(books, 5 * runs * copies);
    // Each new partner is listed once, however many copies saved under its name at once.
    rt::sql::Transaction check;
    check.open(books, rt::sql::Open::read_only);
    auto partners = check.query("select khmc, count(*) from clientml group by khmc having count(*) > 1");
    for (const auto& row : partners.rows) ADD_FAILURE() << row[0].as_text().value_or("") << " is listed twice";
    std::cout << copies << " copies saved " << 5 * runs * copies << " documents at once\n";
}

// The copy whose windows stand open runs without a screen or through Qt's own widgets.
void windows_left_open(bool gui) {
    RunFolder folder(gui ? "stockbook-open-widgets" : "stockbook-open-windows");
    const auto books = folder.path("books.db");
    const auto alone = saves_beside(folder, books, "alone.out");
    std::vector<std::string> arguments{"--db", books.string(), folder.script("open_windows.txt", 1).string()};
    if (gui) arguments.insert(arguments.begin(), "--gui");
    Child holder(SCENARIO_PROGRAM, arguments, folder.path("holder.out"));

    // Where the copy stops, what stands open there, and the file that lets it go on.
    const struct {
        const char* reached;
        const char* open;
        const char* go_on;
    } stops[] = {
        {"windows-open", "a sale with lines typed and a query open", "saved-beside-windows"},
        {"lookup-open", "the goods look-up waiting over the sale", "saved-beside-lookup"},
        {"question-open", "the sale's question showing", "saved-beside-question"},
        {"amendment-open", "the sale open for amendment over the income query", "saved-beside-amendment"},
    };
    for (const auto& stop : stops) {
        ASSERT_TRUE(reached(holder, folder.path(stop.reached))) << holder.output();
        expect_books_free(books, stop.open);
        EXPECT_LT(saves_beside(folder, books, std::string(stop.reached) + ".out"), alone + seconds(3)) << stop.open;
        signal(folder.path(stop.go_on));
    }
    expect_passed(holder, 1);
    expect_books(books, 26);
}

TEST(TwoCopies, WindowsLeftOpenShutNoOtherCopyOut) { windows_left_open(false); }
TEST(TwoCopies, WidgetsLeftOpenShutNoOtherCopyOut) { windows_left_open(true); }

TEST(TwoCopies, ASaveShutOutBeyondTheWaitIsToldAndCanBeTriedAgain) {
    RunFolder folder("stockbook-busy");
    const auto books = folder.path("books.db");
    saves_beside(folder, books, "alone.out");
    Child clerk(SCENARIO_PROGRAM, {"--db", books.string(), folder.script("busy_save.txt", 1).string()},
                folder.path("clerk.out"));
    ASSERT_TRUE(reached(clerk, folder.path("ready-to-save"))) << clerk.output();
    {
        rt::sql::Transaction other;
        other.open(books, rt::sql::Open::existing_only);
        rt::sql::UnitOfWork busy{other};
        signal(folder.path("books-busy"));
        ASSERT_TRUE(reached(clerk, folder.path("refused"))) << clerk.output();
    }
    signal(folder.path("books-free"));
    expect_passed(clerk, 1);
    expect_books(books, 6);
}

// Row ids come back: once the last row is deleted, the next one added takes its id. A list read
// before that must not store its change over the new row.
TEST(TwoCopies, AListShownBeforeAnotherCopyReplacedARowDoesNotOverwriteIt) {
    RunFolder folder("stockbook-stale-list");
    const auto books = folder.path("books.db");
    Child clerk(SCENARIO_PROGRAM, {"--db", books.string(), folder.script("stale_list.txt", 1).string()},
                folder.path("clerk.out"));
    ASSERT_TRUE(reached(clerk, folder.path("list-open"))) << clerk.output();
    {
        rt::sql::Transaction other;
        other.open(books, rt::sql::Open::existing_only);
        rt::sql::UnitOfWork work{other};
        other.execute("delete from clientml where khmc = '乙'");
        other.execute("insert into clientml (khmc, flag, tel) values ('丙', '客户', '88')");
        work.commit();
    }
    signal(folder.path("row-replaced"));
    expect_passed(clerk, 1);
}

// Two copies hold one sale open for amendment; the first saves. The second's save is refused and
// told, and the books keep the first amendment whole: 3 at 25 = 75. The second copy runs without a
// screen or through Qt's own widgets.
void two_amendments(bool gui) {
    RunFolder folder(gui ? "stockbook-two-amendments-widgets" : "stockbook-two-amendments");
    const auto books = folder.path("books.db");
    std::vector<std::string> arguments{"--db", books.string(), folder.script("second_amendment.txt", 1).string()};
    if (gui) arguments.insert(arguments.begin(), "--gui");
    Child second(SCENARIO_PROGRAM, arguments, folder.path("second.out"));
    ASSERT_TRUE(reached(second, folder.path("second-open"))) << second.output();
    Child first(SCENARIO_PROGRAM, {"--db", books.string(), folder.script("first_amendment.txt", 1).string()},
                folder.path("first.out"));
    expect_passed(first, 1);
    signal(folder.path("first-saved"));
    expect_passed(second, 1);
    expect_sound(audit_whole(books));
    rt::sql::Transaction check;
    check.open(books, rt::sql::Open::read_only);
    const auto sale = check.select_one(
        "select l.xssl, l.spsj, l.xsje, h.account_rec, h.ready_money, (select sl from stock_on_hand where spmc = "
        "'扳手')"
        " from sales_lines l join sales_head h on h.bh = l.bh where l.bh = '20140310-0002'");
    ASSERT_TRUE(sale);
    std::vector<std::string> values;
    for (const auto& value : *sale) values.push_back(value.display());
    EXPECT_EQ(values, (std::vector<std::string>{"3", "25", "75", "75", "75", "-3"}));
}

TEST(TwoCopies, TheLaterOfTwoAmendmentsOfOneSaleIsToldAndDoesNotUndoTheEarlier) { two_amendments(false); }
TEST(TwoCopies, TheLaterOfTwoAmendmentsThroughTheWidgetsIsToldAndDoesNotUndoTheEarlier) { two_amendments(true); }

}  // namespace
}  // namespace processes
