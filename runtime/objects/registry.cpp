// The registry of classes and functions, and the loading of the libraries that fill it.
#include "runtime/objects/registry.h"

#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <set>
#include <vector>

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

std::string failure(const std::filesystem::path& file, const std::string& what, const std::string& detail = {}) {
    std::string text = what + ": " + file.string();
    if (!detail.empty()) text += "\r" + detail;
    return text;
}

// Whether the file holds every part that the loader maps. A library cut short (a copy that broke
// off) is mapped all the same, and the program would die on the first page past its end.
bool whole(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    Elf64_Ehdr header{};
    if (error || !in.read(reinterpret_cast<char*>(&header), sizeof header)) return true;  // dlopen tells
    if (header.e_ident[EI_MAG0] != ELFMAG0 || header.e_ident[EI_MAG1] != ELFMAG1 ||
        header.e_ident[EI_MAG2] != ELFMAG2 || header.e_ident[EI_MAG3] != ELFMAG3 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_phentsize != sizeof(Elf64_Phdr))
        return true;  // not a library of this machine: dlopen refuses it with its own words
    if (header.e_phoff + std::uint64_t{header.e_phnum} * sizeof(Elf64_Phdr) > size) return false;
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    in.seekg(static_cast<std::streamoff>(header.e_phoff));
    if (!in.read(reinterpret_cast<char*>(segments.data()),
                 static_cast<std::streamsize>(segments.size() * sizeof(Elf64_Phdr))))
        return false;
    return std::all_of(segments.begin(), segments.end(), [size](const Elf64_Phdr& segment) {
        return segment.p_type != PT_LOAD || segment.p_offset + segment.p_filesz <= size;
    });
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
        return failure(path, "找不到程序库");
    }
    if (!whole(path)) return failure(path, "程序库已损坏（文件不完整），请重新安装");
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        return failure(path, "无法加载程序库", why ? why : "");
    }
    dlerror();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, "stockbook_library_entry"));
    if (!entry) {
        dlclose(handle);
        return failure(path, "程序库没有入口 stockbook_library_entry");
    }
    try {
        entry(Registry::instance());
    } catch (const std::exception& e) {
        return failure(path, "程序库初始化失败", e.what());
    } catch (...) {
        return failure(path, "程序库初始化失败");
    }
    loaded().insert(path);
    return {};
}

}  // namespace rt
