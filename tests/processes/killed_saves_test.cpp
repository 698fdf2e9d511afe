// The program killed at random moments of a run of saves: afterwards the books open, are sound and
// hold only whole documents, and not one document that was stored before is lost.
#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <thread>

#include "books_audit.h"
#include "child.h"
#include "run_folder.h"

namespace processes {
namespace {

using namespace std::chrono;

// One whole run of the saves: it must pass, case by case.
milliseconds whole_run(const RunFolder& folder, const std::filesystem::path& books, int day) {
    const auto start = steady_clock::now();
    Child run(SCENARIO_PROGRAM, {"--db", books.string(), folder.saves(day).string()}, folder.path("whole.out"));
    const int code = run.wait();
    EXPECT_EQ(code, 0) << run.output();
    EXPECT_NE(("\n" + run.output()).find("\n5 passed, 0 failed"), std::string::npos) << run.output();
    return duration_cast<milliseconds>(steady_clock::now() - start);
}

void expect_sound(const Audit& audit, const std::string& when) {
    for (const auto& fault : audit.faults) ADD_FAILURE() << when << ": " << fault;
}

TEST(KilledSaves, BooksHoldOnlyWholeDocumentsAfterEveryKill) {
    RunFolder folder("stockbook-kills");
    const auto books = folder.path("books.db");
    whole_run(folder, books, 0);
    // Timed on books that are there already, as every later run finds them.
    const auto duration = whole_run(folder, books, 1);
    auto audit = audit_books(books);
    expect_sound(audit, "after two whole runs");
    ASSERT_EQ(audit.documents, 10);

    std::mt19937 random(seed());
    std::uniform_int_distribution<long> moment(0, duration.count() * 11 / 10);
    const int count = rounds(40);
    int killed = 0;
    for (int round = 2; round < count + 2 && !HasFailure(); ++round) {
        const long before = audit.documents;
        const milliseconds at{moment(random)};
        {
            Child run(SCENARIO_PROGRAM, {"--db", books.string(), folder.saves(round).string()}, folder.path("run.out"));
            std::this_thread::sleep_for(at);
            if (run.running()) {
                run.kill();
                ++killed;
            } else {
                EXPECT_EQ(run.wait(), 0) << run.output();
            }
            remove_runner_leftovers(run.pid());
        }
        audit = audit_books(books);
        const std::string when = "seed " + std::to_string(seed()) + ", round " + std::to_string(round) +
                                 ", killed at " + std::to_string(at.count()) + " ms";
        expect_sound(audit, when);
        EXPECT_GE(audit.documents, before) << when;
        EXPECT_LE(audit.documents, before + 5) << when;
    }
    // The books go on taking saves after it all.
    whole_run(folder, books, count + 2);
    audit = audit_books(books);
    expect_sound(audit, "after the last whole run");
    std::cout << killed << " of " << count << " runs killed, " << audit.documents << " documents stored\n";
}

}  // namespace
}  // namespace processes
