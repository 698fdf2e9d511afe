/*
 * Finds the folder of the program's shared libraries and loads them in a fixed order, stopping at
 * the first failure with a message.
 */
#include "host/libraries.h"

#include <array>

#include "runtime/objects/registry.h"

namespace host {
namespace {
// The first name is also the probe by which library_folder recognises a folder.
constexpr std::array library_names{"libcoredocs.so", "libextradocs.so", "libsystem.so", "libqsheet.so"};
}  // namespace

std::filesystem::path program_folder() {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    // Where the link cannot be read, the current directory stands in.
    return error ? std::filesystem::current_path() : self.parent_path();
}

std::filesystem::path library_folder(const std::filesystem::path& program) {
    auto installed = (program / ".." / "lib" / "stockbook").lexically_normal();
    std::error_code error;
    // A copy beside the program wins over an installed one. For /usr/bin the installed folder is
    // /usr/lib/stockbook. With the error_code, a path that cannot be examined counts as absent
    // instead of throwing.
    if (!std::filesystem::exists(program / library_names.front(), error) &&
        std::filesystem::exists(installed / library_names.front(), error))
        return installed;
    return program;
}

std::string load_libraries(const std::filesystem::path& folder) {
    for (const char* name : library_names) {
        const auto file = folder / name;
        if (!std::filesystem::exists(file)) return "缺少程序库 " + file.string() + "，程序不能运行。请重新安装进销存。";
        if (auto problem = rt::load_library(file); !problem.empty())
            return "程序库 " + file.string() + " 无法载入：" + problem;
    }
    return {};
}

}  // namespace host
