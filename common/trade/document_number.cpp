#include "common/trade/document_number.h"

#include "common/books/tables.h"
#include "common/functions.h"
#include "common/globals.h"
#include "runtime/sql/transaction.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/message_box.h"

namespace trade {

std::optional<std::string> draw_number() {
    std::string number = fn::f_fph();
    // "full" has been told already by the numbering itself.
    if (number == "full") return std::nullopt;
    bool used = false;
    try {
        used = books::number_in_use(SQLCA, number);
    } catch (const rt::sql::Error& failure) {
        // Told as a failed read, and the window that asked closes, as for a number never drawn.
        rt::message_box("错误信息", std::string("读取数据失败!\r") + failure.what(), rt::Icon::stop);
        return std::nullopt;
    }
    if (!used) return number;
    rt::message_box("", std::string(number_used), rt::Icon::exclamation);
    return std::nullopt;
}

bool DocumentNumber::draw() {
    const auto number = draw_number();
    show(number.value_or(""));
    return number.has_value();
}

void DocumentNumber::show(std::string number) {
    number_ = std::move(number);
    if (label_) label_->set_text("单据编号： " + number_);
}

}  // namespace trade
