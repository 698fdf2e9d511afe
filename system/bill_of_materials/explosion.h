// The explosion `w_query_struct`: a product with a bill chosen in `ddlb_1`, its materials in
// `dw_1`, the units to make in `sle_1`; `cb_1` appends the materials times the units to the open
// material issue, which stores them only with its own save; `cb_2` closes.
#pragma once

namespace rt {
class Registry;
}

void offer_explosion(rt::Registry& registry);
