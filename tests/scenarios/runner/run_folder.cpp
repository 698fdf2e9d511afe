#include "run_folder.h"

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <system_error>

namespace scenario {
namespace {

constexpr std::string_view prefix = "scenario-";

// The process that a folder name holds, or 0 when the name is not one of ours.
pid_t process_of(const std::string& name) {
    if (!name.starts_with(prefix)) return 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    pid_t pid = 0;
    auto [end, error] = std::from_chars(first, last, pid);
    if (error != std::errc{} || end != last || first == last || pid <= 0) return 0;
    return pid;
}

// Only "no such process" proves a run gone; a process we may not signal is still someone's.
bool gone(pid_t pid) { return ::kill(pid, 0) == -1 && errno == ESRCH; }

}  // namespace

std::filesystem::path run_folder() {
    return std::filesystem::temp_directory_path() / (std::string(prefix) + std::to_string(::getpid()));
}

void remove_dead_run_folders() {
    std::error_code error;
    const auto temporary = std::filesystem::temp_directory_path(error);
    if (error) return;
    for (const auto& entry : std::filesystem::directory_iterator(temporary, error)) {
        std::error_code ignored;
        if (!entry.is_directory(ignored) || entry.is_symlink(ignored)) continue;
        const pid_t pid = process_of(entry.path().filename().string());
        if (pid != 0 && pid != ::getpid() && gone(pid)) std::filesystem::remove_all(entry.path(), ignored);
    }
}

}  // namespace scenario
