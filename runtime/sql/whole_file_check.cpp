/*
 * Runs SQLite's quick_check and folds the outcome into one Verdict, on the caller's connection or
 * on a thread that opens its own. That thread lends its connection through db_ under mutex_, so
 * that the destructor can interrupt a long reading before it joins. The verdict comes back through
 * a promise whose future gives it up once: verdict() is called a single time, and done() only
 * before it.
 */
#include "runtime/sql/whole_file_check.h"

#include <sqlite3.h>

#include "runtime/sql/decimal_functions.h"

namespace rt::sql {

namespace {
constexpr int busy_timeout_ms = 5000;
}

Verdict read_whole(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &statement, nullptr);
    Verdict verdict;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            verdict.text = text ? text : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    // Both texts are copied before the finalize, which frees the row's text and may replace the
    // connection's message.
    if (rc != SQLITE_OK) verdict = {rc, sqlite3_errmsg(db)};
    sqlite3_finalize(statement);
    return verdict;
}

// thread_ is declared last, so the mutex, the flag and the promise exist before run can touch
// them.
BackgroundCheck::BackgroundCheck(const std::filesystem::path& file, bool read_only, std::function<void()> before)
    : verdict_(promise_.get_future()),
      thread_([this, file, read_only, before = std::move(before)] { run(file, read_only, before); }) {}

BackgroundCheck::~BackgroundCheck() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        if (db_) sqlite3_interrupt(db_);
    }
    thread_.join();
}

bool BackgroundCheck::done() const { return verdict_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

Verdict BackgroundCheck::verdict() { return verdict_.get(); }

// Everything here is the check's own: its connection, its statement; only the verdict goes back.
void BackgroundCheck::run(const std::filesystem::path& file, bool read_only, const std::function<void()>& before) {
    if (before) before();
    sqlite3* db = nullptr;
    const int flags = read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    // Reading only, whatever the file allows; an index in the GBK order needs its collation.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = register_decimal_functions(db);
    Verdict verdict;
    if (rc != SQLITE_OK) {
        verdict = {rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    } else {
        sqlite3_extended_result_codes(db, 0);
        sqlite3_busy_timeout(db, busy_timeout_ms);
        bool stopped = false;
        {
            // The destructor may have come while `before` ran or the file was being opened, with
            // no connection yet to interrupt; stopping_ tells of it here.
            std::lock_guard lock(mutex_);
            stopped = stopping_;
            if (!stopped) db_ = db;
        }
        verdict = stopped ? Verdict{SQLITE_INTERRUPT, "interrupted"} : read_whole(db);
    }
    {
        // Withdrawn before the close, so the destructor never interrupts a closed connection.
        std::lock_guard lock(mutex_);
        db_ = nullptr;
    }
    sqlite3_close_v2(db);
    promise_.set_value(std::move(verdict));
}

}  // namespace rt::sql
