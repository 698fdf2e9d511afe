// How long a workbook export takes at a shop's sizes: a grid of 50,000 rows and 10 columns, and the same with
// one group, a drop-down column over a list of 5,000 goods and a share-of-total field. Peak memory is reported
// as the counter "peak_MiB".
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "qsheet/export/exporter.h"
#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/datawindow/library.h"
#include "runtime/values/decimal.h"
#include "runtime/windows/message_box.h"

namespace {

using namespace rt::dw;
using rt::Value;

// Both benchmarks fill this many rows, so their timings differ by the definition and the goods
// list, not by the row count.
constexpr long rows = 50000;

// The rich grid starts from the same ten columns and the same total as the plain one and only adds
// to them, so the gap between the two timings is the cost of the additions.
GridSpec lines(bool rich) {
    GridSpec spec{.name = rich ? "b_rich" : "b_plain"};
    spec.columns = {{.name = "bh"},
                    {.name = "rq", .type = ColumnType::date, .format = "yyyy-mm-dd"},
                    {.name = "khmc"},
                    {.name = "spmc"},
                    {.name = "splb"},
                    {.name = "mdmc"},
                    {.name = "xssl", .type = ColumnType::decimal, .format = "0.00"},
                    {.name = "spsj", .type = ColumnType::decimal, .format = "0.00"},
                    {.name = "xsje", .type = ColumnType::decimal, .format = "#,##0.00"},
                    {.name = "demo"}};
    spec.totals = {{.under = "xsje"}};
    if (rich) {
        // The index relies on the order of the list above: 3 is spmc, whose cells fill() sets to
        // codes such as G12, which match spbh in the goods list.
        spec.columns[3].edit = dddw("b_goods", "spmc", "spbh");
        spec.computes = {{.name = "share", .expression = "xsje / sum(xsje for all)", .format = "0.00%"}};
        spec.groups = {{.by = {"khmc"}, .heading = "khmc"}};
        spec.totals.push_back({.under = "xsje", .group = 1});
    }
    return spec;
}

void fill(DataStore& store) {
    for (long i = 0; i < rows; ++i) {
        long r = store.insert_row(0);
        store.set_item(r, "bh", Value("20140310-" + std::to_string(10000 + i)));
        store.set_item(r, "rq", Value(rt::Date(2014, 3, 1 + static_cast<int>(i % 28))));
        // Whole division keeps each customer's 500 rows together: rows 0 to 499 get 客户0 and rows
        // 49,500 to 49,999 get 客户99, so grouping by khmc meets 100 unbroken runs.
        store.set_item(r, "khmc", Value("客户" + std::to_string(i / 500)));
        store.set_item(r, "spmc", Value("G" + std::to_string(i % 5000)));
        store.set_item(r, "splb", Value("五金"));
        store.set_item(r, "mdmc", Value("仓库"));
        store.set_item(r, "xssl", Value(*rt::Decimal::parse(std::to_string(i % 17) + ".5")));
        store.set_item(r, "spsj", Value(*rt::Decimal::parse("12.25")));
        store.set_item(r, "xsje", Value(*rt::Decimal::parse(std::to_string(i % 101) + ".75")));
        store.set_item(r, "demo", Value("备注"));
    }
}

// Linux gives ru_maxrss in KiB, hence the division by 1024. It is the highest use since the
// process began and never falls, so a benchmark run second also carries the peak of the first.
double peak_mib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void export_grid(benchmark::State& state, bool rich) {
    // Every message is answered with 1 at once, so no box waits for a person during the timing.
    rt::set_message_box_handler([](const rt::MessageRequest&) { return 1; });
    if (rich) {
        GridSpec goods{.name = "b_goods", .columns = {{.name = "spbh"}, {.name = "spmc"}}};
        library::add(build(goods));
    }
    DataStore store;
    store.set_definition(build(lines(rich)));
    fill(store);
    if (rich) {
        DataStore& goods = store.get_child("spmc");
        // Covers G0 to G4999, the same range that i % 5000 gives in fill(), so each spmc cell has
        // its entry in the list.
        for (long i = 0; i < 5000; ++i) {
            long r = goods.insert_row(0);
            goods.set_item(r, "spbh", Value("G" + std::to_string(i)));
            goods.set_item(r, "spmc", Value("货品" + std::to_string(i)));
        }
    }
    std::string file = (std::filesystem::temp_directory_path() / "bench_export.xls").string();
    for (auto _ : state) {
        // Inside the timed loop, so each round writes a new file and the removal counts in its
        // time.
        std::filesystem::remove(file);
        qsheet::n_cst_dw2excel exporter;
        exporter.of_set_open_prompt(false);
        if (exporter.of_export(&store, file) != 1) state.SkipWithError("the export failed");
    }
    state.counters["peak_MiB"] = peak_mib();
    std::filesystem::remove(file);
}

void plain_grid(benchmark::State& state) { export_grid(state, false); }
void group_dropdown_share(benchmark::State& state) { export_grid(state, true); }

BENCHMARK(plain_grid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(group_dropdown_share)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
