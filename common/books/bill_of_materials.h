// The bill of materials: for each finished product, the materials that go into one unit of it.
// A save replaces the lines the editor loaded and keeps the catalogue knowing every material and
// the product. Inside the caller's unit of work.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/values/decimal.h"

namespace rt::sql {
class Transaction;
}

namespace books {

struct BillLine {
    using Text = std::optional<std::string>;
    Text spmc, spdw, spbh, sptm, splb, spys, ggxh;
    rt::Num sl, spjj;
};

// Stores the lines as the bill of `product`. `loaded` is the product whose stored lines the
// editor showed (empty when none): those are the lines replaced, so lines loaded under one name
// and saved under another leave the first. Lines already stored under `product` and not loaded
// stay, and the new lines are numbered after them. A material or a product new to the catalogue
// joins it, a material with what its line holds, barcode included; the product is priced at the sum
// of its materials' unit prices, and at 0 where one of them has none.
void save_bill(rt::sql::Transaction& books, const std::string& product, const std::string& loaded,
               const std::vector<BillLine>& lines);

}  // namespace books
