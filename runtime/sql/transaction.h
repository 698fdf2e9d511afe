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

class Error : public std::runtime_error {
public:
    Error(int code, std::string message) : std::runtime_error(std::move(message)), code_(code) {}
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

class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // WAL, synchronous=FULL, a busy timeout, the decimal functions and the GBK collation.
    void open(const std::filesystem::path& file, Open mode = Open::create_if_missing);
    void close();
    bool is_open() const;
    const std::filesystem::path& file() const;

    // Runs a statement; answers the number of rows it changed.
    long long execute(std::string_view statement, const std::vector<Value>& args = {});
    Result query(std::string_view statement, const std::vector<Value>& args = {});
    // A single-row read: no row, or several, is "not found" (nullopt, and sql_code() 100).
    std::optional<Row> select_one(std::string_view statement, const std::vector<Value>& args = {});
    // Several statements without parameters, such as the schema.
    void execute_script(std::string_view statements);
    long long last_insert_rowid() const;

    // The last outcome: 0 success, 100 not found, -1 failure; and the database's text for it.
    int sql_code() const;
    const std::string& sql_err_text() const;

    int user_version();
    void set_user_version(int version);

    // Units of work (see UnitOfWork): open while a write is under way.
    bool in_unit_of_work() const;
    // Runs when the outermost unit of work commits (grids clear their row marks then), or rolls back.
    void on_commit(std::function<void()> action);
    void on_rollback(std::function<void()> action);

private:
    friend class UnitOfWork;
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
    bool outermost_;
    bool committed_ = false;
};

}  // namespace rt::sql
