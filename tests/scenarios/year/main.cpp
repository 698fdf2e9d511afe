// scenario_year [--gui | --print]: a year in a shop, run on new books, without a screen or (--gui)
// through the Qt widgets. YEAR_SEED picks the year (a fixed one by default) and YEAR_STEPS its
// length; --print writes the scenario instead of running it. YEAR_STRAY_FEN=N slips a fen into
// the books after step N, to show that the year notices.
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "driver.h"
#include "runner.h"
#include "shop.h"

namespace {
unsigned long long setting(const char* name, unsigned long long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}
}  // namespace

int main(int argc, char** argv) {
    const auto seed = setting("YEAR_SEED", 20140101);
    const int steps = static_cast<int>(setting("YEAR_STEPS", 1000));
    const int stray = static_cast<int>(setting("YEAR_STRAY_FEN", 0)) - 1;
    const std::string script = year::year_script(seed, steps, stray);
    const std::string_view option = argc > 1 ? argv[1] : "";
    if (option == "--print") {
        std::cout << script;
        return 0;
    }
    auto driver = option == "--gui" ? scenario::gui_driver() : scenario::headless_driver();
    if (!driver || (!option.empty() && option != "--gui")) {
        std::cerr << "用法: scenario_year [--gui | --print]\n";
        return 2;
    }
    // Each part of the year is a case of its own on the same books, run from a file of its own, so that
    // the program starts anew now and then, as a shop's does, and a long year needs no more memory
    // than a part of it.
    const auto folder = std::filesystem::temp_directory_path() / ("year-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::vector<std::filesystem::path> parts;
    std::istringstream lines(script);
    std::ofstream part;
    for (std::string text; std::getline(lines, text);) {
        if (text.starts_with("case ") || parts.empty()) {
            parts.push_back(folder / ("part-" + std::to_string(parts.size() + 1) + ".txt"));
            part = std::ofstream(parts.back());
        }
        part << text << "\n";
    }
    part.close();

    scenario::Options options;
    options.db = folder / "books.db";
    options.libraries = std::filesystem::canonical("/proc/self/exe").parent_path();
    std::ostringstream report;
    scenario::Tally tally;
    {
        scenario::Runner runner(options, *driver, report);
        for (const auto& file : parts) {
            tally = runner.run({file});
            if (tally.failed != 0) break;
        }
    }
    std::cout << report.str();
    // A year that failed is kept for a second look, unless it was made to fail.
    if (tally.failed == 0 || stray >= 0) std::filesystem::remove_all(folder);
    if (tally.failed == 0) {
        std::cout << "a year of " << steps << " steps, seed " << seed << ": the books held\n";
        return 0;
    }
    std::cout << "a year of " << steps << " steps, seed " << seed << " failed; run again with YEAR_SEED=" << seed
              << " YEAR_STEPS=" << steps;
    if (stray < 0) std::cout << " (its parts and books are kept in " << folder.string() << ")";
    std::cout << "\n";
    return 1;
}
