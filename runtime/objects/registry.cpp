// The registry of classes and functions, and the loading of the libraries that fill it.
#include "runtime/objects/registry.h"

#include <dlfcn.h>

#include <algorithm>
#include <mutex>
#include <set>

namespace rt {

MissingFunction::~MissingFunction() = default;

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

void Registry::add_window(std::string class_name, WindowFactory factory) {
    windows_[std::move(class_name)] = std::move(factory);
}

bool Registry::has_window(std::string_view class_name) const { return windows_.contains(std::string(class_name)); }

const Registry::WindowFactory* Registry::window_factory(std::string_view class_name) const {
    auto it = windows_.find(std::string(class_name));
    return it == windows_.end() || !it->second ? nullptr : &it->second;
}

std::vector<std::string> Registry::window_classes() const {
    std::vector<std::string> names;
    names.reserve(windows_.size());
    for (const auto& [name, factory] : windows_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

using Entry = void (*)(Registry&);

// The libraries stay loaded for the life of the program: the registry holds their code.
std::set<std::filesystem::path>& loaded() {
    static std::set<std::filesystem::path> files;
    return files;
}

std::string failure(const std::filesystem::path& file, const std::string& chinese, const std::string& english,
                    const std::string& detail = {}) {
    std::string text = chinese + ": " + file.string() + "\r" + english + ": " + file.string();
    if (!detail.empty()) text += "\r" + detail;
    return text;
}

}  // namespace

std::string load_library(const std::filesystem::path& file) {
    // Recursive: an entry point may load a library of its own.
    static std::recursive_mutex guard;
    std::lock_guard lock(guard);

    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(file, error);
    if (error) path = file;
    if (loaded().contains(path)) return {};
    if (!std::filesystem::is_regular_file(path, error)) {
        return failure(path, "找不到程序库", "Library not found");
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        return failure(path, "无法加载程序库", "Cannot load library", why ? why : "");
    }
    dlerror();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, "stockbook_library_entry"));
    if (!entry) {
        dlclose(handle);
        return failure(path, "程序库没有入口 stockbook_library_entry", "Library has no entry stockbook_library_entry");
    }
    try {
        entry(Registry::instance());
    } catch (const std::exception& e) {
        return failure(path, "程序库初始化失败", "Library failed to start", e.what());
    } catch (...) {
        return failure(path, "程序库初始化失败", "Library failed to start");
    }
    loaded().insert(path);
    return {};
}

}  // namespace rt
