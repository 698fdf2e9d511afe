/*
 * Gives each test a temporary folder and fills in scenario templates there for a chosen day. The
 * day's text goes into both the script and its file name. The helpers after it read the number of
 * rounds, the number of copies and the random seed from the environment, falling back to a default
 * when a variable is unset.
 */
#include "run_folder.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace processes {

// The process id in the name keeps test programs running at once out of each other's folders.
RunFolder::RunFolder(const std::string& name)
    : folder_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    // The copies that run through the widgets draw them off screen, as the scenario tests do, and
    // in a sanitizer build leave Qt's own leaks unreported.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("LSAN_OPTIONS", "suppressions=" LEAK_SUPPRESSIONS, 0);
    // A folder kept or left by an earlier process with the same id would otherwise bring old books
    // into this run.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
}

RunFolder::~RunFolder() {
    std::error_code ignored;
    // The variable only has to be set, whatever its value, for the folder to stay.
    if (!std::getenv("STOCKBOOK_KEEP_RUNS")) std::filesystem::remove_all(folder_, ignored);
}

namespace {
void fill_in(std::string& script, const std::string& name, const std::string& value) {
    // The search resumes behind the inserted value, so a value that contains the name itself
    // cannot loop forever.
    for (auto at = script.find(name); at != std::string::npos; at = script.find(name, at + value.size()))
        script.replace(at, name.size(), value);
}
}  // namespace

std::filesystem::path RunFolder::script(const std::string& source, int day_number) const {
    std::ifstream in(std::filesystem::path(SCENARIO_SOURCES) / source);
    if (!in) throw std::runtime_error("no scenario " + source);
    std::stringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    const std::string day = day_after_new_year(day_number);
    fill_in(script, "@DAY@", day);
    std::string compact = day;
    // 2014-01-02 becomes 20140102.
    std::erase(compact, '-');
    fill_in(script, "@NUMBERDAY@", compact);
    fill_in(script, "@DIR@", folder_.string());
    auto file = folder_ / (std::filesystem::path(source).stem().string() + "-" + day + ".txt");
    // The unnamed stream closes at the end of this statement, so the script is fully written
    // before its path is returned.
    std::ofstream(file) << script;
    return file;
}

std::string day_after_new_year(int n) {
    using namespace std::chrono;
    // Counting in days carries over month ends: n = 31 gives 2014-02-01.
    const year_month_day day{sys_days{2014y / January / 1} + days{n}};
    auto two = [](unsigned n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(int(day.year())) + "-" + two(unsigned(day.month())) + "-" + two(unsigned(day.day()));
}

int rounds(int ordinary) {
    const char* asked = std::getenv("STOCKBOOK_ROUNDS");
    // Text that is not a number reads as 0 and is raised to 1, so at least one round runs.
    return asked ? std::max(1, std::atoi(asked)) : ordinary;
}

int copies_at_once(int ordinary) {
    const char* asked = std::getenv("STOCKBOOK_COPIES");
    return asked ? std::max(2, std::atoi(asked)) : ordinary;
}

unsigned seed() {
    const char* asked = std::getenv("STOCKBOOK_SEED");
    // Without the variable the seed is fixed, so the drawn moments repeat from run to run.
    return asked ? static_cast<unsigned>(std::strtoul(asked, nullptr, 10)) : 20140310u;
}

void remove_runner_leftovers(int pid) {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("scenario-" + std::to_string(pid)), ignored);
}

}  // namespace processes
