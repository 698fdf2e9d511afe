#include "host/program.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <tuple>
#include <utility>

#include "common/globals.h"
#include "host/host_windows.h"
#include "host/libraries.h"
#include "host/login.h"
#include "runtime/values/clock.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"
#include "tests/support/books.h"

namespace host {
namespace {

TEST(Program, AMissingLibraryIsNamedAndTheBooksAreNotTouched) {
    testing_support::Folder empty;
    const auto books = empty / "books.db";
    try {
        Program::start(Options{.books = books, .libraries = empty.path()});
        FAIL() << "started without its libraries";
    } catch (const StartError& refused) {
        EXPECT_NE(std::string(refused.what()).find("libcoredocs.so"), std::string::npos) << refused.what();
    }
    EXPECT_FALSE(std::filesystem::exists(books));
}

TEST(Program, AFileThatIsNotBooksIsRefusedAndLeftAsItWas) {
    testing_support::Folder folder;
    const auto file = folder / "letter.db";
    { std::ofstream(file) << "Dear customer,"; }
    try {
        Program::start(Options{.books = file, .libraries = program_folder()});
        FAIL() << "opened a letter as books";
    } catch (const StartError& refused) {
        EXPECT_FALSE(std::string(refused.what()).empty());
    }
    EXPECT_EQ(testing_support::bytes_of(file), "Dear customer,");
}

// Built, the libraries stand beside the program; installed, in lib/stockbook under its prefix.
TEST(Program, FindsItsLibrariesBesideItOrUnderItsPrefix) {
    testing_support::Folder prefix;
    const auto bin = prefix / "bin", installed = prefix / "lib" / "stockbook";
    std::filesystem::create_directories(bin);
    EXPECT_EQ(library_folder(bin), bin);  // neither: a missing library is reported beside the program
    std::filesystem::create_directories(installed);
    std::ofstream(installed / "libcoredocs.so") << "";
    EXPECT_EQ(library_folder(bin), installed);
    std::ofstream(bin / "libcoredocs.so") << "";
    EXPECT_EQ(library_folder(bin), bin);
    EXPECT_EQ(library_folder(program_folder()), program_folder());
}

enum class Damage { none, far_in, operators };

// Books of a few hundred goods, closed, and damaged as a failing disk would: in the middle of the
// file, which the login does not read, or on the page of the operators, which it does.
std::filesystem::path shop_books(const testing_support::Folder& folder, Damage damage) {
    const auto file = folder / "books.db";
    std::streamoff at = 0, size = 16384;
    {
        rt::sql::Transaction sql;
        EXPECT_TRUE(books::open_books(sql, file).ok());
        rt::sql::UnitOfWork work{sql};
        for (int k = 0; k < 400; ++k)
            sql.execute("insert into commod (spmc, spjj) values (?1, '1.5')", {rt::Value("螺丝" + std::to_string(k))});
        work.commit();
        const auto page = *sql.select_one("pragma page_size")->front().as_integer();
        const auto root =
            *sql.select_one("select rootpage from sqlite_schema where name = 'emp'")->front().as_integer();
        if (damage == Damage::operators) std::tie(at, size) = std::pair{(root - 1) * page, page};
    }
    if (damage == Damage::far_in) at = std::streamoff(std::filesystem::file_size(file) / 2);
    if (damage != Damage::none) {
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(at);
        for (std::streamoff k = 0; k < size; ++k) out.put(static_cast<char>(k * 37));
    }
    return file;
}

std::unique_ptr<Program> started(const std::filesystem::path& file) {
    return Program::start(Options{.books = file, .libraries = program_folder()});
}

// Opens the login as the program does, and acts in it while it waits.
void in_login(const std::function<void(w_login&)>& act) {
    auto headless = std::make_unique<rt::HeadlessBackend>();
    headless->on_modal = [&act](rt::Window& window) { act(static_cast<w_login&>(window)); };
    auto previous = rt::set_backend(std::move(headless));
    rt::open("w_login");
    rt::set_backend(std::move(previous));
    EXPECT_EQ(rt::find_window("w_login"), nullptr);
}

// Holds the whole reading of the books opened meanwhile back until released, at the latest when
// it goes.
class HeldReading {
  public:
    HeldReading() {
        std::shared_future<void> held = go_.get_future().share();
        rt::sql::Transaction::set_check_hook([held] { held.wait(); });
    }
    ~HeldReading() { release(); }
    void release() {
        rt::sql::Transaction::set_check_hook(nullptr);
        if (!released_.exchange(true)) go_.set_value();
    }
    bool released() const { return released_; }

  private:
    std::promise<void> go_;
    std::atomic<bool> released_ = false;
};

// The login closed with the refusal of damaged books, for the program to end with; nobody is in.
void expect_refused_by_login(const std::filesystem::path& file) {
    EXPECT_FALSE(w_login::succeeded());
    EXPECT_NE(w_login::refusal().find("已损坏，无法打开"), std::string::npos) << w_login::refusal();
    EXPECT_NE(w_login::refusal().find(file.string()), std::string::npos);
    EXPECT_FALSE(SQLCA.is_open());
    EXPECT_TRUE(gstr_user.empid.empty());
}

// Large books are read whole while the login shows. Books damaged where only that reading sees it
// are refused when 登录 is pressed, and by the rule; books whose operators cannot be read are
// refused as the login opens. Either way the program ends, and the books stay as they were.
TEST(Program, DamagedBooksAreRefusedThroughTheLogin) {
    struct Case {
        Damage damage;
        std::function<void(w_login&)> act;
    };
    const Case cases[] = {
        {Damage::far_in,
         [](w_login& login) {
             EXPECT_EQ(login.ddlb_1.text(), "系统管理员");
             login.cb_1.user_click();
         }},
        {Damage::operators, [](w_login&) { ADD_FAILURE() << "the login waits on damaged books"; }},
    };
    for (const Case& c : cases) {
        testing_support::Folder folder;
        const auto file = shop_books(folder, c.damage);
        const std::string before = testing_support::bytes_of(file);
        testing_support::Boxes boxes;
        {
            auto program = started(file);
            in_login(c.act);
            expect_refused_by_login(file);
        }
        auto program = started(file);
        try {
            program->log_in("0000", "");
            ADD_FAILURE() << "logged in to damaged books";
        } catch (const StartError& refused) {
            EXPECT_NE(std::string(refused.what()).find("已损坏"), std::string::npos) << refused.what();
        }
        EXPECT_TRUE(gstr_user.empid.empty());
        EXPECT_TRUE(boxes.texts().empty());
        EXPECT_EQ(testing_support::bytes_of(file), before);
    }
}

// A window that notes the text of each wait window opened, standing in for the host's own.
struct WaitsSeen {
    static inline std::vector<std::string> texts;
    WaitsSeen() {
        texts.clear();
        rt::Registry::instance().add_window("w_wait", [] {
            auto wait = std::make_unique<rt::Window>("w_wait", rt::WindowType::popup);
            wait->on("open", [w = wait.get()] { texts.push_back(w->parameter()); });
            return wait;
        });
    }
    ~WaitsSeen() { offer_host_services(rt::Registry::instance()); }
};

// The start does not wait for the whole reading: with a reading held back, the login shows and
// offers its operators; its 登录 then waits for the verdict under the wait window.
TEST(Program, TheLoginShowsWhileTheBooksAreStillBeingReadAndItsOkWaitsForThem) {
    testing_support::Folder folder;
    const auto file = shop_books(folder, Damage::none);
    HeldReading reading;
    auto program = started(file);
    WaitsSeen waits;

    in_login([&](w_login& login) {
        EXPECT_EQ(login.ddlb_1.text(), "系统管理员");
        EXPECT_TRUE(SQLCA.checking());
        EXPECT_TRUE(waits.texts.empty());
        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            reading.release();
        });
        login.cb_1.user_click();
        EXPECT_TRUE(reading.released());
        releaser.join();
    });
    EXPECT_TRUE(w_login::succeeded());
    EXPECT_TRUE(w_login::refusal().empty());
    EXPECT_EQ(gstr_user.empid, "0000");
    EXPECT_EQ(waits.texts, std::vector<std::string>{"正在检查帐套文件,请稍候....."});
    EXPECT_EQ(rt::find_window("w_wait"), nullptr);
    program->stop();
}

class Dated : public rt::Window {
  public:
    Dated() : Window("w_dated") {}
    uo_date uo_1{*this, "uo_1"};
};

TEST(DateControl, StartsAtTodayAndTakesADateOrADateTime) {
    rt::clock::set(rt::DateTime(rt::Date(2014, 3, 10), rt::Time(9, 0, 0)));
    Dated window;
    EXPECT_EQ(f_getdate(window.uo_1), "2014-03-10");
    f_setdate(window.uo_1, "2014-02-28 17:45:00");
    EXPECT_EQ(f_getdate(window.uo_1), "2014-02-28");
    f_setdate(window.uo_1, "2014-01-05");
    EXPECT_EQ(f_getdate(window.uo_1), "2014-01-05");
    f_setdate(window.uo_1, "not a date");
    EXPECT_EQ(f_getdate(window.uo_1), "2014-01-05");
    rt::clock::set(std::nullopt);
}

TEST(Tooltip, AGridsTipCarriesTheTitleAndTheLatestTextAndIsOfferedByName) {
    rt::Registry& registry = rt::Registry::instance();
    offer_tooltip(registry);
    Dated window;
    rt::Function<void(int, const std::string&)> title{"guo_tooltip.of_set_tiptitle"};
    rt::Function<int(rt::Control&, const std::string&, int)> add{"guo_tooltip.of_add_tip"};
    title(0, "库存合计：");
    const int first = add(window.uo_1, "", 0);
    EXPECT_EQ(window.uo_1.tip(), "");  // registered with no text, the grid shows no tip yet
    const int second = add(window.uo_1, "12.35\r\n库存不足\r\n", 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(window.uo_1.tip(), "库存合计：\r\n12.35\r\n库存不足\r\n");
}

}  // namespace
}  // namespace host
