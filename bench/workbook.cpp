// Writing a full sheet: rows × 10 columns of texts and numbers with a format each, and a height on every row, from
// the first cell to the file on disk. Peak memory is reported as the process's high-water mark.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "qsheet/workbook/workbook.h"

namespace {

void write_sheet(long rows, const std::string& file) {
    qsheet::n_qsheet_workbook book;
    book.of_open(file);
    qsheet::n_qsheet_worksheet& sheet = *book.of_add_worksheet("明细");
    std::string text;
    for (long r = 1; r <= rows; ++r) {
        for (long c = 1; c <= 10; ++c) {
            qsheet::n_qsheet_cell& cell = *sheet.of_get_cell(r, c);
            qsheet::n_qsheet_format format = cell.of_get_format();
            format.is_font_name = "宋体";
            format.of_set_border(1);
            if (c <= 4) {
                text = "商品";
                text += std::to_string((r * 10 + c) % 5000);
                cell.of_set_value(text);
                cell.is_type = "S";
            } else {
                cell.of_set_value(std::to_string(r * c) + ".25");
                cell.is_type = "N";
                format.of_set_num_format("#,##0.00");
            }
            cell.of_set_format(format);
        }
        sheet.of_set_row_height(r - 1, 14.25);
    }
    if (book.of_close() != 1) throw std::runtime_error("the workbook was not written");
}

void BM_WriteSheet(benchmark::State& state) {
    std::string file = (std::filesystem::temp_directory_path() / "qsheet-bench.xls").string();
    for (auto _ : state) write_sheet(state.range(0), file);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["cells"] = double(state.range(0) * 10);
    std::filesystem::remove(file);
}

// A quarter of a sheet and a full one: the full sheet may cost no more than five times the quarter.
BENCHMARK(BM_WriteSheet)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
