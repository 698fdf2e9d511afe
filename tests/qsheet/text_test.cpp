#include <gtest/gtest.h>

#include "qsheet/text/subroutines.h"

namespace qsheet {
TEST(Smoke, Builds) { EXPECT_EQ(n_qsheet_subroutines().of_pack('v', 4660u), std::string("\x34\x12")); }
}  // namespace qsheet
