// Where a run of the runner keeps its books and exports: a folder in the temporary folder named for
// the process, so that runs side by side never meet. A run that was killed cannot remove its own; the
// next run removes every such folder whose process is gone.
#pragma once

#include <filesystem>

namespace scenario {

// This process's folder (not made here).
std::filesystem::path run_folder();

// Removes the folders of runs whose process no longer exists. A folder whose process may still be
// there (alive, or not ours to ask about) stays.
void remove_dead_run_folders();

}  // namespace scenario
