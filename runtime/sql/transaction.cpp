// The transaction object on SQLite: the only place where SQLite is seen.
#include "runtime/sql/transaction.h"

#include <sqlite3.h>

#include <exception>
#include <system_error>
#include <unordered_map>

#include "runtime/sql/decimal_functions.h"
#include "runtime/sql/library.h"
#include "runtime/sql/reasons.h"
#include "runtime/sql/whole_file_check.h"
#include "runtime/values/decimal_access.h"

namespace rt::sql {

namespace {

// A cached statement is dropped with all the others once this many texts have been seen, so a
// caller that builds its texts cannot make the cache grow without end.
constexpr std::size_t cache_limit = 1000;
constexpr int busy_timeout_ms = 5000;

std::string quoted(const std::filesystem::path& file) { return "“" + file.string() + "”"; }

std::function<void()> check_hook;

}  // namespace

Error::~Error() = default;

struct Transaction::Impl {
    sqlite3* db = nullptr;
    std::filesystem::path file;
    std::unordered_map<std::string, sqlite3_stmt*> cache;
    int code = 0;
    std::string err_text;
    bool wal = false;  // the file is in WAL mode
    bool read_only = false;
    int depth = 0;        // units of work open, the outermost counted too
    bool doomed = false;  // an inner unit ended uncommitted: the whole must roll back
    std::vector<std::function<void()>> commit_actions, rollback_actions;
    std::optional<Transaction::Fault> fault;
    int counted = 0;
    long long run_count = 0;
    std::unique_ptr<BackgroundCheck> check;

    ~Impl() { close(); }

    void close() {
        check.reset();
        for (auto& [text, statement] : cache) sqlite3_finalize(statement);
        cache.clear();
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        depth = 0;
        doomed = false;
        fault.reset();
        commit_actions.clear();
        rollback_actions.clear();
    }

    void require_open() {
        if (!db) fail(SQLITE_MISUSE, "数据库没有打开 (no database is open)");
    }

    [[noreturn]] void fail(int rc, const std::string& message) {
        code = -1;
        err_text = message;
        throw Error(rc, message);
    }

    // The database's failure in words (see reasons.h), from its extended code where it kept one.
    [[noreturn]] void fail_from_db(int rc, bool writing, const char* text = nullptr) {
        const int extended = sqlite3_extended_errcode(db);
        fail(rc, reason_for((extended & 0xff) == rc ? extended : rc, text ? text : sqlite3_errmsg(db), writing));
    }
    // A statement that changes the books, or any inside a unit of work, failed writing them.
    [[noreturn]] void fail_from_db(int rc, sqlite3_stmt* statement) {
        fail_from_db(rc, depth > 0 || !sqlite3_stmt_readonly(statement));
    }

    // A statement is about to run (see Transaction::arm): one inside a unit of work, the unit's
    // own BEGIN, or a write outside any unit, which is counted so that it can fail too.
    void count_statement(bool counts) {
        if (!fault || !(counts || depth > 0)) return;
        if (++counted != fault->statement) return;
        auto struck = std::move(fault->struck);
        fault.reset();
        if (struck) struck();
        fail(SQLITE_IOERR, reason_for(SQLITE_IOERR, {}, true));
    }

    void succeed(int outcome = 0) {
        code = outcome;
        err_text.clear();
    }

    // A prepared statement for the text: from the cache, or prepared now and kept. A statement
    // in use (a caller reading inside a hook of another read) gets a fresh one of its own.
    struct Lease {
        sqlite3_stmt* statement;
        bool cached;
        Lease(sqlite3_stmt* s, bool c) : statement(s), cached(c) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
            if (!cached) sqlite3_finalize(statement);
        }
    };

    Lease prepare(std::string_view text) {
        require_open();
        ++run_count;
        std::string key(text);
        if (auto it = cache.find(key); it != cache.end() && !sqlite3_stmt_busy(it->second)) {
            return Lease{it->second, true};
        }
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v3(db, key.c_str(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT,
                                    &statement, &tail);
        if (rc != SQLITE_OK) fail_from_db(rc, depth > 0);
        if (!statement) fail(SQLITE_MISUSE, "空语句 (empty statement)");
        if (tail && std::string_view(tail).find_first_not_of(" \t\r\n;") != std::string_view::npos) {
            sqlite3_finalize(statement);
            fail(SQLITE_MISUSE, "一次只能执行一条语句 (one statement at a time)");
        }
        if (cache.contains(key)) return Lease{statement, false};
        if (cache.size() >= cache_limit) drop_idle_statements();
        cache.emplace(std::move(key), statement);
        return Lease{statement, true};
    }

    void drop_idle_statements() {
        for (auto it = cache.begin(); it != cache.end();) {
            if (sqlite3_stmt_busy(it->second)) {
                ++it;
            } else {
                sqlite3_finalize(it->second);
                it = cache.erase(it);
            }
        }
    }

    void bind(sqlite3_stmt* statement, const std::vector<Value>& args) {
        int expected = sqlite3_bind_parameter_count(statement);
        if (expected != static_cast<int>(args.size())) {
            fail(SQLITE_RANGE, "参数个数不符 (the statement takes " + std::to_string(expected) + " values, " +
                                   std::to_string(args.size()) + " given)");
        }
        for (int i = 0; i < expected; ++i) {
            int rc = bind_one(statement, i + 1, args[static_cast<std::size_t>(i)]);
            if (rc != SQLITE_OK) fail_from_db(rc, statement);
        }
    }

    static int bind_text(sqlite3_stmt* statement, int index, const std::string& text) {
        return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }

    // Decimals as their plain text, dates as yyyy-mm-dd, date-times as yyyy-mm-dd hh:mm:ss.
    static int bind_one(sqlite3_stmt* statement, int index, const Value& value) {
        const auto& v = value.variant();
        if (std::holds_alternative<Null>(v)) return sqlite3_bind_null(statement, index);
        if (auto* i = std::get_if<long long>(&v)) return sqlite3_bind_int64(statement, index, *i);
        if (auto* s = std::get_if<std::string>(&v)) return bind_text(statement, index, *s);
        return bind_text(statement, index, *value.as_text());
    }

    static Value column(sqlite3_stmt* statement, int index) {
        switch (sqlite3_column_type(statement, index)) {
            case SQLITE_NULL:
                return Value();
            case SQLITE_INTEGER:
                return Value(static_cast<long long>(sqlite3_column_int64(statement, index)));
            case SQLITE_FLOAT: {
                std::string_view text(reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
                                      static_cast<std::size_t>(sqlite3_column_bytes(statement, index)));
                if (auto d = DecimalAccess::from_any_text(text)) return Value(*d);
                return Value(std::string(text));
            }
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
                return Value(
                    std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, index))));
            }
        }
    }

    static Row row_of(sqlite3_stmt* statement) {
        Row row;
        read_row(statement, row);
        return row;
    }

    // Into a row kept from the one before, so that a walk over many rows allocates no row for each.
    // Steps the statement, telling `more` of each row until it answers false, and sets the outcome:
    // not found when there was no row.
    template <class OnRow>
    long long step_rows(sqlite3_stmt* statement, OnRow&& more) {
        long long handed = 0;
        for (;;) {
            const int rc = sqlite3_step(statement);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) fail_from_db(rc, statement);
            ++handed;
            if (!more()) break;
        }
        succeed(handed == 0 ? 100 : 0);
        return handed;
    }

    static void read_row(sqlite3_stmt* statement, Row& row) {
        int count = sqlite3_column_count(statement);
        row.clear();
        row.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) row.push_back(column(statement, i));
    }

    // Steps the statement, collecting at most `limit` rows; answers whether more were there.
    bool run(sqlite3_stmt* statement, std::vector<Row>* rows, std::size_t limit) {
        for (;;) {
            int rc = sqlite3_step(statement);
            if (rc == SQLITE_DONE) return false;
            if (rc != SQLITE_ROW) fail_from_db(rc, statement);
            if (!rows) continue;
            if (rows->size() >= limit) return true;
            rows->push_back(row_of(statement));
        }
    }

    // WAL is switched on before the first write, never at opening, so a file that the books
    // refuse after reading it is left exactly as it was.
    void ensure_wal() {
        if (wal || read_only) return;
        int rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) fail_from_db(rc, true);
        wal = true;
    }

    // Nothing is written to a file before it has been read whole.
    void before_write() {
        await_check();
        ensure_wal();
    }

    void prepare_for_write(sqlite3_stmt* statement) {
        if (depth == 0 && !sqlite3_stmt_readonly(statement)) before_write();
    }

    std::string scalar_text(const char* statement) {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db, statement, -1, &s, nullptr);
        std::string text;
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(s);
            if (rc == SQLITE_ROW) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                text = t ? t : "";
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                rc = SQLITE_OK;
            }
        }
        std::string message = rc == SQLITE_OK ? "" : sqlite3_errmsg(db);
        sqlite3_finalize(s);
        if (rc != SQLITE_OK) throw Error(rc, message);
        return text;
    }

    void open(const std::filesystem::path& path, Open mode, Check check);
    void refuse_unless_sound(const Verdict& verdict, const std::filesystem::path& path);
    void check_schema(const std::filesystem::path& path);
    void await_check();
    void finish_unit(bool commit);
};

void Transaction::Impl::open(const std::filesystem::path& path, Open mode, Check whole) {
    run_count = 0;
    std::error_code error;
    bool exists = std::filesystem::exists(path, error);
    if (mode != Open::create_if_missing && !exists) {
        fail(SQLITE_CANTOPEN, "数据库文件不存在：" + quoted(path) + " (no such file)");
    }
    if (exists && std::filesystem::is_directory(path, error)) {
        fail(SQLITE_CANTOPEN, "不是数据库文件，是一个文件夹：" + quoted(path) + " (is a folder)");
    }
    int flags = mode == Open::read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (mode == Open::create_if_missing) flags |= SQLITE_OPEN_CREATE;
    // One thread at a time uses a connection (the whole file is checked on a connection of its
    // own), so SQLite need not lock it at every call: a walk over years of batches makes many.
    flags |= SQLITE_OPEN_NOMUTEX;
    prepare_library();
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        close();
        fail(rc, "无法打开数据库文件：" + quoted(path) + " (" + why + ")");
    }
    read_only = mode == Open::read_only;
    if (!read_only && sqlite3_db_readonly(db, "main") == 1) {
        close();
        fail(SQLITE_READONLY, "数据库文件是只读的，不能写入：" + quoted(path) + " (the file is read-only)");
    }
    sqlite3_extended_result_codes(db, 0);
    sqlite3_busy_timeout(db, busy_timeout_ms);
    // Before the check: an index in the GBK order cannot be checked without its collation.
    rc = register_decimal_functions(db);
    if (rc != SQLITE_OK) {
        std::string why = sqlite3_errmsg(db);
        close();
        fail(rc, why);
    }
    if (whole == Check::at_open) {
        refuse_unless_sound(read_whole(db), path);
    } else {
        check_schema(path);
        check = std::make_unique<BackgroundCheck>(path, read_only, check_hook);
    }
    try {
        wal = scalar_text("PRAGMA journal_mode") == "wal";
        scalar_text("PRAGMA synchronous=FULL");
        // The pages a goods line reads again and again (the indexes of the documents' numbers and
        // of the goods' lines) stay in the connection's own cache instead of being read from the
        // file anew for each line: ten years of a shop's books are a few hundred megabytes.
        scalar_text("PRAGMA cache_size=-16384");
        // New books are made in WAL mode from their first page.
        if (!wal && !read_only && scalar_text("PRAGMA page_count") == "0") ensure_wal();
    } catch (const Error& e) {
        close();
        fail(e.code(), "无法打开数据库文件：" + quoted(path) + " (" + e.what() + ")");
    }
    file = path;
}

// A file that is not a database, or is damaged, is refused before anything is written to it.
void Transaction::Impl::refuse_unless_sound(const Verdict& verdict, const std::filesystem::path& path) {
    if (verdict.sound()) return;
    close();
    file.clear();
    if (verdict.code == SQLITE_NOTADB) {
        fail(verdict.code, "不是数据库文件：" + quoted(path) + " (file is not a database)");
    }
    if (verdict.code == SQLITE_OK || verdict.code == SQLITE_CORRUPT) {
        fail(SQLITE_CORRUPT, "数据库文件已损坏：" + quoted(path) + " (" + verdict.text + ")");
    }
    fail(verdict.code, "无法读取数据库文件：" + quoted(path) + " (" + verdict.text + ")");
}

// What the first window needs is read at once: the header and the schema. A file that is not a
// database fails here; one damaged further in is found by the whole reading.
void Transaction::Impl::check_schema(const std::filesystem::path& path) {
    Verdict verdict{0, "ok"};
    try {
        scalar_text("SELECT count(*) FROM sqlite_schema");
    } catch (const Error& e) {
        verdict = {e.code(), e.what()};
    }
    refuse_unless_sound(verdict, path);
}

void Transaction::Impl::await_check() {
    if (!check) return;
    const Verdict verdict = check->verdict();
    const std::filesystem::path path = file;
    check.reset();
    refuse_unless_sound(verdict, path);
}

void Transaction::Impl::finish_unit(bool commit) {
    auto actions = std::move(commit ? commit_actions : rollback_actions);
    commit_actions.clear();
    rollback_actions.clear();
    doomed = false;
    // Every action runs even when one fails (each grid clears its own marks); the first failure
    // is passed on afterwards.
    std::exception_ptr first_failure;
    for (auto& action : actions) {
        try {
            action();
        } catch (...) {
            if (!first_failure) first_failure = std::current_exception();
        }
    }
    if (first_failure) std::rethrow_exception(first_failure);
}

Transaction::Transaction() : impl_(std::make_unique<Impl>()) {}
Transaction::~Transaction() = default;

void Transaction::open(const std::filesystem::path& file, Open mode, Check check) {
    impl_->close();
    impl_->file.clear();
    impl_->open(file, mode, check);
    impl_->succeed();
}

void Transaction::await_check() {
    impl_->await_check();
    impl_->succeed();
}

bool Transaction::checking() const { return impl_->check && !impl_->check->done(); }

void Transaction::set_check_hook(std::function<void()> hook) { check_hook = std::move(hook); }

void Transaction::close() {
    impl_->close();
    impl_->file.clear();
}

bool Transaction::is_open() const { return impl_->db != nullptr; }
const std::filesystem::path& Transaction::file() const { return impl_->file; }

long long Transaction::execute(std::string_view statement, const std::vector<Value>& args) {
    auto lease = impl_->prepare(statement);
    impl_->bind(lease.statement, args);
    impl_->prepare_for_write(lease.statement);
    impl_->count_statement(!sqlite3_stmt_readonly(lease.statement));
    impl_->run(lease.statement, nullptr, 0);
    impl_->succeed();
    return sqlite3_changes64(impl_->db);
}

Result Transaction::query(std::string_view statement, const std::vector<Value>& args) {
    auto lease = impl_->prepare(statement);
    impl_->bind(lease.statement, args);
    impl_->prepare_for_write(lease.statement);
    impl_->count_statement(!sqlite3_stmt_readonly(lease.statement));
    Result result;
    int count = sqlite3_column_count(lease.statement);
    for (int i = 0; i < count; ++i) {
        const char* name = sqlite3_column_name(lease.statement, i);
        result.columns.emplace_back(name ? name : "");
    }
    impl_->run(lease.statement, &result.rows, static_cast<std::size_t>(-1));
    impl_->succeed(result.rows.empty() ? 100 : 0);
    return result;
}

long long Transaction::each(std::string_view statement, const std::vector<Value>& args,
                            const std::function<bool(const Row&)>& more) {
    auto lease = impl_->prepare(statement);
    impl_->bind(lease.statement, args);
    impl_->prepare_for_write(lease.statement);
    impl_->count_statement(!sqlite3_stmt_readonly(lease.statement));
    Row row;
    return impl_->step_rows(lease.statement, [&] {
        Impl::read_row(lease.statement, row);
        return more(row);
    });
}

long long Transaction::walk(std::string_view statement, const std::vector<Value>& args,
                            const std::function<bool(const RowReader&)>& more) {
    return walk(statement, args, nullptr, more);
}

long long Transaction::walk(std::string_view statement, const std::vector<Value>& args,
                            const std::function<void(const std::vector<std::string>&)>& columns,
                            const std::function<bool(const RowReader&)>& more) {
    auto lease = impl_->prepare(statement);
    impl_->bind(lease.statement, args);
    impl_->prepare_for_write(lease.statement);
    impl_->count_statement(!sqlite3_stmt_readonly(lease.statement));
    if (columns) {
        std::vector<std::string> names;
        int count = sqlite3_column_count(lease.statement);
        for (int i = 0; i < count; ++i) {
            const char* name = sqlite3_column_name(lease.statement, i);
            names.emplace_back(name ? name : "");
        }
        columns(names);
    }
    const RowReader row(lease.statement);
    return impl_->step_rows(lease.statement, [&] { return more(row); });
}

int RowReader::size() const { return sqlite3_column_count(static_cast<sqlite3_stmt*>(statement_)); }

Value RowReader::operator[](int column) const {
    return Transaction::Impl::column(static_cast<sqlite3_stmt*>(statement_), column);
}

// The column's value is looked up once for its kind and its text: a walk over a large grid asks for
// millions, and each of SQLite's column calls looks the column up anew. One thread uses a connection
// (see open), so the value need not be guarded.
RowReader::Cell RowReader::cell(int column) const {
    sqlite3_value* value = sqlite3_column_value(static_cast<sqlite3_stmt*>(statement_), column);
    switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return {.kind = Cell::Kind::integer, .integer = sqlite3_value_int64(value)};
        case SQLITE_FLOAT:
            return {.kind = Cell::Kind::real};
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            if (!text) return {.kind = Cell::Kind::text};
            return {.kind = Cell::Kind::text,
                    .text = std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(value)))};
        }
    }
}

std::optional<Row> Transaction::select_one(std::string_view statement, const std::vector<Value>& args) {
    auto lease = impl_->prepare(statement);
    impl_->bind(lease.statement, args);
    impl_->prepare_for_write(lease.statement);
    impl_->count_statement(!sqlite3_stmt_readonly(lease.statement));
    std::vector<Row> rows;
    bool more = impl_->run(lease.statement, &rows, 1);
    if (rows.size() != 1 || more) {
        impl_->succeed(100);
        return std::nullopt;
    }
    impl_->succeed();
    return std::move(rows.front());
}

void Transaction::execute_script(std::string_view statements) {
    impl_->require_open();
    if (impl_->depth == 0) impl_->before_write();
    impl_->count_statement(true);
    std::string text(statements);
    char* message = nullptr;
    int rc = sqlite3_exec(impl_->db, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string why = message ? message : sqlite3_errmsg(impl_->db);
        sqlite3_free(message);
        impl_->fail_from_db(rc, true, why.c_str());
    }
    impl_->succeed();
}

long long Transaction::last_insert_rowid() const { return impl_->db ? sqlite3_last_insert_rowid(impl_->db) : 0; }

long long Transaction::statements_run() const { return impl_->run_count; }

int Transaction::sql_code() const { return impl_->code; }
const std::string& Transaction::sql_err_text() const { return impl_->err_text; }

int Transaction::user_version() {
    auto row = select_one("PRAGMA user_version");
    return row ? static_cast<int>(row->front().as_integer().value_or(0)) : 0;
}

void Transaction::set_user_version(int version) {
    // A pragma takes no bound value; the text is built from an int, never from outside text.
    execute("PRAGMA user_version = " + std::to_string(version));
}

bool Transaction::in_unit_of_work() const { return impl_->depth > 0; }

void Transaction::arm(std::optional<Fault> fault) {
    impl_->fault = std::move(fault);
    impl_->counted = 0;
}

int Transaction::statements_counted() const { return impl_->counted; }

void Transaction::on_commit(std::function<void()> action) {
    if (impl_->depth == 0) return action();  // nothing open: what was written is stored
    impl_->commit_actions.push_back(std::move(action));
}

void Transaction::on_rollback(std::function<void()> action) {
    if (impl_->depth == 0) return;
    impl_->rollback_actions.push_back(std::move(action));
}

UnitOfWork::UnitOfWork(Transaction& transaction) : transaction_(transaction) {
    auto& impl = *transaction_.impl_;
    if (impl.depth == 0) {
        impl.require_open();
        impl.before_write();
        impl.count_statement(true);
        int rc = sqlite3_exec(impl.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) impl.fail_from_db(rc, true);
        impl.doomed = false;
        outermost_ = true;
    }
    ++impl.depth;
}

void UnitOfWork::commit() {
    if (committed_) return;
    auto& impl = *transaction_.impl_;
    if (!outermost_) {
        committed_ = true;
        if (impl.depth > 0) --impl.depth;
        return;
    }
    if (impl.doomed) {
        impl.fail(SQLITE_ABORT,
                  "一部分工作没有完成，全部撤销 (an inner unit of work did not complete; all is rolled back)");
    }
    impl.count_statement(true);
    int rc = sqlite3_exec(impl.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) impl.fail_from_db(rc, true);
    committed_ = true;
    --impl.depth;
    impl.succeed();
    impl.finish_unit(true);
}

UnitOfWork::~UnitOfWork() {
    if (committed_) return;
    auto& impl = *transaction_.impl_;
    if (impl.depth > 0) --impl.depth;
    if (!outermost_) {
        impl.doomed = true;
        return;
    }
    // A failed statement may already have ended the transaction (a full disk does).
    if (impl.db && !sqlite3_get_autocommit(impl.db)) sqlite3_exec(impl.db, "ROLLBACK", nullptr, nullptr, nullptr);
    try {
        impl.finish_unit(false);
    } catch (...) {
        // A destructor runs while an exception may be passing; a failing action must not end the program.
    }
}

}  // namespace rt::sql
