// The opening cash: one journal record numbered "期初现金" of the kind "建账金额", read when it is
// stored and changed in place by every later save.
#pragma once

namespace rt {
class Registry;
}

namespace cashbook {

void offer_opening_cash(rt::Registry& registry);

}  // namespace cashbook
