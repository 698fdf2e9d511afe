/*
 * Brings the host up in a fixed order and takes it down again. Program::start loads the libraries
 * and registers windows and grids, then opens the books, then fills the frame; a library or books
 * file that is refused ends it with StartError. The HostProgram it returns keeps just the path.
 * Connection, operator and rights are the globals SQLCA, gstr_user and gstr_rights, so two
 * programs cannot run side by side.
 */
#include "host/program.h"

#include <set>

#include "common/globals.h"
#include "common/rights.h"
#include "host/books/books_file.h"
#include "host/edit/windows.h"
#include "host/frame_commands.h"
#include "host/grids/catalogue.h"
#include "host/host_windows.h"
#include "host/libraries.h"
#include "host/login.h"
#include "host/menu_table.h"
#include "host/repairs/repair_grids.h"
#include "runtime/objects/registry.h"
#include "runtime/windows/application.h"
#include "runtime/windows/frame.h"

namespace host {
namespace {

class HostProgram final : public Program {
  public:
    explicit HostProgram(std::filesystem::path file) : file_(std::move(file)) {}
    // stop() can run twice, by the caller and then here; the second time it finds the books closed
    // and leaves them so.
    ~HostProgram() override { stop(); }

    std::string log_in(std::string_view operator_name, std::string_view password) override {
        rt::drop_all();
        rt::collect_windows();
        return host::log_in(operator_name, password);
    }
    std::string login_window() const override { return "w_login"; }
    rt::sql::Transaction& books() override { return SQLCA; }
    const std::filesystem::path& books_file() const override { return file_; }

    void stop() override {
        // The windows go while the connection their grids read through is still open.
        rt::drop_all();
        rt::collect_windows();
        if (SQLCA.is_open()) SQLCA.close();
        gstr_user = {};
        gstr_rights = rights::none();
    }

  private:
    std::filesystem::path file_;
};

// A library is loaded once in the life of the process, however often the program starts anew.
void load_once(const std::filesystem::path& folder) {
    static std::set<std::filesystem::path> loaded;
    if (loaded.contains(folder)) return;
    // A folder that failed is not remembered, so the next start tries it again.
    if (auto problem = load_libraries(folder); !problem.empty()) throw StartError(problem);
    loaded.insert(folder);
}

}  // namespace

std::unique_ptr<Program> Program::start(const Options& options) {
    load_once(options.libraries.empty() ? library_folder(program_folder()) : options.libraries);
    offer_host_services(rt::Registry::instance());
    offer_edit_windows(rt::Registry::instance());
    grids::add_catalogue_grids();
    // A library problem has thrown before this line and leaves the earlier books open; a books
    // file refused below finds them already closed.
    if (SQLCA.is_open()) SQLCA.close();
    // Large books take a second to read whole: the login shows meanwhile and waits for the verdict.
    books::Opened opened = books::open_books(SQLCA, options.books, rt::sql::Check::in_background);
    if (!opened.ok()) throw StartError(opened.message);
    gstr_user = {};
    gstr_rights = rights::none();
    rt::frame().set_title("进销存");
    add_repair_grids();
    rt::frame().set_menu(menu_table());
    install_frame_commands();
    rt::frame().set_status("帐套：" + options.books.string());
    return std::make_unique<HostProgram>(options.books);
}

}  // namespace host
