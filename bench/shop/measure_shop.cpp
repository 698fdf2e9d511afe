// build/bin/measure_shop --large FILE --small FILE [--loaded FILE] [--load N] [--login S,S,S] [--export S,S]
//                        [--export-widgets S,S] [--convert S,S] [--bulk-large FILE --bulk-small FILE]
// Measures the program on two shops made by make_shop (each file is changed: sales are saved in
// it): the real host and its real windows driven as a clerk drives them, each figure twice, once with
// no screen and once through the Qt widgets offscreen, on a screen of 1366×768 (on a fresh copy of
// the shop beside it, made and removed again), and the memory with ten windows open through the
// widgets. The large shop is measured twice, the second time beside N busy processes of its own, on
// the copy of it that --loaded names when there is one. The figures measured outside (the start on a
// screen, the export both ways and LibreOffice's conversion) come in as "large,loaded,small" seconds.
// Prints the table of figures against targets; a target holds when every measure of the large shop
// reaches it, the widgets' among them. --bulk-large and --bulk-small name the shops as make_shop
// left them: the bulk changes are measured on fresh copies of those, beside them, which are removed
// again.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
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

Marks marks_of(std::istream& out) {
    Marks marks;
    std::string word, name, unit;
    for (std::string line; std::getline(out, line);) {
        std::istringstream words(line);
        long long us = 0, kib = 0;
        if (!(words >> word >> name >> us >> unit >> kib) || word != "mark") continue;
        marks[name].push_back(name == "memory" ? double(kib) / 1024.0 : double(us) / 1000.0);
    }
    return marks;
}

// The scenario runner's output for the script run through the Qt widgets offscreen, in a program of
// its own, as a clerk's is: it holds nothing that the other runs left behind. Empty when it failed.
std::optional<std::string> widgets_output(const fs::path& script, const std::optional<fs::path>& books) {
    const std::string runner = (fs::canonical("/proc/self/exe").parent_path() / "scenario").string();
    std::vector<std::string> words{runner, "--gui"};
    if (books) words.insert(words.end(), {"--db", books->string()});
    words.push_back(script.string());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) throw std::runtime_error("no pipe to the scenario runner");
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipe_ends[1], STDOUT_FILENO);
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0) ::dup2(quiet, STDERR_FILENO);
        ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
        // On a screen of the size the windows are made to fit, as a clerk's is at the least.
        ::setenv("QT_QPA_PLATFORM", "offscreen:configfile=" SCREEN, 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipe_ends[1]);
    if (child < 0) {
        ::close(pipe_ends[0]);
        throw std::runtime_error("the scenario runner did not start");
    }
    std::string output;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) != 0;)
        if (got > 0)
            output.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return output;
}

// Runs the script on the shop, or each case on new books, without a screen in this program or
// through the widgets in one of its own, and gathers its marks; a failed line ends the measuring.
Marks run(const std::string& script, const std::optional<fs::path>& books, bool widgets) {
    const fs::path file = fs::temp_directory_path() / ("measure-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(file) << script;
    std::stringstream out;
    bool failed = false;
    if (widgets) {
        const std::optional<std::string> output = widgets_output(file, books);
        failed = !output;
        out << output.value_or("");
    } else {
        auto driver = scenario::headless_driver();
        scenario::Runner runner({.db = books, .libraries = fs::canonical("/proc/self/exe").parent_path()}, *driver,
                                out);
        failed = runner.run({file}).failed > 0;
    }
    fs::remove(file);
    if (failed)
        throw std::runtime_error("the measuring script failed " + std::string(widgets ? "through the widgets " : "") +
                                 "on " + (books ? books->string() : "new books") + ":\n" + out.str());
    return marks_of(out);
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

// A fresh copy of a shop, beside it, on the disk before anything is timed on it.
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

// One way of driving the program's figures: without a screen, or through the Qt widgets.
struct Figures {
    double login = -1, open = -1, fill = -1, fill_worst = -1, fill_best = -1, fill_best_worst = -1, save = -1,
           save_least = -1, bare = -1, bare_least = -1, income = -1, income_all = -1, stock = -1, register_year = -1,
           catalogue = -1, memory = -1;
    // Seconds: the bulk changes through the windows, and the same changes as bare statements.
    double rename = -1, rename_bare = -1, clear_kept = -1, clear_kept_bare = -1, clear_all = -1, clear_all_bare = -1;
};

// A shop's figures both ways.
struct Both {
    Figures headless, widgets;
};

struct Dates {
    std::string today, month_first, month_last, first_day, year_first, yesterday;
};

double slowest(const std::vector<double>& values) {
    return values.empty() ? -1 : *std::max_element(values.begin(), values.end());
}

Figures figures_of(Marks& marks) {
    Figures f;
    f.open = median(marks["open_sales"]);
    f.fill = median(marks["fill_typical"]);
    f.fill_worst = slowest(marks["fill_typical"]);
    f.fill_best = median(marks["fill_best"]);
    f.fill_best_worst = slowest(marks["fill_best"]);
    f.save = median(marks["save"]);
    f.save_least = marks["save"].empty() ? -1 : *std::min_element(marks["save"].begin(), marks["save"].end());
    f.income = median(marks["income_month"]);
    f.income_all = median(marks["income_all"]);
    f.stock = median(marks["stock_all"]);
    f.register_year = median(marks["register_year"]);
    return f;
}

// The catalogue of 50,000 goods opened on new books of its own, three times each way: the median of
// the opens.
void measure_catalogue(Both& both) {
    const std::string once = read_file(fs::path(CATALOGUE_SCRIPT)) + "close\n";
    for (const bool widgets : {false, true})
        (widgets ? both.widgets : both.headless).catalogue =
            median(run(once + once + once, std::nullopt, widgets)["catalogue"]);
}

// The morning is run without a screen on the shop and through the widgets on a fresh copy of it as
// it was, so that neither finds the other's sales among the newest; then the memory of ten windows
// open through the widgets, in a program of its own.
Both measure(const Shop& shop, double login, const Dates& dates) {
    std::string script = read_file(fs::path(MEASURE_SCRIPT)) + ten_windows();
    replace_all(script, "<SALES>", sales_lines(shop));
    replace_all(script, "<TODAY>", dates.today);
    replace_all(script, "<CUSTOMER>", shop.customer);
    replace_all(script, "<MONTH_FIRST>", dates.month_first);
    replace_all(script, "<MONTH_LAST>", dates.month_last);
    replace_all(script, "<FIRST_DAY>", dates.first_day);
    replace_all(script, "<YEAR_FIRST>", dates.year_first);
    replace_all(script, "<YESTERDAY>", dates.yesterday);
    const auto split = script.find("\ncase ten windows open");
    const fs::path copy = fresh_copy(shop.file);
    Both both;
    Marks marks = run(script.substr(0, split), shop.file, false);
    both.headless = figures_of(marks);
    marks = run(script.substr(0, split), copy, true);
    both.widgets = figures_of(marks);
    both.widgets.memory = median(run(script.substr(split), copy, true)["memory"]);
    std::tie(both.widgets.bare, both.widgets.bare_least) = bare_transaction_ms(copy);
    remove_copy(copy);
    // The start is timed on a screen only, through the widgets.
    both.widgets.login = login;
    std::tie(both.headless.bare, both.headless.bare_least) = bare_transaction_ms(shop.file);
    return both;
}

// The bulk changes, each on a fresh copy of the shop as it was made: the largest warehouse renamed
// in every document, and the documents cleared keeping the basic data and with it. The program does
// them through its windows; the same statements then run bare on another fresh copy, without the
// stock totals' triggers (dropped beforehand, untimed), on a connection set up as the program's is
// for such a change (WAL, synchronous=FULL, a 64 MiB cache), committed durably.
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

// The program's own run of a script on a fresh copy, without a screen and through the widgets, each
// on a copy of its own: the seconds of its mark "bulk".
void program_seconds(const fs::path& shop, const std::string& script, double Figures::*figure, Both& both) {
    for (const bool widgets : {false, true}) {
        const fs::path copy = fresh_copy(shop);
        Figures& figures = widgets ? both.widgets : both.headless;
        figures.*figure = seconds_of(run(script, copy, widgets), "bulk");
        remove_copy(copy);
    }
}

void measure_bulk(const fs::path& shop, Both& both) {
    const std::string from = largest_warehouse(shop), to = "新" + from;
    program_seconds(shop,
                    "case the largest warehouse renamed in every document\nmenu w_mdmc_modify\nclick dw_1 mdmc=" +
                        from + " mdmc\ntype sle_1 " + to +
                        "\nmark -\nclick cb_4\nbox 仓库名称被修改* yes\nmark bulk\nclosed w_mdmc_modify\n",
                    &Figures::rename, both);
    std::vector<std::pair<std::string, std::vector<std::string>>> rename;
    for (const auto& place : books::holding(books::Name::warehouse)) {
        const std::string column(place.column);
        rename.push_back(
            {"update " + std::string(place.table) + " set " + column + " = ?1 where " + column + " = ?2", {to, from}});
    }
    rename.push_back({"update mdmc_ml set mdmc = ?1 where mdmc = ?2", {to, from}});
    // The bare statements are the same whichever way the program is driven: measured once, for both.
    both.headless.rename_bare = both.widgets.rename_bare = bare_seconds(shop, rename);
    for (const bool all : {false, true}) {
        program_seconds(shop,
                        std::string("case the documents cleared\nmenu w_system\nmark -\nclick cb_2\n"
                                    "box 初始化操作将会清除数据库中所有数据，是否继续? yes\nbox 初始化全部数据选* ") +
                            (all ? "yes" : "no") + "\nbox 请关闭软件重新登录！\nmark bulk\nclosed w_system\n",
                        all ? &Figures::clear_all : &Figures::clear_kept, both);
        std::vector<std::pair<std::string, std::vector<std::string>>> clear;
        for (const auto data : {books::Data::documents, books::Data::postings, books::Data::derived,
                                books::Data::numbering, books::Data::lists}) {
            if (data == books::Data::lists && !all) continue;
            for (const books::Table* table : books::tables_of(data))
                clear.push_back({"delete from " + std::string(table->name), {}});
        }
        clear.push_back({"insert into doc_counter (counter, day) values ('0000', '00000000')", {}});
        const double bare = bare_seconds(shop, clear);
        (all ? both.headless.clear_all_bare : both.headless.clear_kept_bare) = bare;
        (all ? both.widgets.clear_all_bare : both.widgets.clear_kept_bare) = bare;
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

// A figure without a screen and through the Qt widgets.
struct Pair {
    Measured headless, widgets;
};

// Holds when the widgets' figures of the large shop, quiet and loaded, are measured and every figure
// of the large shop measured reaches the target; no target always holds.
bool reached(const Pair& p, double target) {
    if (target < 0) return true;
    if (!(p.widgets.large >= 0 && p.widgets.loaded >= 0)) return false;
    for (const double value : {p.headless.large, p.headless.loaded, p.widgets.large, p.widgets.loaded})
        if (value > target) return false;
    return true;
}

void line(const std::string& work, const std::vector<std::string>& figures, const std::string& target,
          const std::string& met) {
    std::cout << "| " << std::left << std::setw(46) << work;
    for (const std::string& text : figures) std::cout << " | " << std::setw(11) << text;
    std::cout << " | " << std::setw(10) << target << " | " << met << "\n";
}

void row(const std::string& work, const std::vector<std::string>& figures, const std::string& target, bool met) {
    line(work, figures, target, met ? "yes" : "NO");
}

std::vector<std::string> texts(const Pair& p, const std::function<std::string(double)>& text) {
    return {text(p.headless.large), text(p.widgets.large),  text(p.headless.loaded),
            text(p.widgets.loaded), text(p.headless.small), text(p.widgets.small)};
}

void row(const std::string& work, const Pair& p, const char* unit, int places, double target,
         const std::string& target_text) {
    row(work, texts(p, [&](double value) { return figure(value, unit, places); }), target_text, reached(p, target));
}

void ratio_row(const std::string& work, const Pair& p, double target, const std::string& target_text) {
    row(work, texts(p, times), target_text, reached(p, target));
}

double part_of(double a, double b) { return a >= 0 && b > 0 ? a / b : -1; }

Measured part_of(const Measured& a, const Measured& b) {
    return {part_of(a.large, b.large), part_of(a.loaded, b.loaded), part_of(a.small, b.small)};
}

Pair part_of(const Pair& a, const Pair& b) { return {part_of(a.headless, b.headless), part_of(a.widgets, b.widgets)}; }

struct Extra {
    Measured login;            // seconds, on a screen
    Pair export_seconds;       // the catalogue's export, the runner's whole process
    Measured convert_seconds;  // LibreOffice turning the same cells from CSV into a workbook
};

void table(const Both& l, const Both& loaded, const Both& s, const Extra& extra, int load) {
    auto m = [&](double Figures::*f) {
        return Pair{{l.headless.*f, loaded.headless.*f, s.headless.*f},
                    {l.widgets.*f, loaded.widgets.*f, s.widgets.*f}};
    };
    // The work's names are padded by bytes, so the Chinese-free table lines up in any terminal.
    line("work", {"large", "large, Qt", "loaded", "loaded, Qt", "small", "small, Qt"}, "must reach", "met");
    std::cout
        << "(Qt: through the Qt widgets, offscreen at 1366x768; the others without them. loaded: the large shop beside "
        << load << " busy processes of the measuring's own)\n";
    row("start to the login window (on X)", Pair{.widgets = extra.login}, "s", 3, 0.3, "0.3 s");
    row("open a sales document", m(&Figures::open), "ms", 1, 50, "50 ms");
    row("fill in a goods line, typical (median)", m(&Figures::fill), "ms", 1, 1, "1 ms");
    row("fill in a goods line, typical (slowest)", m(&Figures::fill_worst), "ms", 1, -1, "-");
    row("fill in a goods line, best seller (median)", m(&Figures::fill_best), "ms", 1, 5, "5 ms");
    row("fill in a goods line, best seller (slowest)", m(&Figures::fill_best_worst), "ms", 1, 10, "10 ms");
    row("save a sale of 20 lines, durably (median)", m(&Figures::save), "ms", 1, -1, "-");
    row("  bare SQLite transaction of the same rows", m(&Figures::bare), "ms", 1, -1, "-");
    ratio_row("  save / bare transaction", part_of(m(&Figures::save), m(&Figures::bare)), 3, "3 x");
    // The small shop is measured quiet only, so only the quiet large shop compares with it.
    const Pair save = m(&Figures::save);
    const double by_shop = part_of(save.headless.large, save.headless.small),
                 by_shop_widgets = part_of(save.widgets.large, save.widgets.small);
    row("  save, large shop / small shop", {times(by_shop), times(by_shop_widgets), "", "", "", ""}, "1.5 x",
        by_shop <= 1.5 && by_shop_widgets >= 0 && by_shop_widgets <= 1.5);
    // The disk is shared with other work, so the quickest of each tells the cost apart from the waiting.
    row("save a sale of 20 lines, durably (quickest)", m(&Figures::save_least), "ms", 1, -1, "-");
    row("  bare SQLite transaction (quickest)", m(&Figures::bare_least), "ms", 1, -1, "-");
    row("income query for a month", m(&Figures::income), "ms", 1, 50, "50 ms");
    row("income query for all years", m(&Figures::income_all), "ms", 1, -1, "-");
    row("stock statistics for all goods", m(&Figures::stock), "ms", 1, 400, "400 ms");
    row("sales register over a year", m(&Figures::register_year), "ms", 1, -1, "-");
    row("open the catalogue of 50,000 goods", m(&Figures::catalogue), "ms", 1, -1, "-");
    row("memory with ten windows open", m(&Figures::memory), "MiB", 1, 200, "200 MiB");
    // The bulk changes: a target in seconds, and one against the same change made by bare statements.
    const auto bulk = [&](const char* work, double Figures::*program, double Figures::*bare, double target,
                          const char* target_text) {
        row(work, m(program), "s", 2, target, target_text);
        row("  the same as bare SQLite statements", m(bare), "s", 2, -1, "-");
        ratio_row("  program / bare statements", part_of(m(program), m(bare)), 1.5, "1.5 x");
    };
    bulk("a warehouse renamed in every document", &Figures::rename, &Figures::rename_bare, 3, "3 s");
    bulk("documents cleared, basic data kept", &Figures::clear_kept, &Figures::clear_kept_bare, 5, "5 s");
    bulk("documents and basic data cleared", &Figures::clear_all, &Figures::clear_all_bare, 5, "5 s");
    const Pair convert{extra.convert_seconds, extra.convert_seconds};
    row("export 50,000 goods x 14 columns", extra.export_seconds, "s", 2, -1, "-");
    row("  LibreOffice, the same cells from CSV", convert, "s", 2, -1, "-");
    ratio_row("  export / LibreOffice", part_of(extra.export_seconds, convert), 0.2, "0.2 x");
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
                     " [--export S,S] [--export-widgets S,S] [--convert S,S] [--bulk-large FILE --bulk-small FILE]\n";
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
    // The day after the shop's last, the last whole month before it, a year up to it, and all of
    // its years.
    const rt::Date today = rt::clock::today();
    const rt::Date month_last = rt::Date(today.year(), today.month(), 1).add_days(-1);
    const rt::Date month_first(month_last.year(), month_last.month(), 1);
    const Dates dates{.today = today.text(),
                      .month_first = month_first.text(),
                      .month_last = month_last.text(),
                      .first_day = rt::Date(today.year() - 20, 1, 1).text(),
                      .year_first = today.add_days(-365).text(),
                      .yesterday = today.add_days(-1).text()};
    try {
        // "a,b" for the export through the widgets, as for the one without them.
        const Measured export_widgets = measured("--export-widgets");
        const Extra extra{measured("--login"), Pair{measured("--export"), export_widgets}, measured("--convert")};
        const Shop large_shop = read_shop(args["--large"]);
        Both large = measure(large_shop, extra.login.large, dates);
        Both loaded;
        {
            const Load busy(load);
            // A copy of its own, so that the goods are not found among the sales the first measure saved.
            const Shop loaded_shop = args.contains("--loaded") ? read_shop(args["--loaded"]) : large_shop;
            loaded = measure(loaded_shop, extra.login.loaded, dates);
        }
        Both small = measure(read_shop(args["--small"]), extra.login.small, dates);
        // The catalogue and the bulk changes last: the memory they take is not to count in the figures above.
        measure_catalogue(large);
        {
            const Load busy(load);
            measure_catalogue(loaded);
        }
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
