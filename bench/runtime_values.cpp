// How long the money paths take at a shop's sizes: reading and writing decimals, summing a
// column of 100,000 stored amounts, and sorting 100,000 Chinese names.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "runtime/sql/transaction.h"
#include "runtime/values/decimal.h"
#include "runtime/values/gbk.h"

namespace {

namespace fs = std::filesystem;

void decimal_parse_and_text(benchmark::State& state) {
    for (auto _ : state) {
        auto d = rt::Decimal::parse("12345.678");
        benchmark::DoNotOptimize(d->text());
    }
}
BENCHMARK(decimal_parse_and_text);

// 1.335 × 3 is 4.005, exactly halfway between 4.00 and 4.01, so round(2) has a tie to settle in
// each round.
void decimal_multiply_and_round(benchmark::State& state) {
    rt::Decimal price = *rt::Decimal::parse("1.335"), quantity(3);
    for (auto _ : state) benchmark::DoNotOptimize((price * quantity).round(2));
}
BENCHMARK(decimal_multiply_and_round);

// The two names agree in their first four characters and differ at the fifth, so the comparison
// has to get past a common start.
void gbk_compare(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(rt::gbk::compare("不锈钢螺丝M6", "不锈钢螺母M6"));
}
BENCHMARK(gbk_compare);

fs::path books_file() { return fs::temp_directory_path() / ("stockbook-bench-" + std::to_string(::getpid()) + ".db"); }

// Books of 100,000 lines, made once and removed at the end.
rt::sql::Transaction& books() {
    // Statics are destroyed in reverse order, so db must be declared before cleanup: the
    // destructor then still finds it alive, closes it and only afterwards removes the files.
    static rt::sql::Transaction db;
    static struct Cleanup {
        ~Cleanup() {
            db.close();
            for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(books_file().string() + suffix);
        }
    } cleanup;
    // Only the first caller fills the books; later calls find them open and go straight to the
    // return.
    if (!db.is_open()) {
        fs::path file = books_file();
        fs::remove(file);
        db.open(file);
        db.execute_script("create table lines(spmc text collate gbk, je text)");
        rt::sql::UnitOfWork work{db};
        const char* names[] = {"螺丝", "螺母", "垫片", "扳手", "钳子", "Bolt"};
        for (int i = 0; i < 100000; ++i) {
            // Row 1000 gets 钳子3 and 0, from 1000 % 6 = 4, 1000 % 997 = 3 and 1000 % 1000 = 0. As 6
            // and 997 share no factor, 5,982 different names occur, and many rows tie when sorted.
            db.execute("insert into lines values (?, ?)",
                       {std::string(names[i % 6]) + std::to_string(i % 997), rt::Decimal(i % 1000) / 100});
        }
        work.commit();
    }
    return db;
}

// Opening reads the whole file once to refuse a damaged one.
void sql_open_books_100k(benchmark::State& state) {
    // Called for its effect alone: the file must exist before it is opened with existing_only.
    books();
    for (auto _ : state) {
        rt::sql::Transaction t;
        t.open(books_file(), rt::sql::Open::existing_only);
    }
}
BENCHMARK(sql_open_books_100k)->Unit(benchmark::kMillisecond);

void sql_decimal_sum_100k(benchmark::State& state) {
    auto& db = books();
    for (auto _ : state) benchmark::DoNotOptimize(db.select_one("select decimal_sum(je) from lines"));
}
BENCHMARK(sql_decimal_sum_100k)->Unit(benchmark::kMillisecond);

void sql_order_by_gbk_100k(benchmark::State& state) {
    auto& db = books();
    // No collation is named here because the column was declared with collate gbk, which SQLite
    // then uses for the ordering.
    for (auto _ : state) benchmark::DoNotOptimize(db.query("select spmc from lines order by spmc"));
}
BENCHMARK(sql_order_by_gbk_100k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
