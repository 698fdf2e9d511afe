#include "coredocs/document_functions/numbering.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>

#include "runtime/sql/transaction.h"
#include "runtime/values/clock.h"
#include "runtime/windows/message_box.h"

namespace numbering {
namespace {

struct Counter {
    int counter;
    std::optional<std::string> day;  // none: issued on no day that is known
};

bool digits(const std::optional<std::string>& text, std::size_t length) {
    return text && text->size() == length &&
           std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isdigit(c); });
}

// The one counter row, or nothing when it is missing, doubled or holds what no counter can. A
// counter without a day is still a counter.
std::optional<Counter> read(rt::sql::Transaction& books) {
    const auto row = books.select_one("select counter, day from doc_counter");
    if (!row) return std::nullopt;
    const auto counter = (*row)[0].as_text();
    const auto day = (*row)[1].as_text();
    if (!digits(counter, 4) || (day && !digits(day, 8))) return std::nullopt;
    return Counter{std::stoi(*counter), day};
}

std::string four_digits(int counter) {
    std::string text = std::to_string(counter);
    return std::string(4 - text.size(), '0') + text;
}

// The number, or nullopt when the day is full.
std::optional<std::string> draw(rt::sql::Transaction& books, const std::string& today) {
    rt::sql::UnitOfWork work{books};
    auto stored = read(books);
    if (!stored) {
        books.execute("delete from doc_counter");
        books.execute("insert into doc_counter (counter, day) values ('0000', ?1)", {rt::Value(today)});
        stored = Counter{0, today};
    }
    // Any other day, earlier or later, starts again at 0001. With no day known there is none to
    // start again on: the counter goes on, so the numbers it gave today are not handed out again.
    const int last = !stored->day || *stored->day == today ? stored->counter : 0;
    if (last >= 9999) return std::nullopt;
    const std::string counter = four_digits(last + 1);
    books.execute("update doc_counter set counter = ?1, day = ?2", {rt::Value(counter), rt::Value(today)});
    work.commit();
    return today + "-" + counter;
}

}  // namespace

std::string next(rt::sql::Transaction& books) {
    // Inside another unit of work the number would share its fate; a rollback there would hand
    // it out twice.
    if (books.in_unit_of_work()) throw std::logic_error("单据编号必须在保存之外领取");
    const std::string today = rt::clock::today().compact();
    std::optional<std::string> number;
    try {
        number = draw(books, today);
    } catch (const rt::sql::Error& failure) {
        // Told like a full day, so the window that asked closes instead of standing half made.
        rt::message_box("错误信息", std::string("领取单据编号失败!\r") + failure.what(), rt::Icon::stop);
        return std::string(full);
    }
    if (number) return *number;
    rt::message_box("提示", "当日开票单号超出设定范围!", rt::Icon::stop, rt::Buttons::ok);
    return std::string(full);
}

}  // namespace numbering
