/*
 * Two constant descriptions, which offer_cash_documents passes to CashWindow; the window keeps a
 * reference to its description and not a copy, so both must outlive the windows.
 */
#include "coredocs/cashbook/cash_document.h"

#include "common/vocabulary.h"

namespace cashbook {

const CashDocument income{
    .window = "w_finance_income",
    .document = books::Document::cash_income,
    .form = "dw_finance_income",
    .new_category = cash::business_income,
    .title = "现金收入单",
    .print_question = "是否打印收款单?",
};

const CashDocument outlay{
    .window = "w_finance_outlay",
    .document = books::Document::cash_outlay,
    .form = "dw_finance_outlay",
    .new_category = cash::business_expense,
    .title = "现金支出单",
    .print_question = "是否打印付款单?",
};

}  // namespace cashbook
