// build/bin/measure_shop --large FILE --small FILE [--loaded FILE] [--load N] [--login S,S,S] [--export S,S]
//                        [--convert S,S] [--bulk-large FILE --bulk-small FILE]
// Measures the program on two shops made by make_shop (each file is changed: sales are saved in
// it): the real host and its real windows driven as a clerk drives them, with no screen, and the
// memory with ten windows open through the Qt widgets. The large shop is measured twice, the second
// time beside N busy processes of its own, on the copy of it that --loaded names when there is one. The figures
// measured outside (the start, the export and LibreOffice's conversion) come in as "large,loaded,small" seconds. Prints
// the table of figures against targets; a target holds when both measures of the large shop reach it.
// --bulk-large and --bulk-small name the shops as make_shop left them: the bulk changes are measured on
// fresh copies of those, beside them, which are removed again.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/books/tables.h"
#include "driver.h"
#include "runner.h"
#include "runtime/sql/decimal_functions.h"
#include "runtime/values/clock.h"

namespace {

namespace fs = std::filesystem;
using Marks = std::map<std::string, std::vector<double>>;  // milliseconds, or MiB for "memory"

std::string read_file(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void replace_all(std::string& text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

struct Shop {
    fs::path file;
    std::string best, typical, customer;
    std::vector<std::string> goods;  // others to fill lines with, each once
};

Shop read_shop(const fs::path& file) {
    Shop shop{.file = file};
    std::ifstream in(file.string() + ".goods");
    std::getline(in, shop.best);
    std::getline(in, shop.typical);
    std::getline(in, shop.customer);
    for (std::string name; std::getline(in, name);) shop.goods.push_back(name);
    if (shop.best.empty() || shop.goods.empty()) throw std::runtime_error("no goods list beside " + file.string());
    return shop;
}

// Five sales of twenty lines: the best seller on three lines of each, other goods on the rest. A
// line is filled when its goods and quantity are in and the click on it has shown its stock tip.
std::string sales_lines(const Shop& shop) {
    std::string text;
    std::size_t next = 0;
    for (int sale = 0; sale < 5; ++sale) {
        text += "type ddlb_1 " + shop.customer + "\nclick cb_1\n";
        for (int line = 1; line <= 20; ++line) {
            const bool best = line % 7 == 1;
            const std::string row = "dw_1 " + std::to_string(line);
            text +=
                "mark -\ntype " + row + " spmc " + (best ? shop.best : shop.goods[next++ % shop.goods.size()]) + "\n";
            text += "type " + row + " xssl 2\nclick " + row + " spmc\n";
            text += std::string("mark ") + (best ? "fill_best" : "fill_typical") + "\n";
            if (line < 20) text += "click cb_1\n";
        }
        text +=
            "mark -\nclick cb_3\nbox 是否确认保存单据? yes\nmark save\n"
            "box 销售款未收取，已计入应收帐款!\nbox 是否打印销售单? no\nbox 是否继续录入新单据? yes\n";
    }
    return text;
}

std::string ten_windows() {
    std::string text = "\ncase ten windows open\nclock <TODAY> 09:00:00\n";
    for (const char* window :
         {"w_ware_sales", "w_ware_sales_reback", "w_ware_stock", "w_ware_stock_reback", "w_ware_stock_remove",
          "w_finance_income", "w_finance_outlay", "w_report_in_out_query", "w_stock_sales_query_splb", "w_commod"})
        text += std::string("menu ") + window + "\n";
    return text + "mark memory\n";
}

// Runs the script on the shop and gathers its marks; a failed line ends the measuring.
Marks run(const std::string& script, const fs::path& books, scenario::Driver& driver) {
    const fs::path file = fs::temp_directory_path() / ("measure-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(file) << script;
    std::stringstream out;
    scenario::Runner runner({.db = books, .libraries = fs::canonical("/proc/self/exe").parent_path()}, driver, out);
    const scenario::Tally tally = runner.run({file});
    fs::remove(file);
    Marks marks;
    std::string word, name, unit;
    for (std::string line; std::getline(out, line);) {
        std::istringstream words(line);
        long long us = 0, kib = 0;
        if (!(words >> word >> name >> us >> unit >> kib) || word != "mark") continue;
        marks[name].push_back(name == "memory" ? double(kib) / 1024.0 : double(us) / 1000.0);
    }
    if (tally.failed) throw std::runtime_error("the measuring script failed on " + books.string() + ":\n" + out.str());
    return marks;
}

}  // namespace

namespace {

double median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void check(int code, sqlite3* db, const char* what) {
    if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

void exec(sqlite3* db, const std::string& sql) {
    check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, sql.c_str());
}

struct Table {
    std::string name, insert;
    std::vector<std::vector<std::string>> rows;  // every value as the file holds it, null as absent
    std::vector<std::vector<bool>> nulls;
    long long last_id = 0;
};

// The rows a stored sale wrote under its number, read back as they stand in the file.
Table rows_of(sqlite3* db, const std::string& table, const std::string& bh) {
    Table t{.name = table};
    sqlite3_stmt* read = nullptr;
    check(sqlite3_prepare_v2(db, ("select * from " + table + " where bh = ?1").c_str(), -1, &read, nullptr), db,
          "read");
    sqlite3_bind_text(read, 1, bh.c_str(), -1, SQLITE_TRANSIENT);
    std::string columns, marks;
    for (int c = 1; c < sqlite3_column_count(read); ++c) {
        columns += std::string(c > 1 ? ", " : "") + sqlite3_column_name(read, c);
        marks += (c > 1 ? ", ?" : "?") + std::to_string(c);
    }
    t.insert = "insert into " + table + " (" + columns + ") values (" + marks + ")";
    while (sqlite3_step(read) == SQLITE_ROW) {
        std::vector<std::string> row;
        std::vector<bool> null;
        for (int c = 1; c < sqlite3_column_count(read); ++c) {
            null.push_back(sqlite3_column_type(read, c) == SQLITE_NULL);
            const auto* text = sqlite3_column_text(read, c);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        t.rows.push_back(std::move(row));
        t.nulls.push_back(std::move(null));
    }
    sqlite3_finalize(read);
    return t;
}

// A bare transaction that writes the rows of the shop's last saved sale once more, durably, as the
// program's books are set up (WAL, synchronous=FULL); the copies are taken out again untimed.
std::pair<double, double> bare_transaction_ms(const fs::path& books) {
    sqlite3* db = nullptr;
    check(sqlite3_open(books.c_str(), &db), db, "open");
    // The books' triggers keep the stock totals with the decimal functions, as in the program.
    check(rt::sql::register_decimal_functions(db), db, "decimal functions");
    exec(db, "pragma journal_mode=wal");
    exec(db, "pragma synchronous=full");
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* last = nullptr;
    check(sqlite3_prepare_v2(db, "select bh from sales_head order by id desc limit 1", -1, &last, nullptr), db, "last");
    if (sqlite3_step(last) != SQLITE_ROW) throw std::runtime_error("no sale to copy");
    const std::string bh = reinterpret_cast<const char*>(sqlite3_column_text(last, 0));
    sqlite3_finalize(last);
    std::vector<Table> tables;
    for (const char* table : {"sales_head", "sales_lines", "stock_moves", "cash_journal", "doc_ledger", "receivables"})
        tables.push_back(rows_of(db, table, bh));
    std::vector<double> times;
    for (int round = 0; round < 7; ++round) {
        for (Table& t : tables) {
            sqlite3_stmt* max = nullptr;
            sqlite3_prepare_v2(db, ("select coalesce(max(id), 0) from " + t.name).c_str(), -1, &max, nullptr);
            sqlite3_step(max);
            t.last_id = sqlite3_column_int64(max, 0);
            sqlite3_finalize(max);
        }
        const auto began = std::chrono::steady_clock::now();
        exec(db, "begin immediate");
        for (const Table& t : tables) {
            sqlite3_stmt* insert = nullptr;
            check(sqlite3_prepare_v2(db, t.insert.c_str(), -1, &insert, nullptr), db, "insert");
            for (std::size_t r = 0; r < t.rows.size(); ++r) {
                for (std::size_t c = 0; c < t.rows[r].size(); ++c)
                    if (t.nulls[r][c])
                        sqlite3_bind_null(insert, int(c + 1));
                    else
                        sqlite3_bind_text(insert, int(c + 1), t.rows[r][c].c_str(), -1, SQLITE_STATIC);
                check(sqlite3_step(insert), db, "insert");
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
        }
        exec(db, "commit");
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
        exec(db, "begin immediate");
        for (const Table& t : tables) exec(db, "delete from " + t.name + " where id > " + std::to_string(t.last_id));
        exec(db, "commit");
    }
    sqlite3_close(db);
    return {median(times), *std::min_element(times.begin(), times.end())};
}

struct Figures {
    double login = -1, open = -1, fill = -1, fill_best = -1, fill_best_worst = -1, save = -1, save_least = -1,
           bare = -1, bare_least = -1, income = -1, stock = -1, memory = -1;
    // Seconds: the bulk changes through the windows, and the same changes as bare statements.
    double rename = -1, rename_bare = -1, clear_kept = -1, clear_kept_bare = -1, clear_all = -1, clear_all_bare = -1;
};

Figures measure(const Shop& shop, double login, const std::string& today, const std::string& month_first,
                const std::string& month_last) {
    std::string script = read_file(fs::path(MEASURE_SCRIPT)) + ten_windows();
    replace_all(script, "<SALES>", sales_lines(shop));
    replace_all(script, "<TODAY>", today);
    replace_all(script, "<CUSTOMER>", shop.customer);
    replace_all(script, "<MONTH_FIRST>", month_first);
    replace_all(script, "<MONTH_LAST>", month_last);
    const auto split = script.find("\ncase ten windows open");
    auto headless = scenario::headless_driver();
    Marks marks = run(script.substr(0, split), shop.file, *headless);
    headless.reset();
    auto gui = scenario::gui_driver();
    if (gui) marks["memory"] = run(script.substr(split), shop.file, *gui)["memory"];
    Figures f{.login = login};
    f.open = median(marks["open_sales"]);
    f.fill = median(marks["fill_typical"]);
    f.fill_best = median(marks["fill_best"]);
    f.fill_best_worst =
        marks["fill_best"].empty() ? -1 : *std::max_element(marks["fill_best"].begin(), marks["fill_best"].end());
    f.save = median(marks["save"]);
    f.save_least = marks["save"].empty() ? -1 : *std::min_element(marks["save"].begin(), marks["save"].end());
    f.income = median(marks["income_month"]);
    f.stock = median(marks["stock_all"]);
    f.memory = median(marks["memory"]);
    std::tie(f.bare, f.bare_least) = bare_transaction_ms(shop.file);
    return f;
}

// The bulk changes, each on a fresh copy of the shop as it was made: the largest warehouse renamed
// in every document, and the documents cleared keeping the basic data and with it. The program does
// them through its windows; the same statements then run bare on another fresh copy, without the
// stock totals' triggers (dropped beforehand, untimed), on a connection set up as the program's is
// for such a change (WAL, synchronous=FULL, a 64 MiB cache), committed durably.
fs::path fresh_copy(const fs::path& shop) {
    const fs::path copy = shop.string() + "-bulk.db";
    for (const char* part : {"", "-wal", "-shm"}) fs::remove(copy.string() + part);
    fs::copy_file(shop, copy);
    // On the disk before the timing, so that the change does not wait behind the copy's writing.
    const int fd = ::open(copy.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return copy;
}

void remove_copy(const fs::path& copy) {
    for (const char* part : {"", "-wal", "-shm"}) fs::remove(copy.string() + part);
}

std::string largest_warehouse(const fs::path& shop) {
    sqlite3* db = nullptr;
    // Read as a file that nothing writes, so that no log or shared memory is left beside the shop.
    const std::string uri = "file:" + shop.string() + "?immutable=1";
    check(sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr), db, "open");
    sqlite3_stmt* read = nullptr;
    check(sqlite3_prepare_v2(db, "select mdmc from stock_moves group by mdmc order by count(*) desc limit 1", -1, &read,
                             nullptr),
          db, "largest warehouse");
    std::string name =
        sqlite3_step(read) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(read, 0)) : "";
    sqlite3_finalize(read);
    sqlite3_close(db);
    if (name.empty()) throw std::runtime_error("no warehouse in " + shop.string());
    return name;
}

double seconds_of(const Marks& marks, const std::string& name) {
    const auto found = marks.find(name);
    if (found == marks.end() || found->second.empty()) throw std::runtime_error("no mark " + name);
    return found->second.front() / 1000.0;
}

// Seconds of the statements as one durable unit of work, on a copy without the totals' triggers.
double bare_seconds(const fs::path& shop, const std::vector<std::pair<std::string, std::vector<std::string>>>& work) {
    const fs::path copy = fresh_copy(shop);
    sqlite3* db = nullptr;
    check(sqlite3_open(copy.c_str(), &db), db, "open");
    check(rt::sql::register_decimal_functions(db), db, "decimal functions");
    exec(db, "pragma journal_mode=wal");
    exec(db, "pragma synchronous=full");
    exec(db, "pragma cache_size=-65536");
    sqlite3_busy_timeout(db, 5000);
    exec(db, "drop trigger stock_moves_added; drop trigger stock_moves_removed; drop trigger stock_moves_changed");
    const auto began = std::chrono::steady_clock::now();
    exec(db, "begin immediate");
    for (const auto& [statement, values] : work) {
        sqlite3_stmt* step = nullptr;
        check(sqlite3_prepare_v2(db, statement.c_str(), -1, &step, nullptr), db, statement.c_str());
        for (std::size_t k = 0; k < values.size(); ++k)
            sqlite3_bind_text(step, int(k + 1), values[k].c_str(), -1, SQLITE_STATIC);
        check(sqlite3_step(step), db, statement.c_str());
        sqlite3_finalize(step);
    }
    exec(db, "commit");
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    sqlite3_close(db);
    remove_copy(copy);
    return took;
}

// The program's own run of a script on a fresh copy: the seconds of its mark "bulk".
double program_seconds(const fs::path& shop, const std::string& script) {
    const fs::path copy = fresh_copy(shop);
    auto headless = scenario::headless_driver();
    const double took = seconds_of(run(script, copy, *headless), "bulk");
    remove_copy(copy);
    return took;
}

void measure_bulk(const fs::path& shop, Figures& f) {
    const std::string from = largest_warehouse(shop), to = "新" + from;
    f.rename = program_seconds(
        shop, "case the largest warehouse renamed in every document\nmenu w_mdmc_modify\nclick dw_1 mdmc=" + from +
                  " mdmc\ntype sle_1 " + to +
                  "\nmark -\nclick cb_4\nbox 仓库名称被修改* yes\nmark bulk\nclosed w_mdmc_modify\n");
    std::vector<std::pair<std::string, std::vector<std::string>>> rename;
    for (const auto& place : books::holding(books::Name::warehouse)) {
        const std::string column(place.column);
        rename.push_back(
            {"update " + std::string(place.table) + " set " + column + " = ?1 where " + column + " = ?2", {to, from}});
    }
    rename.push_back({"update mdmc_ml set mdmc = ?1 where mdmc = ?2", {to, from}});
    f.rename_bare = bare_seconds(shop, rename);
    for (const bool all : {false, true}) {
        (all ? f.clear_all : f.clear_kept) = program_seconds(
            shop, std::string("case the documents cleared\nmenu w_system\nmark -\nclick cb_2\n"
                              "box 初始化操作将会清除数据库中所有数据，是否继续? yes\nbox 初始化全部数据选* ") +
                      (all ? "yes" : "no") + "\nbox 请关闭软件重新登录！\nmark bulk\nclosed w_system\n");
        std::vector<std::pair<std::string, std::vector<std::string>>> clear;
        for (const auto data : {books::Data::documents, books::Data::postings, books::Data::derived,
                                books::Data::numbering, books::Data::lists}) {
            if (data == books::Data::lists && !all) continue;
            for (const books::Table* table : books::tables_of(data))
                clear.push_back({"delete from " + std::string(table->name), {}});
        }
        clear.push_back({"insert into doc_counter (counter, day) values ('0000', '00000000')", {}});
        (all ? f.clear_all_bare : f.clear_kept_bare) = bare_seconds(shop, clear);
    }
}

std::string figure(double value, const char* unit, int places = 1) {
    if (value < 0) return "-";
    std::ostringstream out;
    out << std::fixed << std::setprecision(places) << value << " " << unit;
    return out.str();
}

std::string times(double value) {
    if (!(value >= 0)) return "-";
    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << value << " x";
    return out.str();
}

// A figure of the large shop, measured quiet and beside the background load, and of the small one.
struct Measured {
    double large = -1, loaded = -1, small = -1;
};

// Holds when both measures of the large shop reach the target; "-" and no target always hold.
bool reached(const Measured& m, double target) {
    if (target < 0) return true;
    return m.large >= 0 && m.loaded >= 0 && m.large <= target && m.loaded <= target;
}

void row(const std::string& work, const std::string& large, const std::string& loaded, const std::string& small,
         const std::string& target, bool met) {
    std::cout << "| " << std::left << std::setw(46) << work << " | " << std::setw(14) << large << " | " << std::setw(14)
              << loaded << " | " << std::setw(14) << small << " | " << std::setw(12) << target << " | "
              << (met ? "yes" : "NO") << "\n";
}

void row(const std::string& work, const Measured& m, const char* unit, int places, double target,
         const std::string& target_text) {
    row(work, figure(m.large, unit, places), figure(m.loaded, unit, places), figure(m.small, unit, places), target_text,
        reached(m, target));
}

struct Extra {
    Measured login;            // seconds
    Measured export_seconds;   // the catalogue's export, the runner's whole process
    Measured convert_seconds;  // LibreOffice turning the same cells from CSV into a workbook
};

void table(const Figures& l, const Figures& loaded, const Figures& s, const Extra& extra, int load) {
    auto m = [&](double Figures::*f) { return Measured{l.*f, loaded.*f, s.*f}; };
    // The work's names are padded by bytes, so the Chinese-free table lines up in any terminal.
    std::cout << "| " << std::left << std::setw(46) << "work"
              << " | " << std::setw(14) << "large shop"
              << " | " << std::setw(14) << "large, loaded"
              << " | " << std::setw(14) << "small shop"
              << " | " << std::setw(12) << "must reach"
              << " | met\n";
    std::cout << "(loaded: beside " << load << " busy processes of the measuring's own)\n";
    row("start to the login window", extra.login, "s", 3, 0.3, "0.3 s");
    row("open a sales document", m(&Figures::open), "ms", 1, 50, "50 ms");
    row("fill in a goods line, typical (median)", m(&Figures::fill), "ms", 1, 1, "1 ms");
    row("fill in a goods line, best seller (median)", m(&Figures::fill_best), "ms", 1, 5, "5 ms");
    row("fill in a goods line, best seller (slowest)", m(&Figures::fill_best_worst), "ms", 1, 10, "10 ms");
    row("save a sale of 20 lines, durably (median)", m(&Figures::save), "ms", 1, -1, "-");
    row("  bare SQLite transaction of the same rows", m(&Figures::bare), "ms", 1, -1, "-");
    const Measured ratio{l.save / l.bare, loaded.save / loaded.bare, s.save / s.bare};
    row("  save / bare transaction", times(ratio.large), times(ratio.loaded), times(ratio.small), "3 x",
        reached(ratio, 3));
    // The small shop is measured quiet only, so only the quiet large shop compares with it.
    row("  save, large shop / small shop", times(l.save / s.save), "-", "", "1.5 x", l.save / s.save <= 1.5);
    // The disk is shared with other work, so the quickest of each tells the cost apart from the waiting.
    row("save a sale of 20 lines, durably (quickest)", m(&Figures::save_least), "ms", 1, -1, "-");
    row("  bare SQLite transaction (quickest)", m(&Figures::bare_least), "ms", 1, -1, "-");
    row("income query for a month", m(&Figures::income), "ms", 1, 50, "50 ms");
    row("stock statistics for all goods", m(&Figures::stock), "ms", 1, 400, "400 ms");
    row("memory with ten windows open", m(&Figures::memory), "MiB", 1, 200, "200 MiB");
    // The bulk changes: a target in seconds, and one against the same change made by bare statements.
    auto part_of = [](double a, double b) { return a >= 0 && b > 0 ? a / b : -1; };
    const auto bulk = [&](const char* work, double Figures::*program, double Figures::*bare, double target,
                          const char* target_text) {
        row(work, m(program), "s", 2, target, target_text);
        row("  the same as bare SQLite statements", m(bare), "s", 2, -1, "-");
        const Measured ratio{part_of(l.*program, l.*bare), part_of(loaded.*program, loaded.*bare),
                             part_of(s.*program, s.*bare)};
        row("  program / bare statements", times(ratio.large), times(ratio.loaded), times(ratio.small), "1.5 x",
            reached(ratio, 1.5));
    };
    bulk("a warehouse renamed in every document", &Figures::rename, &Figures::rename_bare, 3, "3 s");
    bulk("documents cleared, basic data kept", &Figures::clear_kept, &Figures::clear_kept_bare, 5, "5 s");
    bulk("documents and basic data cleared", &Figures::clear_all, &Figures::clear_all_bare, 5, "5 s");
    const Measured& e = extra.export_seconds;
    const Measured& c = extra.convert_seconds;
    row("export 50,000 goods x 14 columns", e, "s", 2, -1, "-");
    row("  LibreOffice, the same cells from CSV", c, "s", 2, -1, "-");
    auto part = [](double a, double b) { return a >= 0 && b > 0 ? a / b : -1; };
    const Measured share{part(e.large, c.large), part(e.loaded, c.loaded), -1};
    row("  export / LibreOffice", times(share.large), times(share.loaded), "", "0.2 x", reached(share, 0.2));
}

// Busy processes beside the measuring, as a clerk's machine has other work; stopped by their ids.
class Load {
  public:
    explicit Load(int processes) {
        for (int k = 0; k < processes; ++k) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::execl("/bin/sh", "sh", "-c", "while :; do :; done", static_cast<char*>(nullptr));
                ::_exit(127);
            }
            if (child > 0) children_.push_back(child);
        }
    }
    ~Load() {
        for (pid_t child : children_) ::kill(child, SIGKILL);
        for (pid_t child : children_) ::waitpid(child, nullptr, 0);
    }
    Load(const Load&) = delete;
    Load& operator=(const Load&) = delete;

  private:
    std::vector<pid_t> children_;
};

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
    if (!args.contains("--large") || !args.contains("--small")) {
        std::cerr << "usage: measure_shop --large FILE --small FILE [--loaded FILE] [--load N] [--login S,S,S]"
                     " [--export S,S] [--convert S,S] [--bulk-large FILE --bulk-small FILE]\n";
        return 2;
    }
    // "a,b,c": the large shop quiet, loaded, and the small one.
    auto measured = [&](const std::string& name) {
        Measured m;
        if (!args.contains(name)) return m;
        std::istringstream in(args[name]);
        std::string part;
        double* slots[] = {&m.large, &m.loaded, &m.small};
        for (double* slot : slots)
            if (std::getline(in, part, ',') && !part.empty()) *slot = std::stod(part);
        return m;
    };
    const int load = args.contains("--load") ? std::stoi(args["--load"]) : 0;
    // The day after the shop's last, and the last whole month before it.
    const rt::Date today = rt::clock::today();
    const rt::Date month_last = rt::Date(today.year(), today.month(), 1).add_days(-1);
    const rt::Date month_first(month_last.year(), month_last.month(), 1);
    try {
        const Extra extra{measured("--login"), measured("--export"), measured("--convert")};
        const Shop large_shop = read_shop(args["--large"]);
        Figures large = measure(large_shop, extra.login.large, today.text(), month_first.text(), month_last.text());
        Figures loaded;
        {
            const Load busy(load);
            // A copy of its own, so that the goods are not found among the sales the first measure saved.
            const Shop loaded_shop = args.contains("--loaded") ? read_shop(args["--loaded"]) : large_shop;
            loaded = measure(loaded_shop, extra.login.loaded, today.text(), month_first.text(), month_last.text());
        }
        Figures small =
            measure(read_shop(args["--small"]), extra.login.small, today.text(), month_first.text(), month_last.text());
        // The bulk changes last: the memory they take is not to count in the figures above.
        if (args.contains("--bulk-large")) {
            measure_bulk(args["--bulk-large"], large);
            const Load busy(load);
            measure_bulk(args["--bulk-large"], loaded);
        }
        if (args.contains("--bulk-small")) measure_bulk(args["--bulk-small"], small);
        table(large, loaded, small, extra, load);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
