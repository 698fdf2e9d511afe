// A document's number, shown in its label: drawn for a new document, refused when the books
// already hold a document under it (the computer's date was set back), or the saved document's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {
class StaticText;
}

namespace trade {

// What the operator hears of a new document's number that the books already hold.
inline constexpr std::string_view number_used = "检测到新增单据编号已经存在！！\r请不要修改电脑日期来录入单据！";

// Draws the next number for a new document. Nothing when it cannot serve: the day's numbers are
// used up, or a stored document has it (the operator has been told either way).
std::optional<std::string> draw_number();

class DocumentNumber {
  public:
    explicit DocumentNumber(rt::StaticText& label) : label_(&label) {}
    // A window without a number label (null) holds the number unseen.
    explicit DocumentNumber(rt::StaticText* label) : label_(label) {}

    // Draws the next number and shows it. False when it cannot serve: the day's numbers are used
    // up, or a stored document has it (the operator is told); the window then closes.
    bool draw();
    // The number of a saved document being amended.
    void show(std::string number);
    const std::string& text() const { return number_; }

  private:
    rt::StaticText* label_;
    std::string number_;
};

}  // namespace trade
