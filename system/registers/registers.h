// The registers of transfers and returns, and the line histories of transfers and returns.
#pragma once

namespace rt {
class Registry;
}

void offer_registers(rt::Registry& registry);
