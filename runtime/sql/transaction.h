// The transaction object: one connection to the books, every value bound, statements prepared once
// and kept. A statement that fails throws; it never passes for "not found" or for 0.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/value.h"

namespace rt::sql {

// Its text is the failure in words an operator can act on, as reasons.h makes them.
class Error : public std::runtime_error {
  public:
    Error(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    ~Error() override;                  // defined in the runtime, so that every library catches the one type
    int code() const { return code_; }  // the database's own code

  private:
    int code_;
};

using Row = std::vector<Value>;

struct Result {
    std::vector<std::string> columns;
    std::vector<Row> rows;
};

enum class Open { create_if_missing, existing_only, read_only };
// When opening reads the whole file: before it answers, or on a connection of its own while the
// caller goes on (large books take a second). Either way nothing is written before it is read.
enum class Check { at_open, in_background };

// A row of a walk whose values are read from the statement only when asked for, valid until the
// walk steps on: a walk that looks at one column of most rows converts none of the others.
class RowReader {
  public:
    int size() const;
    Value operator[](int column) const;
    // A column as it stands, for a caller that reads it in its own type: its kind, and its text in
    // place (valid until the walk steps on) or its integer where it is one. A blob reads as text, as
    // the whole value does; a real is read by operator[], which gives its exact digits.
    struct Cell {
        enum class Kind { null, integer, real, text } kind = Kind::null;
        std::string_view text;
        long long integer = 0;
    };
    Cell cell(int column) const;

  private:
    friend class Transaction;
    explicit RowReader(void* statement) : statement_(statement) {}
    void* statement_;
};

class Transaction {
  public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // synchronous=FULL, a busy timeout of 5 s, the decimal functions and the GBK collation; WAL
    // from the first write on (new books at once), so a file refused after reading is untouched.
    // A file that cannot be opened, is not a database, is damaged, or is read-only when writing
    // was asked for, throws Error with a clear text; existing_only and read_only never make a file.
    // With Check::in_background, open reads the header and the schema, and the rest of the file is
    // read meanwhile: see await_check.
    void open(const std::filesystem::path& file, Open mode = Open::create_if_missing, Check check = Check::at_open);
    void close();
    bool is_open() const;
    const std::filesystem::path& file() const;
    // Waits for the reading of the whole file that open left running (returns at once when there is
    // none) and, for a damaged file, closes and throws Error as open would have. Every write waits
    // for it first.
    void await_check();
    // Whether that reading is still running.
    bool checking() const;
    // For tests: runs on the check's own thread before it reads the file, so that a test can make
    // the check slow. Set it before open.
    static void set_check_hook(std::function<void()> hook);

    // One statement per text; its values are bound (Decimal as plain text, Date as yyyy-mm-dd,
    // DateTime as yyyy-mm-dd hh:mm:ss, integers as integers). What is read back: an integer for
    // INTEGER, a Decimal for REAL, text for TEXT, null for NULL.
    // Runs a statement; answers the number of rows it changed.
    long long execute(std::string_view statement, const std::vector<Value>& args = {});
    // All rows; sql_code() is 100 when there are none.
    Result query(std::string_view statement, const std::vector<Value>& args = {});
    // The rows one at a time, for as long as `more` answers true: a walk that is done early reads
    // no further. Answers how many rows it handed over; sql_code() is 100 when there were none.
    long long each(std::string_view statement, const std::vector<Value>& args,
                   const std::function<bool(const Row&)>& more);
    // The same, each value read only when the walk asks for it.
    long long walk(std::string_view statement, const std::vector<Value>& args,
                   const std::function<bool(const RowReader&)>& more);
    // The same, the names of the columns handed to `columns` before any row.
    long long walk(std::string_view statement, const std::vector<Value>& args,
                   const std::function<void(const std::vector<std::string>&)>& columns,
                   const std::function<bool(const RowReader&)>& more);
    // A single-row read: no row, or several, is "not found" (nullopt, and sql_code() 100).
    std::optional<Row> select_one(std::string_view statement, const std::vector<Value>& args = {});
    // Several statements without parameters, such as the schema.
    void execute_script(std::string_view statements);
    long long last_insert_rowid() const;

    // How many statements have been run on this connection since it was opened: a measure of what
    // a road reads, for tests and measurements.
    long long statements_run() const;

    // The last outcome: 0 success, 100 not found, -1 failure; and the failure's text, as Error's.
    int sql_code() const;
    const std::string& sql_err_text() const;

    int user_version();
    void set_user_version(int version);

    // Units of work (see UnitOfWork): open while a write is under way.
    bool in_unit_of_work() const;
    // Runs when the outermost unit of work commits (grids clear their row marks then), or rolls back.
    // With no unit open, on_commit runs at once (what was written is stored) and on_rollback never.
    void on_commit(std::function<void()> action);
    void on_rollback(std::function<void()> action);

    // For tests of the failure roads: from now on every statement inside a unit of work is
    // counted, the outermost BEGIN and COMMIT too, and so is a write outside any unit; the nth
    // fails once as the database would, calling `struck` first. Nothing armed costs one test per
    // statement.
    struct Fault {
        int statement = 1;
        std::function<void()> struck;
    };
    void arm(std::optional<Fault> fault);
    // Statements counted since arm().
    int statements_counted() const;

  private:
    friend class UnitOfWork;
    friend class RowReader;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// One save, posting, deletion or rename: BEGIN IMMEDIATE, and a rollback unless committed.
// A unit opened inside another joins it; only the outermost commits, and an inner one left
// uncommitted (an exception passing through) makes the whole roll back.
class UnitOfWork {
  public:
    explicit UnitOfWork(Transaction& transaction);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;
    void commit();

  private:
    Transaction& transaction_;
    bool outermost_{false};
    bool committed_ = false;
};

}  // namespace rt::sql
