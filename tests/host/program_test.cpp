#include "host/program.h"

#include <gtest/gtest.h>

#include "host/host_windows.h"
#include "host/libraries.h"
#include "runtime/values/clock.h"
#include "runtime/windows/controls.h"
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
    const int second = add(window.uo_1, "12.35\r\n库存不足\r\n", 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(window.uo_1.tip(), "库存合计：\r\n12.35\r\n库存不足\r\n");
}

}  // namespace
}  // namespace host
