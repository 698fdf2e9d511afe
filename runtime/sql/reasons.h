// Why a statement on the books file failed, in words an operator can act on: every failure of a save
// or a deletion is told after "保存失败!" or "删除失败!", and the database's own English helps nobody
// at the counter. Made where the database's result code is known, so every caller tells the same.
#pragma once

#include <string>
#include <string_view>

namespace rt::sql {

// The sentence for the database's result code (an extended one too): another copy writing, a full
// disk, a file or folder that may only be read, a failing disk, a damaged file. A trigger's own
// refusal is told as it raised it. Any other code says that the file could not be written (or read,
// where `writing` is false) and keeps the database's own text after it, for whoever looks into it.
std::string reason_for(int code, std::string_view database_text, bool writing);

}  // namespace rt::sql
