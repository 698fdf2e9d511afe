// The hint line under a document: what the operator is to type where, blinking red and blue so
// that it catches the eye.
#pragma once

#include <string_view>
#include <vector>

#include "common/trade/trade_document.h"

namespace rt {
class StaticText;
}

namespace trade {

class HintLine {
  public:
    explicit HintLine(rt::StaticText& line) : line_(line) {}

    void show(std::string_view hint);
    // One tick of the window's timer: red turns blue, any other colour red.
    void blink();
    // The hint of the grid column under the mouse pointer, `object` as the grid names the object
    // there ("spmc\t3"). A heading or other text of the grid, a column without a hint and empty
    // space leave the line as it is.
    void show_column(const std::vector<ColumnHint>& hints, std::string_view object);

  private:
    rt::StaticText& line_;
};

}  // namespace trade
