// The cash income and cash outlay documents: one window, told apart by a description. Each holds
// one journal record in a one-record form; its save stores and posts it by its category.
#pragma once

#include <string_view>

#include "common/books/tables.h"

namespace rt {
class Registry;
}

namespace cashbook {

struct CashDocument {
    std::string_view window;  // "w_finance_income"
    books::Document document;
    std::string_view form;          // the form's definition, which offers the five categories
    std::string_view new_category;  // of a new document
    std::string_view title;
    std::string_view print_question;
};

extern const CashDocument income;
extern const CashDocument outlay;

void offer_cash_documents(rt::Registry& registry);

}  // namespace cashbook
