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

// A run of saves that a start of the scenario runner goes through: its scripts, how many cases a
// whole run passes, and how many documents it adds at most.
struct Run {
    std::vector<std::string> scripts;
    int cases;
    long most_documents;
};

// The day's trade saves, then the sale amended and a transfer saved and deleted: five documents
// more when it runs whole, six when it stops between the transfer's save and its deletion.
const Run trade_run{{"saves.txt", "amend_and_delete.txt"}, 7, 6};
// The stock documents, a repair, a catalogue entry and a rename: one document of each kind more
// (the opening stock, one set of lines, is there from the first run on).
const Run stock_run{{"stock_saves.txt"}, 8, 6};

std::vector<std::string> run_of(const RunFolder& folder, const std::filesystem::path& books, const Run& run, int day) {
    std::vector<std::string> arguments{"--db", books.string()};
    for (const auto& script : run.scripts) arguments.push_back(folder.script(script, day).string());
    return arguments;
}

// One whole run: it must pass, case by case.
milliseconds whole_run(const RunFolder& folder, const std::filesystem::path& books, int day,
                       const Run& run = trade_run) {
    const auto start = steady_clock::now();
    Child child(SCENARIO_PROGRAM, run_of(folder, books, run, day), folder.path("whole.out"));
    const int code = child.wait();
    EXPECT_EQ(code, 0) << child.output();
    const std::string passed = "\n" + std::to_string(run.cases) + " passed, 0 failed";
    EXPECT_NE(("\n" + child.output()).find(passed), std::string::npos) << child.output();
    return duration_cast<milliseconds>(steady_clock::now() - start);
}

void expect_sound(const Audit& audit, const std::string& when) {
    for (const auto& fault : audit.faults) ADD_FAILURE() << when << ": " << fault;
}

// Two whole runs, then `count` runs killed at random moments, then a whole one: after each the
// books are sound, keep every document they held and gain no more than a run stores.
void kill_runs(const std::string& name, const Run& run, long after_two_whole, int count) {
    RunFolder folder(name);
    const auto books = folder.path("books.db");
    whole_run(folder, books, 0, run);
    // Timed on books that are there already, as every later run finds them.
    const auto duration = whole_run(folder, books, 1, run);
    auto audit = audit_books(books);
    expect_sound(audit, "after two whole runs");
    ASSERT_EQ(audit.documents, after_two_whole);

    std::mt19937 random(seed());
    std::uniform_int_distribution<long> moment(0, duration.count() * 11 / 10);
    int killed = 0;
    for (int round = 2; round < count + 2 && !::testing::Test::HasFailure(); ++round) {
        const long before = audit.documents;
        const milliseconds at{moment(random)};
        {
            Child child(SCENARIO_PROGRAM, run_of(folder, books, run, round), folder.path("run.out"));
            std::this_thread::sleep_for(at);
            if (child.running()) {
                child.kill();
                ++killed;
            } else {
                EXPECT_EQ(child.wait(), 0) << child.output();
            }
            remove_runner_leftovers(child.pid());
        }
        audit = audit_books(books);
        const std::string when = "seed " + std::to_string(seed()) + ", round " + std::to_string(round) +
                                 ", killed at " + std::to_string(at.count()) + " ms";
        expect_sound(audit, when);
        EXPECT_GE(audit.documents, before) << when;
        EXPECT_LE(audit.documents, before + run.most_documents) << when;
    }
    // The books go on taking saves after it all.
    whole_run(folder, books, count + 2, run);
    audit = audit_books(books);
    expect_sound(audit, "after the last whole run");
    std::cout << killed << " of " << count << " runs killed, " << audit.documents << " documents stored\n";
}

TEST(KilledSaves, BooksHoldOnlyWholeDocumentsAfterEveryKill) {
    kill_runs("stockbook-kills", trade_run, 10, rounds(40));
}

TEST(KilledSaves, StockRepairAndCatalogueSavesAreWholeAfterEveryKill) {
    kill_runs("stockbook-kills-stock", stock_run, 13, rounds(25));
}

TEST(KilledSaves, BooksBeingMadeAreWholeOrNotThere) {
    RunFolder folder("stockbook-kills-new");
    std::mt19937 random(seed());
    // The books are made as the first of the seven cases starts, so the kills fall early.
    const auto duration = whole_run(folder, folder.path("timed.db"), 0);
    std::uniform_int_distribution<long> moment(0, duration.count() / 4);
    const int count = rounds(10);
    int before_in_place = 0;
    for (int round = 0; round < count && !HasFailure(); ++round) {
        const auto books = folder.path("books-" + std::to_string(round) + ".db");
        const milliseconds at{moment(random)};
        {
            Child run(SCENARIO_PROGRAM, {"--db", books.string(), folder.saves(0).string()}, folder.path("run.out"));
            std::this_thread::sleep_for(at);
            run.kill();
            remove_runner_leftovers(run.pid());
        }
        const std::string when = "seed " + std::to_string(seed()) + ", killed at " + std::to_string(at.count()) + " ms";
        if (std::filesystem::exists(books))
            expect_sound(audit_books(books), when);
        else
            ++before_in_place;
        // Whatever the kill left, the next start makes the books or opens them, and saves.
        whole_run(folder, books, 1);
        expect_sound(audit_books(books), when + ", then a whole run");
        for (const auto& entry : std::filesystem::directory_iterator(books.parent_path())) {
            const std::string name = entry.path().filename().string();
            const bool half_made =
                name.starts_with(books.filename().string() + ".") && name.find(".new") != std::string::npos;
            EXPECT_FALSE(half_made) << when << ": left " << name;
        }
    }
    std::cout << before_in_place << " of " << count << " runs killed before their books were in place\n";
}

// One copy killed while another saves beside it: the other goes on and every stored document is whole.
TEST(KilledSaves, ACopyKilledBesideAnotherLeavesTheOthersSavesWhole) {
    RunFolder folder("stockbook-kills-beside");
    const auto books = folder.path("books.db");
    const auto duration = whole_run(folder, books, 0);
    std::mt19937 random(seed());
    std::uniform_int_distribution<long> moment(0, duration.count());
    for (int round = 1; round <= rounds(10) && !HasFailure(); ++round) {
        const auto script = folder.saves(round).string();
        Child survivor(SCENARIO_PROGRAM, {"--db", books.string(), script}, folder.path("survivor.out"));
        {
            Child victim(SCENARIO_PROGRAM, {"--db", books.string(), script}, folder.path("victim.out"));
            std::this_thread::sleep_for(milliseconds(moment(random)));
            victim.kill();
            remove_runner_leftovers(victim.pid());
        }
        EXPECT_EQ(survivor.wait(), 0) << survivor.output();
        expect_sound(audit_books(books), "round " + std::to_string(round));
    }
}

}  // namespace
}  // namespace processes
