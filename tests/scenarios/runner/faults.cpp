// `faults statements` and `faults disk`: the lines of an attempt run again and again, each time with
// one more statement of its units of work failing (or with the disk full from one more write on),
// until the attempt goes through. Each failing pass must leave every table as it was, the file sound
// and no wait window open, and runs the lines after `failing`, which tell what the operator sees.
//
//     faults statements
//     click cb_3
//     box 是否确认保存单据? yes
//     failing
//     box "保存失败!*" title=错误信息
//     expect dw_1 1 spmc 螺丝
//     end
//     box 是否打印销售单? no        (the pass that goes through carries on here)
#include <ostream>

#include "runner.h"
#include "runtime/sql/full_disk.h"
#include "runtime/sql/transaction.h"
#include "runtime/windows/application.h"

namespace scenario {
namespace {

constexpr int most_passes = 2000;

// Every table, its rows in stored order, as text: two dumps are equal when the books are.
std::vector<std::pair<std::string, std::string>> dump(const std::filesystem::path& books) {
    rt::sql::Transaction peer;
    peer.open(books, rt::sql::Open::read_only);
    std::vector<std::pair<std::string, std::string>> tables;
    for (const auto& row : peer.query("select name from sqlite_master where type = 'table' order by name").rows) {
        const std::string name = *row.front().as_text();
        std::string text;
        std::string quoted = "\"" + name + "\"";
        for (const auto& stored : peer.query("select * from " + quoted).rows) {
            for (const auto& value : stored) text += value.is_null() ? "null|" : value.display() + "|";
            text += "\n";
        }
        tables.emplace_back(name, std::move(text));
    }
    return tables;
}

struct Disarm {
    rt::sql::Transaction& books;
    ~Disarm() {
        rt::sql::full_disk::arm(std::nullopt);
        books.arm(std::nullopt);
    }
};

std::string sound(const std::filesystem::path& books) {
    rt::sql::Transaction peer;
    peer.open(books, rt::sql::Open::read_only);
    auto verdict = peer.query("pragma integrity_check").rows;
    return verdict.size() == 1 ? verdict.front().front().display() : "several faults";
}

}  // namespace

void Runner::faults(const Line& line) {
    const bool disk = line.words.size() == 2 && line.words[1].text == "disk";
    if (!disk && !(line.words.size() == 2 && line.words[1].text == "statements"))
        throw Failure{line.where(), "expected faults statements or faults disk, got " + line.text};
    std::vector<Line> attempt, failing;
    bool in_failing = false;
    for (;;) {
        if (!more()) throw Failure{line.where(), "expected failing … end after faults, got the case's end"};
        Line next = take();
        const std::string& word = next.words[0].text;
        if (word == "end") break;
        if (word == "faults") throw Failure{next.where(), "expected end, got another faults"};
        if (word == "failing" && !in_failing) {
            in_failing = true;
            continue;
        }
        (in_failing ? failing : attempt).push_back(std::move(next));
    }
    if (!in_failing) throw Failure{line.where(), "expected a failing line before end"};

    auto& books = program_->books();
    int pass = 1;
    for (;; ++pass) {
        if (pass > most_passes) throw Failure{line.where(), "expected the attempt to go through, got none"};
        const auto before = dump(books_);
        const std::size_t rest = queue_.size();
        bool struck = false;
        // The fault strikes inside the program's handler: what is left of the attempt is dropped and
        // the failing lines answer what the program does next.
        auto strike = [&] {
            struck = true;
            while (queue_.size() > rest) queue_.pop_front();
            queue_.insert(queue_.begin(), failing.begin(), failing.end());
        };
        {
            // Disarmed on every way out, a case that ends inside the attempt included.
            Disarm disarm{books};
            if (disk)
                rt::sql::full_disk::arm(rt::sql::full_disk::Budget{.write = pass, .struck = strike});
            else
                books.arm(rt::sql::Transaction::Fault{.statement = pass, .struck = strike});
            queue_.insert(queue_.begin(), attempt.begin(), attempt.end());
            try {
                while (queue_.size() > rest) step();
            } catch (Failure& failure) {
                failure.message += " (pass " + std::to_string(pass) + (struck ? ", with the fault)" : ", no fault)");
                throw;
            } catch (const CaseOver&) {
                // Only the pass that goes through may carry the case to its end.
                if (struck)
                    throw Failure{line.where(), "expected the failing lines to finish the pass, got the case's end"};
                throw;
            }
        }
        if (!struck) break;
        const std::string pass_text = " (pass " + std::to_string(pass) + ")";
        if (rt::find_window("w_wait"))
            throw Failure{line.where(), "expected the wait window closed, got it open" + pass_text};
        if (std::string verdict = sound(books_); verdict != "ok")
            throw Failure{line.where(), "expected the file sound, got " + verdict + pass_text};
        const auto after = dump(books_);
        for (std::size_t t = 0; t < before.size() && t < after.size(); ++t)
            if (before[t] != after[t])
                throw Failure{line.where(), "expected the books as before, got " + after[t].first + " changed" +
                                                pass_text + ":\n" + before[t].second + "--\n" + after[t].second};
        if (before.size() != after.size())
            throw Failure{line.where(), "expected the books as before, got tables made or dropped" + pass_text};
    }
    if (pass == 1) throw Failure{line.where(), "expected the attempt to write, got nothing that failed"};
    out_ << line.where() << ": " << pass - 1 << (disk ? " writes" : " statements")
         << " failed in turn, and then the attempt went through\n";
}

}  // namespace scenario
