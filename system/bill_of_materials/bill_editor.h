// The bill of materials editor `w_commod_struct`: a finished product chosen or typed in `ddlb_2`,
// its materials in `dw_1` (added with `cb_2`, deleted with `cb_3`), saved with `cb_1`, closed
// with `cb_4`; `st_2` is the hint line.
#pragma once

namespace rt {
class Registry;
}

void offer_bill_of_materials(rt::Registry& registry);
