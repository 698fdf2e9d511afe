// A text that many values share, such as a font name or a number format: held once for the whole program and
// referred to by a pointer, so that a cell's format stays small and two formats compare in one step.
#pragma once

#include <string>
#include <string_view>

#include "qsheet/api.h"

namespace qsheet {

class QSHEET_API InternedText {
  public:
    InternedText() : text_(intern({})) {}
    InternedText(std::string_view text) : text_(intern(text)) {}
    InternedText(const char* text) : text_(intern(text)) {}
    InternedText(const std::string& text) : text_(intern(text)) {}
    InternedText& operator=(std::string_view text) {
        text_ = intern(text);
        return *this;
    }
    InternedText& operator=(const char* text) { return *this = std::string_view(text); }
    InternedText& operator=(const std::string& text) { return *this = std::string_view(text); }

    const std::string& str() const { return *text_; }
    operator std::string_view() const { return *text_; }
    bool empty() const { return text_->empty(); }
    std::size_t size() const { return text_->size(); }
    // Equal texts are the same object.
    bool operator==(const InternedText& other) const { return text_ == other.text_; }
    bool operator==(std::string_view other) const { return *text_ == other; }
    bool operator==(const char* other) const { return *text_ == other; }
    std::size_t hash() const { return std::hash<const void*>{}(text_); }

  private:
    static const std::string* intern(std::string_view text);
    const std::string* text_;
};

}  // namespace qsheet
