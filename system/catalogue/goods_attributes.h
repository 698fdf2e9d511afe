// The attributes that a barcode row copies from the goods item it belongs to, read from the
// catalogue by goods name or handed over with the item.
#pragma once

#include <optional>
#include <string>

#include "runtime/values/value.h"

namespace rt {
namespace sql {
class Transaction;
}
namespace dw {
class DataStore;
}
}  // namespace rt

namespace catalogue {

struct GoodsAttributes {
    rt::Value spbh, spdw, spys, ggxh, splb, spjj;
};
// The catalogue's first row of that name; nothing when it has none.
std::optional<GoodsAttributes> catalogue_attributes(rt::sql::Transaction& books,
                                                    const std::optional<std::string>& spmc);
void write_attributes(rt::dw::DataStore& grid, long row, const GoodsAttributes& goods);

}  // namespace catalogue
