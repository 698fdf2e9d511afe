// The window of a cash document, a one-record form: a new record under a number of its own, or a
// stored one reopened by its number, stored and posted by its category.
#pragma once

#include <string>

#include "common/trade/unit_of_work.h"
#include "coredocs/cashbook/cash_document.h"
#include "coredocs/cashbook/form_window.h"

namespace cashbook {

class CashWindow : public FormWindow {
  public:
    explicit CashWindow(const CashDocument& document);

  private:
    void open() override;
    // Draws a number and puts a new record into the form; false when the window must close.
    bool new_document();
    void keep_on_record();
    bool save() override;
    bool store();
    void print();

    const CashDocument& d_;
    std::string is_bh;
    bool reopened_ = false;
    trade::ReadDocument read_{d_.document};  // the stored record a reopened window saves over
};

}  // namespace cashbook
