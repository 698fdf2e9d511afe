// The program's state built from a books file: the books open, the four libraries loaded, the grid
// definitions and the menu table in place, an operator logged in. `main` and the scenario runner
// both start the program through this, so a scenario runs the real host.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rt::sql {
class Transaction;
}

namespace host {

// A start that cannot go on, with the message for the operator (Chinese): a file that is not ours,
// damaged, read-only or newer, a missing library.
class StartError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Options {
    std::filesystem::path books;      // the file; made as new books when missing
    std::filesystem::path libraries;  // where the four libraries are; empty: beside the executable
};

class Program {
  public:
    // Opens (or makes) the books, loads the libraries, fills the definitions and the frame's menu
    // table. Throws StartError. The books are read whole meanwhile; damage that only that reading
    // finds is refused by the login (log_in throws StartError then).
    static std::unique_ptr<Program> start(const Options& options);
    virtual ~Program() = default;

    // Logs the operator in by the login's rules (by id or by name; fills `gstr_user` and
    // `gstr_rights`). Answers an empty text, or the refusal the login window shows.
    virtual std::string log_in(std::string_view operator_name, std::string_view password) = 0;
    // The class of the login window, which the frame opens first ("w_login").
    virtual std::string login_window() const = 0;

    virtual rt::sql::Transaction& books() = 0;
    virtual const std::filesystem::path& books_file() const = 0;

    // Drops every window unasked and closes the books; the program can be started anew.
    virtual void stop() = 0;
};

}  // namespace host
