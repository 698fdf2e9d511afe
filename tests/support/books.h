// Test helpers: new books in a folder of their own, and the message boxes a test has seen.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/globals.h"
#include "host/books/books_file.h"
#include "runtime/objects/registry.h"
#include "runtime/sql/transaction.h"
#include "runtime/windows/message_box.h"

namespace testing_support {

// A folder removed with everything in it when the test ends.
class Folder {
  public:
    Folder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("stockbook-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline std::string bytes_of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// New books in their own folder, open on `transaction`.
class Books {
  public:
    explicit Books(rt::sql::Transaction& transaction) : transaction_(transaction) {
        const auto opened = books::open_books(transaction_, file());
        EXPECT_TRUE(opened.ok()) << opened.message;
    }
    ~Books() {
        if (transaction_.is_open()) transaction_.close();
    }
    std::filesystem::path file() const { return folder_ / "books.db"; }
    void run(const std::string& statement, const std::vector<rt::Value>& args = {}) {
        rt::sql::UnitOfWork work{transaction_};
        transaction_.execute(statement, args);
        work.commit();
    }
    // The one value a query answers, as text ("" for null or no row).
    std::string value(const std::string& query, const std::vector<rt::Value>& args = {}) {
        const auto row = transaction_.select_one(query, args);
        return row ? row->front().display() : "";
    }

  private:
    rt::sql::Transaction& transaction_;
    Folder folder_;
};

// The stock totals that differ from what their moves sum to, by goods name and warehouse, each way
// round: empty when the totals are in step with the moves.
inline std::vector<std::string> totals_out_of_step(rt::sql::Transaction& books) {
    const std::string batch =
        "types in ('进货', '期初库存', '成品入库', '库存损益', '库存调价') and decimal_cmp(sl, '0') > 0";
    const std::string transfer = "types = '库存调拨' and decimal_cmp(sl, '0') > 0";
    const std::string worth = "decimal_mul(sl, coalesce(spjj, '0'))";
    const std::string sums = "select spmc, mdmc, decimal_sum(sl), count(*), max(rq), decimal_sum(case when " + batch +
                             " then sl end), decimal_sum(case when " + batch + " then " + worth +
                             " end), decimal_sum(case when " + transfer + " then sl end), decimal_sum(case when " +
                             transfer + " then " + worth + " end) from stock_moves group by spmc, mdmc";
    const std::string kept =
        "select spmc, mdmc, sl, moves, last_move, batches, batch_value, transfers_in, transfer_value from stock_totals";
    std::vector<std::string> differing;
    for (const auto& [a, b] : {std::pair{sums, kept}, std::pair{kept, sums}})
        for (const auto& row : books.query("select * from (" + a + ") except select * from (" + b + ")").rows) {
            std::string text;
            for (const auto& value : row) text += (value.is_null() ? "null" : value.display()) + "|";
            differing.push_back(text);
        }
    return differing;
}

// Answers every message box with its default button and keeps what it showed.
class Boxes {
  public:
    Boxes() {
        previous_ = rt::set_message_box_handler([this](const rt::MessageRequest& request) {
            // Its write lock would keep every other copy of the program out while the box waits.
            EXPECT_FALSE(SQLCA.in_unit_of_work()) << "a box waits inside a unit of work: " << request.text;
            shown.push_back(request);
            return request.default_button;
        });
    }
    ~Boxes() { rt::set_message_box_handler(std::move(previous_)); }
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const auto& box : shown) all.push_back(box.text);
        return all;
    }
    std::vector<rt::MessageRequest> shown;

  private:
    rt::MessageBoxHandler previous_;
};

}  // namespace testing_support

extern "C" void stockbook_library_entry(rt::Registry& registry);

namespace testing_support {

// Runs the library's entry point once: a handle keeps what it found at its first call, so the
// functions are offered once for the whole test program, as the host does.
inline void offer_library() {
    static const bool offered = (stockbook_library_entry(rt::Registry::instance()), true);
    (void)offered;
}

}  // namespace testing_support
