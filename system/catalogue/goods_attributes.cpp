/*
 * Reads a goods item's attributes from the catalogue by name and copies such a set into a grid
 * row, for the barcode windows to share.
 */
#include "system/catalogue/goods_attributes.h"

#include "runtime/datawindow/datastore.h"
#include "runtime/sql/transaction.h"

namespace catalogue {

std::optional<GoodsAttributes> catalogue_attributes(rt::sql::Transaction& books,
                                                    const std::optional<std::string>& spmc) {
    // A null name finds nothing, without a query.
    if (!spmc) return std::nullopt;
    // A doubled name gives its first row, the one the tidy-up keeps.
    auto row = books.select_one(
        "select spbh, spdw, spys, ggxh, splb, spjj from commod where spmc = ? order by id limit 1", {rt::Value(*spmc)});
    if (!row) return std::nullopt;
    // Filled by position: the select list and the fields of GoodsAttributes must keep the same
    // order.
    return GoodsAttributes{(*row)[0], (*row)[1], (*row)[2], (*row)[3], (*row)[4], (*row)[5]};
}

// The goods name is not among these columns; a caller that needs it sets it itself.
void write_attributes(rt::dw::DataStore& grid, long row, const GoodsAttributes& goods) {
    grid.set_item(row, "spbh", goods.spbh);
    grid.set_item(row, "spdw", goods.spdw);
    grid.set_item(row, "spys", goods.spys);
    grid.set_item(row, "ggxh", goods.ggxh);
    grid.set_item(row, "splb", goods.splb);
    grid.set_item(row, "spjj", goods.spjj);
}

}  // namespace catalogue
