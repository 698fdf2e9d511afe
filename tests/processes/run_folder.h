// What the tests of whole runs share: a folder of their own, their scenarios for a given day,
// and how many rounds to run and copies to start (few in an ordinary test run, many when
// STOCKBOOK_ROUNDS or STOCKBOOK_COPIES asks).
#pragma once

#include <filesystem>
#include <string>

namespace processes {

class RunFolder {
  public:
    explicit RunFolder(const std::string& name);
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    std::filesystem::path path(const std::string& name) const { return folder_ / name; }

    // A scenario of this folder's sources with @DAY@ (the day `day_number` days after 2014-01-01),
    // @NUMBERDAY@ (that day as document numbers begin) and @DIR@ (this folder) filled in, written
    // into the folder.
    std::filesystem::path script(const std::string& source, int day_number) const;
    std::filesystem::path saves(int day_number) const { return script("saves.txt", day_number); }

  private:
    std::filesystem::path folder_;
};

// yyyy-mm-dd of the day `n` days after 2014-01-01.
std::string day_after_new_year(int n);
int rounds(int ordinary);
int copies_at_once(int ordinary);  // STOCKBOOK_COPIES
unsigned seed();
// The folder that a scenario runner of this process id leaves when it is killed.
void remove_runner_leftovers(int pid);

}  // namespace processes
