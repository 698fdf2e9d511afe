#include "host/books/books_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "common/books/stock_totals.h"
#include "common/books/tables.h"
#include "host/books/schema.h"
#include "runtime/sql/transaction.h"
#include "runtime/windows/application.h"

namespace books {
namespace {

namespace fs = std::filesystem;

std::string quoted(const fs::path& file) { return "“" + file.string() + "”"; }

Opened refuse(Refusal refusal, std::string message) { return {refusal, std::move(message), false}; }

// Every refusal says what is wrong, what to do, and that the file is as it was.
const std::string untouched = "\r文件未作任何改动。";

// The database's reason, as a sentence that another can follow: some come without a full stop.
std::string reason(std::string words) {
    if (!words.empty() && !words.ends_with("。") && !words.ends_with(".") && !words.ends_with("!") &&
        !words.ends_with("！"))
        words += "。";
    return words;
}

Opened foreign(const fs::path& file) {
    return refuse(Refusal::foreign, quoted(file) + "不是本程序的帐套文件，无法打开。" + untouched);
}
Opened newer(const fs::path& file, int version) {
    return refuse(Refusal::newer, "帐套文件" + quoted(file) + "由较新版本的程序建立（版本 " + std::to_string(version) +
                                      "），本程序只能打开版本 " + std::to_string(schema_version) +
                                      " 及以前的帐套，请使用新版程序。" + untouched);
}
Opened read_only(const fs::path& file) {
    return refuse(Refusal::read_only,
                  "帐套文件" + quoted(file) + "是只读的，无法记帐。请检查文件和所在文件夹的权限。" + untouched);
}
Opened damaged(const fs::path& file, const std::string& detail) {
    return refuse(Refusal::damaged, "帐套文件" + quoted(file) + "已损坏，无法打开。" + untouched + "\r" + detail);
}
Opened unreadable(const fs::path& file, const std::string& detail) {
    return refuse(Refusal::unreadable, "无法读取帐套文件" + quoted(file) + "：" + detail);
}

// The database's own codes for a file that is damaged, not a database, or read-only.
constexpr int sqlite_corrupt = 11;
constexpr int sqlite_not_a_database = 26;
constexpr int sqlite_read_only = 8;

// What the file's first page says of itself, read as bytes so that nothing is opened for writing.
struct Header {
    bool sqlite = false;
    std::int32_t user_version = 0;
    std::int32_t application_id = 0;
};

std::int32_t big_endian(const std::array<unsigned char, 100>& bytes, std::size_t at) {
    return static_cast<std::int32_t>((std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
                                     (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]});
}

std::optional<Header> read_header(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::array<unsigned char, 100> bytes{};
    in.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return Header{};
    constexpr std::string_view magic{"SQLite format 3\0", 16};
    Header header;
    header.sqlite = std::equal(magic.begin(), magic.end(), bytes.begin());
    header.user_version = big_endian(bytes, 60);
    header.application_id = big_endian(bytes, 68);
    return header;
}

// Writing needs the file and, for the write-ahead log beside it, its folder. The permission bits
// count as well as the right to write, so that a file marked read-only stays so even for root.
bool writable(const fs::path& path) {
    std::error_code error;
    const auto perms = fs::status(path, error).permissions();
    if (error) return false;
    const auto any_write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (perms & any_write) != fs::perms::none && ::access(path.c_str(), W_OK) == 0;
}

fs::path log_of(const fs::path& file) { return fs::path(file.string() + "-wal"); }
fs::path shared_memory_of(const fs::path& file) { return fs::path(file.string() + "-shm"); }

Opened open_existing(rt::sql::Transaction& transaction, const fs::path& file, rt::sql::Check check);

// A file that the database could not read, or found damaged.
Opened refusal_of(const rt::sql::Error& failure, const fs::path& file) {
    if (failure.code() == sqlite_corrupt || failure.code() == sqlite_not_a_database)
        return damaged(file, failure.what());
    if (failure.code() == sqlite_read_only) return read_only(file);
    return unreadable(file, failure.what());
}

void make_books(const fs::path& file) {
    rt::sql::Transaction books;
    books.open(file, rt::sql::Open::create_if_missing);
    {
        rt::sql::UnitOfWork work{books};
        books.execute_script(schema_sql());
        books.execute("pragma application_id = " + std::to_string(application_id));
        books.set_user_version(schema_version);
        seed(books, Data::lists);
        seed(books, Data::operators);
        seed(books, Data::numbering);
        work.commit();
    }
    // All of it into the file itself before the file is moved: a log left beside it would not move
    // along, and the file without it is damaged. A checkpoint that could not finish says so in its
    // first column.
    const auto checkpoint = books.select_one("pragma wal_checkpoint(truncate)");
    if (!checkpoint || checkpoint->front().as_integer() != 0)
        throw std::runtime_error("数据没有完整写入文件 (the log could not be written into the file)");
    books.close();
    if (fs::exists(log_of(file))) throw std::runtime_error("数据没有完整写入文件 (the log was left beside the file)");
}

void remove_with_log(const fs::path& file) {
    std::error_code ignored;
    for (const fs::path& part : {file, log_of(file), shared_memory_of(file)}) fs::remove(part, ignored);
}

// Moves the made books into place unless a file is there already; answers false then. Two copies
// started at once on missing books both make them, and the later must not replace the books that
// the earlier has opened and may be writing to.
bool move_into_place(const fs::path& making, const fs::path& file) {
    if (::renameat2(AT_FDCWD, making.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    // A file system that cannot rename so takes a second name for the file, which fails just the same.
    if (errno != EINVAL && errno != ENOSYS)
        throw fs::filesystem_error("rename", making, file, std::error_code(errno, std::system_category()));
    if (::link(making.c_str(), file.c_str()) != 0) {
        if (errno == EEXIST) return false;
        throw fs::filesystem_error("link", making, file, std::error_code(errno, std::system_category()));
    }
    fs::remove(making);
    return true;
}

// Books that a copy of the program was making when it was stopped: "<file>.<its id>.new" with its
// log beside it. Those of a copy still running are its own business.
void remove_abandoned(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string stem = file.filename().string() + ".";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(stem)) continue;
        const std::string rest = name.substr(stem.size());
        const auto digits = rest.find_first_not_of("0123456789");
        if (digits == 0 || digits > 9 || digits == std::string::npos || !rest.substr(digits).starts_with(".new"))
            continue;
        const pid_t maker = static_cast<pid_t>(std::stol(rest.substr(0, digits)));
        if (::kill(maker, 0) != 0 && errno == ESRCH) fs::remove(entry.path(), error);
    }
}

// New books are made beside the file, under a name of this process's own, and moved into place
// whole, so a file half made is never taken for books.
Opened create(rt::sql::Transaction& transaction, const fs::path& file) {
    fs::path making = file;
    making += "." + std::to_string(::getpid()) + ".new";
    bool made = false;
    try {
        if (file.has_parent_path()) fs::create_directories(file.parent_path());
        remove_abandoned(file);
        // A log left by an earlier try would be read into the new file.
        remove_with_log(making);
        make_books(making);
        fs::permissions(making, fs::perms::owner_read | fs::perms::owner_write);
        made = move_into_place(making, file);
        if (made) transaction.open(file, rt::sql::Open::existing_only);
    } catch (const std::exception& failure) {
        remove_with_log(making);
        return refuse(Refusal::cannot_create, "无法建立帐套文件" + quoted(file) + "：" + failure.what());
    }
    if (made) return {Refusal::none, {}, true};
    // Another copy made them first: these are the books.
    remove_with_log(making);
    return open_existing(transaction, file, rt::sql::Check::at_open);
}

Opened open_existing(rt::sql::Transaction& transaction, const fs::path& file, rt::sql::Check check) {
    const auto header = read_header(file);
    if (!header) return unreadable(file, "文件打不开");
    if (!header->sqlite || header->application_id != application_id) return foreign(file);
    if (header->user_version > schema_version) return newer(file, header->user_version);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!writable(file) || !writable(folder)) return read_only(file);
    // The whole file is read once, and a damaged one refused, before anything is written.
    try {
        transaction.open(file, rt::sql::Open::existing_only, check);
    } catch (const rt::sql::Error& failure) {
        return refusal_of(failure, file);
    }
    // The log beside the file may hold a later first page than the file itself.
    if (const int version = transaction.user_version(); version > schema_version) {
        transaction.close();
        return newer(file, version);
    }
    return {};
}

// The catalogue prices a goods item kept without a purchase price 0: in its definition, for the
// entries that documents add from now on, and in the rows it holds. What hangs on the table, its
// indexes and triggers, goes with the old definition and is made again as it was.
void price_catalogue(rt::sql::Transaction& books) {
    const auto spjj = books.select_one("select dflt_value from pragma_table_info('commod') where name = 'spjj'");
    if (spjj && spjj->front().is_null()) {
        const auto hanging = books.query(
            "select sql from sqlite_master where tbl_name = 'commod' and type in ('index', 'trigger')"
            " and sql is not null order by rowid");
        books.execute_script(catalogue_priced_sql());
        for (const auto& row : hanging.rows) books.execute_script(row.front().as_text().value_or(""));
    }
    books.execute("update commod set spjj = '0' where spjj is null");
}

}  // namespace

Opened open_books(rt::sql::Transaction& transaction, const fs::path& file, rt::sql::Check check) {
    std::error_code error;
    const auto status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found) return create(transaction, file);
    if (error) return unreadable(file, error.message());
    if (status.type() != fs::file_type::regular) return foreign(file);
    return open_existing(transaction, file, check);
}

Opened await_sound(rt::sql::Transaction& transaction) {
    const fs::path file = transaction.file();
    try {
        transaction.await_check();
    } catch (const rt::sql::Error& failure) {
        return refusal_of(failure, file);
    }
    return bring_up_to_date(transaction);
}

// What this version derives from the books' tables is made once, before the first write: in one
// unit of work, so a copy stopped half-way leaves the books as they were, and a second copy that
// waited for the first finds them done.
Opened bring_up_to_date(rt::sql::Transaction& transaction) {
    if (transaction.user_version() >= schema_version) return {};
    try {
        rt::WaitWindow wait("正在更新帐套文件,请稍候.....");
        rt::sql::UnitOfWork work{transaction};
        if (transaction.user_version() < schema_version) {
            // The moves of older books move over, and every total, view and index is made again:
            // what they leave behind is not overwritten page by page.
            freeing_wholesale(transaction, [&] {
                const auto moves = transaction.select_one("select type from sqlite_master where name = 'stock_moves'");
                if (moves && moves->front().as_text() == "table")
                    transaction.execute_script(moves_by_name_sql());
                else if (!transaction.select_one(
                             "select 1 from pragma_table_info('stock_move_rows') where name = 'demo'"))
                    transaction.execute_script(moves_remark_sql());
                price_catalogue(transaction);
                transaction.execute_script(derived_sql());
            });
            transaction.set_user_version(schema_version);
        }
        work.commit();
    } catch (const rt::sql::Error& failure) {
        const fs::path file = transaction.file();
        transaction.close();
        // The database's reason says what stopped the update, and whether trying again later may
        // help: only for a file that another program holds.
        return refuse(Refusal::unreadable,
                      "帐套文件" + quoted(file) + "无法更新到本程序的版本：" + reason(failure.what()) + untouched);
    }
    return {};
}

}  // namespace books
