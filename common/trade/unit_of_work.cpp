#include "common/trade/unit_of_work.h"

#include <optional>
#include <stdexcept>

#include "common/books/tables.h"
#include "common/globals.h"
#include "common/trade/document_number.h"
#include "runtime/sql/transaction.h"
#include "runtime/windows/message_box.h"

namespace trade {

bool store_in_books(Saving saving, const std::string& bh, const std::function<bool()>& stored,
                    const std::function<void()>& write, rt::Icon failure_icon) {
    std::optional<rt::MessageRequest> refusal;
    try {
        rt::sql::UnitOfWork work(SQLCA);
        if (saving == Saving::amendment && !stored())
            refusal = rt::MessageRequest{.title = "提示", .text = "单据不存在!"};
        else if (saving == Saving::new_document && books::number_in_use(SQLCA, bh))
            refusal = rt::MessageRequest{.text = std::string(number_used), .icon = rt::Icon::exclamation};
        if (!refusal) {
            write();
            work.commit();
        }
    } catch (const ToldFailure& failure) {
        rt::message_box(failure.title(), failure.what(), failure_icon);
        return false;
    } catch (const std::exception& failure) {
        rt::message_box("错误信息", std::string("保存失败!\r") + failure.what(), failure_icon);
        return false;
    }
    if (refusal) {
        rt::message_box(*refusal);
        return false;
    }
    return true;
}

}  // namespace trade
