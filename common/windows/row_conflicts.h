// A list's save refused because another window or another copy of the program changed or deleted
// one of its rows since the window read it, told in the shop's words: the list by its window's
// title, the row by the columns that name it. Nothing of that save is stored, and the window keeps
// what the operator typed.
#pragma once

#include <string>
#include <string_view>

namespace rt {
class DataWindow;
namespace dw {
class RowConflict;
}
}  // namespace rt

namespace conflicts {

// The reason, to follow "保存失败!".
std::string reason(std::string_view list, const rt::dw::RowConflict& conflict);

// The grid's update as a step of a document's save: such a refusal is told in those words, under
// "错误信息", and ends the save.
void update_told(rt::DataWindow& grid);

}  // namespace conflicts
