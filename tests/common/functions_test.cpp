#include "common/functions.h"

#include <gtest/gtest.h>

namespace {

const rt::Function<int(int)> twice{"test_twice"};

TEST(Functions, OfferingAgainReplacesWhatHandlesFound) {
    offer(rt::Registry::instance(), twice, [](int x) { return 2 * x; });
    EXPECT_EQ(twice(3), 6);
    // The host offers its services again at every start; a handle that found them keeps working.
    offer(rt::Registry::instance(), twice, [](int x) { return x + x + 1; });
    EXPECT_EQ(twice(3), 7);
}

TEST(Functions, AMissingFunctionIsNamed) {
    const rt::Function<void()> missing{"test_missing"};
    EXPECT_THROW(missing(), rt::MissingFunction);
}

}  // namespace
