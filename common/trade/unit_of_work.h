// A document's save into the books as one unit of work. A save over a stored document goes through
// only while the books hold the document as the window read it: another window, or another copy
// of the program, that changed or deleted it since refuses the save, for replacing it would undo
// that change unseen. An amendment of a number that held nothing when read has nothing to save
// over; a new document needs a number no document holds, for saving replaces what is stored under
// it (the number may have been drawn again on a computer whose date was set back). A failure
// stores nothing and is shown as "保存失败!" with the books file's reason under "错误信息", or in
// the words of the step that tells its own, under the stop sign unless the document gives its own
// icon. No box waits while the unit is open, for its write lock would shut every other copy of
// the program out of the books. Answers whether the document was stored.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "common/books/tables.h"
#include "runtime/windows/message_box.h"

namespace trade {

enum class Saving {
    new_document,
    amendment,
    whole_set,  // one document under a fixed number, replaced whole at every save
};

// A failure of a step that the save tells in its own words, under its own title (a repair's
// settlement, whose cash could not be booked), and under the document's failure icon unless it
// gives its own (a line naming what the books no longer list); the whole unit of work is undone
// all the same.
class ToldFailure : public std::runtime_error {
  public:
    ToldFailure(std::string title, const std::string& text, std::optional<rt::Icon> icon = std::nullopt)
        : std::runtime_error(text), title_(std::move(title)), icon_(icon) {}
    const std::string& title() const { return title_; }
    const std::optional<rt::Icon>& icon() const { return icon_; }

  private:
    std::string title_;
    std::optional<rt::Icon> icon_;
};

// What the operator hears of a save over something that another window or copy changed or deleted
// since this window read it: `what` as it names it, and the window to open again.
std::string changed_elsewhere(std::string_view what, std::string_view reopen);

// What a window read of a stored document, kept to be held against the books when it saves.
class ReadDocument {
  public:
    explicit ReadDocument(books::Document document) : document_(document) {}
    // Taken before the window reads the rows, so that a change another copy stores between the
    // two refuses the save instead of slipping under it.
    void take(const std::string& number);
    // Inside the save's unit of work: whether the books still hold what was read.
    enum class Now { as_read, changed, never_stored };
    Now compare() const;

  private:
    books::Document document_;
    std::string number_, content_;
};

// `read` is what the window read of the document it saves over; an amendment has one, and so has
// a whole set that is checked (null: one replaced whatever it holds).
bool store_in_books(Saving saving, const std::string& bh, const ReadDocument* read, const std::function<void()>& write,
                    rt::Icon failure_icon = rt::Icon::stop);

}  // namespace trade
