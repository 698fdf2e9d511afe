// A document's save into the books as one unit of work. An amendment saves only over a document of
// its kind still stored under its number; a new document needs a number no document holds, for
// saving replaces what is stored under it (the number may have been drawn again on a computer
// whose date was set back). A failure stores nothing and is shown as "保存失败!" with the books
// file's reason under "错误信息", or in the words of the step that tells its own, under the stop
// sign unless the document gives its own icon. No box waits while the unit is open, for its write
// lock would shut every other copy of the program out of the books. Answers whether the document
// was stored.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "runtime/windows/message_box.h"

namespace trade {

enum class Saving {
    new_document,
    amendment,
    whole_set,  // one document under a fixed number, replaced whole at every save
};

// A failure of a step that the save tells in its own words, under its own title (a repair's
// settlement, whose cash could not be booked); the whole unit of work is undone all the same.
class ToldFailure : public std::runtime_error {
  public:
    ToldFailure(std::string title, const std::string& text) : std::runtime_error(text), title_(std::move(title)) {}
    const std::string& title() const { return title_; }

  private:
    std::string title_;
};

bool store_in_books(Saving saving, const std::string& bh, const std::function<bool()>& stored,
                    const std::function<void()>& write, rt::Icon failure_icon = rt::Icon::stop);

}  // namespace trade
