// Classes and functions by name. Each library offers its windows and functions here from its one
// entry point; nothing of one library links to another, so a call across libraries is a lookup by
// name, typed once in `common`.
#pragma once

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

class Window;

class Registry {
  public:
    using WindowFactory = std::function<std::unique_ptr<Window>()>;

    static Registry& instance();

    void add_window(std::string class_name, WindowFactory factory);
    bool has_window(std::string_view class_name) const;
    // Null for a class that no library offers. A template only so that it is compiled where a
    // Window is a complete type (the registry itself knows no windows).
    template <class W = Window>
    std::unique_ptr<W> create_window(std::string_view class_name) const {
        const WindowFactory* factory = window_factory(class_name);
        if (!factory) return nullptr;
        return (*factory)();
    }
    // Null for a class that no library offers.
    const WindowFactory* window_factory(std::string_view class_name) const;
    std::vector<std::string> window_classes() const;

    template <class Signature>
    void add_function(std::string name, std::function<Signature> function) {
        // Offered again (a new start of the program): the stored function is replaced in place, so
        // that every handle that has already found it stays good.
        auto it = functions_.find(name);
        if (it != functions_.end()) {
            if (auto* held = std::any_cast<std::function<Signature>>(&it->second)) {
                *held = std::move(function);
                return;
            }
        }
        functions_[std::move(name)] = std::move(function);
    }
    // Null when no library offers a function of that name and signature.
    template <class Signature>
    const std::function<Signature>* find_function(std::string_view name) const {
        auto it = functions_.find(std::string(name));
        return it == functions_.end() ? nullptr : std::any_cast<std::function<Signature>>(&it->second);
    }

    // A shared object, such as a service another library implements (the export, for one).
    template <class T>
    void add_object(std::string name, std::shared_ptr<T> object) {
        objects_[std::move(name)] = std::move(object);
    }
    template <class T>
    std::shared_ptr<T> find_object(std::string_view name) const {
        auto it = objects_.find(std::string(name));
        if (it == objects_.end()) return nullptr;
        auto* held = std::any_cast<std::shared_ptr<T>>(&it->second);
        return held ? *held : nullptr;
    }

  private:
    std::unordered_map<std::string, WindowFactory> windows_;
    std::unordered_map<std::string, std::any> functions_;
    std::unordered_map<std::string, std::any> objects_;
};

class MissingFunction : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
    ~MissingFunction() override;  // defined in the runtime, so that every library catches the one type
};

// A function of another library, found by name at its first call:
//     Function<std::string(const std::string&)> f_numberchange{"f_numberchange"};
template <class Signature>
class Function;

template <class R, class... Args>
class Function<R(Args...)> {
  public:
    explicit Function(std::string name) : name_(std::move(name)) {}
    R operator()(Args... args) const {
        if (!target_) {
            target_ = Registry::instance().find_function<R(Args...)>(name_);
            if (!target_) throw MissingFunction("没有找到函数 " + name_);
        }
        return (*target_)(std::forward<Args>(args)...);
    }
    const std::string& name() const { return name_; }

  private:
    std::string name_;
    mutable const std::function<R(Args...)>* target_ = nullptr;
};

// Loads a library and runs its entry point. Answers an empty text, or what went wrong.
std::string load_library(const std::filesystem::path& file);

}  // namespace rt

// The one entry point of a library: offers its classes and functions to the registry.
#define STOCKBOOK_LIBRARY_ENTRY \
    extern "C" __attribute__((visibility("default"))) void stockbook_library_entry(rt::Registry& registry)
