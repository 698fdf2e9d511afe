/*
 * Runs a document's write inside one database transaction, after checking that the write may go
 * ahead. ReadDocument keeps the stored text of a document from the time of reading; refusal_over
 * compares it with the present text and turns the result into a message or nothing. store_in_books
 * commits only when there is no refusal and the write returns without throwing.
 */
#include "common/trade/unit_of_work.h"

#include <optional>
#include <stdexcept>

#include "common/books/tables.h"
#include "common/globals.h"
#include "common/trade/document_number.h"
#include "runtime/sql/transaction.h"
#include "runtime/windows/message_box.h"

namespace trade {

std::string changed_elsewhere(std::string_view what, std::string_view reopen) {
    return std::string(what) + "在打开以后已被别的窗口或另一个程序修改或删除，本次修改未保存。\r请关闭后重新打开" +
           std::string(reopen) + "再修改！";
}

void ReadDocument::take(const std::string& number) {
    number_ = number;
    content_ = books::stored_content(SQLCA, document_, number);
}

ReadDocument::Now ReadDocument::compare() const {
    const std::string now = books::stored_content(SQLCA, document_, number_);
    // A document deleted since it was read gives an empty text against a kept one that is not
    // empty, so it counts as changed; empty on both sides is never_stored.
    if (now != content_) return Now::changed;
    return now.empty() ? Now::never_stored : Now::as_read;
}

namespace {

// Why a save over a stored document may not go on, if it may not.
std::optional<rt::MessageRequest> refusal_over(Saving saving, const ReadDocument& read) {
    switch (read.compare()) {
        case ReadDocument::Now::as_read:
            return std::nullopt;
        case ReadDocument::Now::never_stored:
            // A whole set that was empty when read and still is has its first save here, so it
            // goes on.
            if (saving != Saving::amendment) return std::nullopt;
            return rt::MessageRequest{.title = "提示", .text = "单据不存在!"};
        case ReadDocument::Now::changed:
            break;
    }
    return rt::MessageRequest{
        .title = "提示", .text = changed_elsewhere("此单据", "单据"), .icon = rt::Icon::exclamation};
}

}  // namespace

bool store_in_books(Saving saving, const std::string& bh, const ReadDocument* read, const std::function<void()>& write,
                    rt::Icon failure_icon) {
    // Declared outside the try block so that its box opens after `work` is gone; the handlers too
    // run once unwinding has destroyed it.
    std::optional<rt::MessageRequest> refusal;
    try {
        rt::sql::UnitOfWork work(SQLCA);
        if (saving != Saving::new_document && read)
            refusal = refusal_over(saving, *read);
        else if (saving == Saving::new_document && books::number_in_use(SQLCA, bh))
            refusal = rt::MessageRequest{.text = std::string(number_used), .icon = rt::Icon::exclamation};
        if (!refusal) {
            write();
            work.commit();
        }
    } catch (const ToldFailure& failure) {
        rt::message_box(failure.title(), failure.what(), failure.icon().value_or(failure_icon));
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
