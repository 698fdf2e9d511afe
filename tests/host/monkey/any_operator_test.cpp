// Any operator, in every window: a seeded run of random input on the real program with no screen.
// Nothing the operator does may crash it or end in a fault's box. The run is short by default;
// STOCKBOOK_MONKEY_STEPS makes it longer and STOCKBOOK_MONKEY_SEED repeats one.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>

#include "host/libraries.h"
#include "host/program.h"
#include "runtime/sql/transaction.h"
#include "runtime/values/clock.h"
#include "runtime/windows/application.h"
#include "tests/host/monkey/random_operator.h"
#include "tests/host/monkey/shop.h"
#include "tests/support/books.h"

namespace monkey {
namespace {

long setting(const char* name, long fallback) {
    const char* given = std::getenv(name);
    return given && *given ? std::stol(given) : fallback;
}

TEST(AnyOperator, NothingEndsInAFaultOrACrash) {
    const unsigned seed = static_cast<unsigned>(setting("STOCKBOOK_MONKEY_SEED", std::random_device{}()));
    const long steps = setting("STOCKBOOK_MONKEY_STEPS", 400);
    // Printed first, so that a crash still tells how to repeat it.
    std::cout << "any operator: seed " << seed << ", " << steps << " steps (STOCKBOOK_MONKEY_SEED=" << seed
              << " STOCKBOOK_MONKEY_STEPS=" << steps << " repeats it)" << std::endl;

    testing_support::Folder folder;
    rt::clock::set(*rt::DateTime::parse("2014-03-10 09:00:00"));
    RandomOperator monkey(seed, folder.path());
    monkey.openings = saved_documents();
    auto program =
        host::Program::start(host::Options{.books = folder / "books.db", .libraries = host::program_folder()});
    {
        rt::sql::UnitOfWork work{program->books()};
        program->books().execute_script(shop_statements());
        work.commit();
    }
    ASSERT_EQ(program->log_in("0000", ""), "");

    auto started = std::chrono::steady_clock::now();
    monkey.run(steps);
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::cout << "any operator: " << steps << " steps in " << seconds << " s, " << monkey.steps_by_window().size()
              << " windows:";
    for (const auto& [window, count] : monkey.steps_by_window()) std::cout << " " << window << "=" << count;
    std::cout << std::endl;
    for (const Fault& fault : monkey.faults())
        ADD_FAILURE() << "step " << fault.step << " in " << fault.window << ": " << fault.what << fault.last_actions;

    rt::drop_all();
    program->stop();
    rt::clock::set(std::nullopt);
}

}  // namespace
}  // namespace monkey
