// The lists of the look-ups. Each takes the key as its one argument: a "%" pattern for goods and
// partners, a goods name for its barcodes and prices.
#include "host/lookups/lookup_window.h"

#include "host/grids/columns.h"
#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/library.h"

namespace host {
namespace {

using rt::dw::Column;
using rt::dw::ColumnType;

Column price(std::string heading) { return number_column("price", std::move(heading), 90); }

// A look-up is a list to choose from: nothing in it is typed, and its current row shows whole.
void add(std::string name, std::string query, std::vector<Column> columns) {
    const std::string protect(1, '1');
    for (Column& column : columns) column.protect = protect;
    rt::dw::library::add(rt::dw::build({.name = std::move(name),
                                        .query = std::move(query),
                                        .arguments = {{"key", ColumnType::text}},
                                        .columns = std::move(columns)}));
}

}  // namespace

void add_lookup_grids() {
    add("dw_spmc_query", "select spmc, spbh, splb, spdw, ggxh, spys from commod where spmc like :key order by spmc",
        {text_column("spmc", "商品名称", 200), text_column("spbh", "货号", 80), text_column("splb", "分类", 80),
         text_column("spdw", "单位", 50), text_column("ggxh", "规格", 80), text_column("spys", "颜色", 60)});
    add("dw_gysml_query", "select khmc, flag, linkman, tel, address from clientml where khmc like :key order by khmc",
        {text_column("khmc", "单位名称", 200), text_column("flag", "类别", 70), text_column("linkman", "联系人", 70),
         text_column("tel", "电话", 100), text_column("address", "地址", 180)});
    add("dw_sptm_query", "select sptm, spmc from commod_sptm where spmc = :key and sptm <> '' order by id",
        {text_column("sptm", "条码", 150), text_column("spmc", "商品名称", 200)});
    // The catalogue's prices first, then the latest sales of the goods.
    add("dw_spsj_query",
        "select '商品目录' source, spsj1 price from commod where spmc = :key and spsj1 is not null"
        " union all select '商品目录', spsj2 from commod where spmc = :key and spsj2 is not null"
        " union all select '商品目录', spsj3 from commod where spmc = :key and spsj3 is not null"
        " union all select * from (select substr(h.rq, 1, 10) || ' ' || h.khmc, l.spsj from sales_lines l"
        " join sales_head h on h.bh = l.bh where l.spmc = :key order by h.rq desc, h.bh desc limit 20)",
        {text_column("source", "来源", 240), price("销售价")});
    add("dw_spjj_query",
        "select '商品目录' source, spjj price from commod where spmc = :key and spjj is not null"
        " union all select * from (select substr(h.rq, 1, 10) || ' ' || h.khmc, l.spjj from purchase_lines l"
        " join purchase_head h on h.bh = l.bh where l.spmc = :key order by h.rq desc, h.bh desc limit 20)",
        {text_column("source", "来源", 240), price("进货价")});
}

}  // namespace host
