// build/bin/make_shop --db FILE [--documents N] [--goods N] [--partners N] [--seed N]
// Makes new books holding a shop's years of documents, checks the books' balance views against what
// the documents must have left, and writes beside the file which goods and customer to measure with.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

#include "bench/shop/shop.h"
#include "host/program.h"
#include "runtime/sql/transaction.h"

namespace {

// A table name cannot be bound as a parameter, so it is joined into the text; the caller passes
// fixed names. count(*) gives one row even for an empty table, which is why the result is used
// unchecked.
long count_rows(rt::sql::Transaction& books, std::string_view table) {
    return long(books.select_one("select count(*) from " + std::string(table))->at(0).as_integer().value_or(0));
}

}  // namespace

// Returns 0 when the books agree with the documents, 1 when they differ and 2 when no file was
// named, so a script can stop on the result.
int main(int argc, char** argv) {
    std::filesystem::path file;
    shop::Size size;
    // Arguments are read in pairs. A last flag without a value is ignored, an unknown flag is
    // skipped together with its value, and a size not given keeps its default.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view arg = argv[i];
        const std::string value = argv[i + 1];
        if (arg == "--db")
            file = value;
        else if (arg == "--documents")
            size.documents = std::stol(value);
        else if (arg == "--goods")
            size.goods = std::stol(value);
        else if (arg == "--partners")
            size.partners = std::stol(value);
        else if (arg == "--seed")
            size.seed = std::stoull(value);
    }
    if (file.empty()) {
        std::cerr << "usage: make_shop --db FILE [--documents N] [--goods N] [--partners N] [--seed N]\n";
        return 2;
    }
    // The two side files go with the database, because SQLite must not find an old log beside a
    // new file of the same name.
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    const auto began = std::chrono::steady_clock::now();
    auto program = host::Program::start({file, std::filesystem::canonical("/proc/self/exe").parent_path()});
    const shop::Made made = shop::make(program->books(), size);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    long documents = 0;
    for (const auto& [kind, count] : made.documents) documents += count;
    std::cout << file.string() << ": " << documents << " documents, " << made.lines << " lines, " << size.goods
              << " goods, " << size.partners << " partners, made in " << seconds << " s\n  ";
    for (const auto& [kind, count] : made.documents) std::cout << kind << " " << count << "  ";
    std::cout << "\n  rows:";
    for (std::string_view table : {"sales_lines", "purchase_lines", "stock_moves", "cash_journal", "receivables",
                                   "payables", "doc_ledger", "commod", "commod_sptm", "clientml"})
        std::cout << " " << table << " " << count_rows(program->books(), table);
    std::cout << "\n";

    // Compared while the program still runs, since the connection is borrowed from it; the file's
    // size is taken after the stop.
    const auto wrong = shop::differences(program->books(), made.balances);
    program->stop();
    // measure_shop reads this file by position: best seller, typical goods, customer, then the
    // others, one name a line. The order must stay the same in both programs.
    std::ofstream goods(file.string() + ".goods");
    goods << made.best_seller << "\n" << made.typical << "\n" << made.customer << "\n";
    for (const std::string& name : made.others) goods << name << "\n";
    std::cout << "  file " << std::filesystem::file_size(file) / (1024 * 1024) << " MiB; best seller "
              << made.best_seller << "; books " << (wrong.empty() ? "consistent with the documents" : "NOT consistent")
              << "\n";
    // At most 20 differences are printed, but the exit code counts them all.
    for (std::size_t i = 0; i < wrong.size() && i < 20; ++i) std::cout << "  " << wrong[i] << "\n";
    return wrong.empty() ? 0 : 1;
}
