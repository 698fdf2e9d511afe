#include "runtime/datawindow/library.h"

#include <map>
#include <stdexcept>

#include "runtime/values/text.h"

namespace rt::dw::library {

namespace {

std::map<std::string, std::shared_ptr<const Definition>>& shelf() {
    static std::map<std::string, std::shared_ptr<const Definition>> definitions;
    return definitions;
}

}  // namespace

void add(Definition definition) {
    std::string key = text::lower(text::trim(definition.name));
    shelf()[key] = std::make_shared<const Definition>(std::move(definition));
}

std::shared_ptr<const Definition> find(std::string_view name) {
    auto it = shelf().find(text::lower(text::trim(name)));
    return it == shelf().end() ? nullptr : it->second;
}

std::shared_ptr<const Definition> get(std::string_view name) {
    auto found = find(name);
    if (!found) throw std::out_of_range("没有名为 " + std::string(name) + " 的数据窗口");
    return found;
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& [name, definition] : shelf()) out.push_back(definition->name);
    return out;
}

void clear() { shelf().clear(); }

}  // namespace rt::dw::library
