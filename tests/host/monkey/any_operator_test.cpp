// Any operator, in every window: a seeded run of random input on the real program with no screen.
// Nothing the operator does may crash it or end in a fault's box. The run is short by default;
// STOCKBOOK_MONKEY_STEPS makes it longer, STOCKBOOK_MONKEY_SEED repeats one and
// STOCKBOOK_MONKEY_TRACE prints every action as it is done.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>

#include "host/libraries.h"
#include "host/program.h"
#include "runtime/objects/registry.h"
#include "runtime/sql/transaction.h"
#include "runtime/values/clock.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "tests/host/monkey/random_operator.h"
#include "tests/host/monkey/shop.h"
#include "tests/processes/books_audit.h"
#include "tests/support/books.h"

namespace monkey {
namespace {

TEST(AnyOperator, NothingEndsInAFaultOrACrash) {
    const unsigned seed = static_cast<unsigned>(setting("STOCKBOOK_MONKEY_SEED", std::random_device{}()));
    const long steps = setting("STOCKBOOK_MONKEY_STEPS", 3000);
    // Printed first, so that a crash still tells how to repeat it.
    std::cout << "any operator: seed " << seed << ", " << steps << " steps (STOCKBOOK_MONKEY_SEED=" << seed
              << " STOCKBOOK_MONKEY_STEPS=" << steps << " repeats it)" << std::endl;

    testing_support::Folder folder;
    RandomOperator monkey(seed, folder.path());
    monkey.openings = saved_documents();
    auto program = open_shop(folder.path());
    // Every other run is a clerk's, with rights drawn at random, so that refusals and hidden columns
    // are gone through too.
    if (seed % 2 == 1) {
        std::mt19937 draw(seed);
        add_operator(program->books(), "0001", "营业员",
                     [&](const std::string&) { return std::string(draw() % 3 == 0 ? "N" : "Y"); });
        ASSERT_EQ(program->log_in("营业员", ""), "");
    } else {
        ASSERT_EQ(program->log_in("0000", ""), "");
    }

    auto started = std::chrono::steady_clock::now();
    monkey.run(steps);
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::cout << "any operator: " << steps << " steps in " << seconds << " s, " << monkey.steps_by_window().size()
              << " windows:";
    for (const auto& [window, count] : monkey.steps_by_window()) std::cout << " " << window << "=" << count;
    std::cout << std::endl;
    std::cout << "any operator: never reached:";
    for (const std::string& window : rt::Registry::instance().window_classes())
        if (!monkey.steps_by_window().contains(window)) std::cout << " " << window;
    std::cout << std::endl;
    for (const Fault& fault : monkey.faults())
        ADD_FAILURE() << "step " << fault.step << " in " << fault.window << ": " << fault.what << fault.last_actions;

    rt::drop_all();
    program->stop();
    rt::clock::set(std::nullopt);

    const processes::Audit audit = processes::audit_whole(folder.path() / "books.db");
    for (const std::string& fault : audit.faults) ADD_FAILURE() << "the books: " << fault;
}

// The operator's own check: a window whose button fails is found out, with the way there.
class w_trap : public rt::Window {
  public:
    w_trap() : Window("w_trap") {
        cb_1.on("clicked", [] { throw std::runtime_error("the trap went off"); });
    }
    rt::SingleLineEdit sle_1{*this, "sle_1"};
    rt::Button cb_1{*this, "cb_1"};
};

TEST(AnyOperator, FindsAFaultThatReachesTheBox) {
    testing_support::Folder folder;
    rt::Registry::instance().add_window("w_trap", [] { return std::make_unique<w_trap>(); });
    auto menu = rt::frame().menu();
    rt::frame().set_menu({});
    {
        RandomOperator monkey(7, folder.path());
        monkey.openings = {{"w_trap", ""}};
        monkey.run(300);
        ASSERT_FALSE(monkey.faults().empty());
        EXPECT_EQ(monkey.faults().front().what, "the trap went off");
        EXPECT_EQ(monkey.faults().front().window, "w_trap");
        EXPECT_NE(monkey.faults().front().last_actions.find("w_trap.cb_1: click"), std::string::npos);
        EXPECT_GT(monkey.steps_by_window().at("w_trap"), 200);
    }
    rt::drop_all();
    rt::frame().set_menu(menu);
}

}  // namespace
}  // namespace monkey
