// The login: the operator by name, or by number where no operator has that name, the password
// checked against its salted hash, and the operator's permission set. `w_login` is the window;
// `log_in` is its rule, which the scenario runner also uses.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/windows/controls.h"
#include "runtime/windows/window.h"

namespace host {

// Logs the operator in on the books in SQLCA: fills `gstr_user` and `gstr_rights` and the frame's
// status line. Answers "" or the refusal to show. Nothing changes on a refusal. Nobody logs in to
// damaged books: once they have been read whole, such books are closed and StartError is thrown.
std::string log_in(std::string_view operator_name, std::string_view password);
// Whether the administrator of the books has no password yet.
bool administrator_without_password();

class w_login : public rt::Window {
  public:
    w_login();
    // Whether an operator logged in before the window closed.
    static bool succeeded();
    // Why the books were refused while the window was open (they proved damaged), or empty. The
    // program ends then, as it does for books refused at the start.
    static const std::string& refusal();

    rt::StaticText st_1{*this, "st_1"};
    rt::DropDownListBox ddlb_1{*this, "ddlb_1"};
    rt::SingleLineEdit sle_1{*this, "sle_1"};
    rt::StaticText st_2{*this, "st_2"};
    rt::Button cb_1{*this, "cb_1"};
    rt::Button cb_2{*this, "cb_2"};

  private:
    // Asks every other window to close; false when one stays.
    bool close_other_windows();
    void fill_operators();
    void confirm();
    // Waits, with the wait window, for the books to be read whole; false when they were refused
    // (the window closes then).
    bool books_sound();
};

}  // namespace host
