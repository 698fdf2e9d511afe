/*
 * Defines the grids in which stock documents are entered, the bill of materials, and the registers
 * that list finished documents with their lines. A Field joins a grid column to the expression it
 * is read from, and add_lines() turns a list of fields into both the select and the columns, so
 * the two cannot drift apart. The entry grids depend on column positions as well as names, so a
 * field put in or moved among the first ones shifts the numbers the line check reads. Registers
 * reuse the same fields, locked.
 */
#include "host/grids/stock_grids.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/vocabulary.h"
#include "host/grids/columns.h"
#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/library.h"

namespace host {
namespace {

using rt::dw::Column;
using rt::dw::ColumnType;

// A grid column and what the query reads into it, where the table calls it otherwise.
struct Field {
    Column column;
    // When empty, the query reads the table column of the same name.
    std::string source = {};
};

// The list's column is passed twice, so the name shown in the cell is also the value stored in it.
rt::dw::EditStyle names(std::string list, const std::string& column) {
    return rt::dw::dddw(std::move(list), column, column);
}

Field text(std::string name, std::string heading, int width, rt::dw::EditStyle edit = {}) {
    return {text_column(std::move(name), std::move(heading), width, std::move(edit))};
}
Field number(std::string name, std::string heading, int width = 80) {
    return {number_column(std::move(name), std::move(heading), width)};
}
// Kept in the grid and stored, never shown.
Field kept(std::string name, ColumnType type, std::string source = {}) {
    // A source puts an expression behind the name: with "null" as the source, spdemo is selected
    // as "null as spdemo".
    return {Column{.name = std::move(name), .type = type, .visible = false}, std::move(source)};
}
// The list's own column is mdmc whatever the grid column is called, so mdmc1 and mdmc2 of a
// transfer can choose from the same list.
Field warehouse(std::string name, std::string heading, std::string source = {}) {
    Field field = text(std::move(name), std::move(heading), 90, names("dw_mdmc_list", "mdmc"));
    field.source = std::move(source);
    return field;
}

// This and the pieces below return a new Field on each call, so a grid may change or move its own
// without touching another. Where a piece stands in a grid is decided by the order in the caller's
// braces.
Field goods() { return text("spmc", "商品名称", 180, names("dw_ware_stock_spmc", "spmc")); }
Field code() { return text("spbh", "货号", 80); }
Field barcode() { return text("sptm", "条码", 110); }
Field category() { return text("splb", "分类", 80, names("dw_splb_list", "splb")); }
Field unit() { return text("ggdw", "单位", 50, names("dw_ggdw_list", "ggdw")); }
Field specification() { return text("ggxh", "规格", 80); }
Field colour() { return text("spys", "颜色", 60); }
// The line's remark: the shared line pieces carry it, these tables do not keep it.
Field no_remark() { return kept("spdemo", ColumnType::text, "null"); }

// A stock document has no total of its own, so its lines show none; a register's lines total what
// they list.
void add_lines(std::string name, const std::string& table, const std::string& where, std::vector<Field> fields,
               std::vector<std::string> totals = {}) {
    // Select and columns come from one pass over the fields, so they agree in number and order. A
    // plain field adds its name, one with a source adds "source as name".
    std::string select;
    std::vector<Column> columns;
    for (auto& field : fields) {
        const std::string& name = field.column.name;
        select += (select.empty() ? "" : ", ") + (field.source.empty() ? name : field.source + " as " + name);
        // The name above is a reference into this column, so it must be read before the column is
        // moved.
        columns.push_back(std::move(field.column));
    }
    // The argument is called bh in every grid made here, so the condition must use :bh even where
    // the table's column is djbh or spmcfl. The table also needs an idbh to order the lines by.
    rt::dw::GridSpec spec{
        .name = std::move(name),
        .query = "select " + select + " from " + table + " where " + where + " order by idbh",
        .arguments = {{"bh", ColumnType::text}},
        .columns = std::move(columns),
    };
    for (auto& under : totals) spec.totals.push_back({.under = std::move(under)});
    rt::dw::library::add(rt::dw::build(spec));
}

// The goods name first and the three numbers at 6 to 8, where the line check reads them.
void add_transfer() {
    // Counted from 1, the unit is at 5, so price, quantity and value fall at 6, 7 and 8. The kept
    // columns come last, where they do not move these.
    add_lines("dw_ware_stock_remove", "transfer_lines", "bh = :bh",
              {goods(), code(), barcode(), category(), unit(), number("spjj", "进价"), number("dbsl", "调拨数量"),
               number("dbje", "金额", 100), specification(), colour(), warehouse("mdmc1", "调出仓库"),
               warehouse("mdmc2", "调入仓库"), no_remark(), kept("bh", ColumnType::text),
               kept("idbh", ColumnType::integer), kept("rq", ColumnType::datetime), kept("types", ColumnType::text)});
}

// The numbers at 5 to 7.
void add_opening_stock() {
    // Unlike in a transfer, the unit comes after the numbers, which is why they start at 5 and not
    // 6.
    add_lines("dw_ware_stock_setvalue", "opening_stock_lines", "bh = :bh",
              {goods(), code(), barcode(), category(), number("spjj", "进价"), number("jhsl", "期初数量"),
               number("ysje", "金额", 100), unit(), specification(), colour(), warehouse("mdmc", "仓库"), no_remark(),
               kept("bh", ColumnType::text), kept("idbh", ColumnType::integer), kept("rq", ColumnType::datetime),
               kept("types", ColumnType::text)});
}

// The number first and out of sight, so that the goods name is at 2 and the numbers at 7 to 9,
// where the line check reads them. The quantity as entered is kept beside the signed one, so
// that a change of direction signs it once.
void add_gain_loss() {
    // Turns the signed quantity back into the one typed: an increase stored as 4 gives 4, and a
    // decrease stored as -4 gives 4 too. A row whose flag is anything else, null included, takes
    // the second branch and has its sign turned.
    const std::string entered =
        "case when flag = '" + std::string(gain_loss_flags::increase) + "' then tzsl else decimal_sub('0', tzsl) end";
    // Label and value are the same word, so the cell holds exactly the text that the case above
    // compares with.
    Field direction = text("flag", "调整方向", 80,
                           rt::dw::dropdown({{std::string(gain_loss_flags::increase), gain_loss_flags::increase},
                                             {std::string(gain_loss_flags::decrease), gain_loss_flags::decrease}},
                                            false));
    // The document number is djbh in this table, so the condition names that column while the
    // argument stays :bh. entered is worked out by the select and goes at the very end, clear of
    // the counted positions.
    add_lines(
        "dw_ware_stock_income_temp", "gain_loss_lines", "djbh = :bh",
        {kept("djbh", ColumnType::text), goods(), code(), barcode(), category(), unit(), number("spjj", "进价"),
         number("tzsl", "调整数量"), number("tzje", "金额", 100), std::move(direction), specification(), colour(),
         warehouse("mdmc", "仓库"), no_remark(), kept("idbh", ColumnType::integer), kept("rq", ColumnType::datetime),
         kept("types", ColumnType::text), kept("entered", ColumnType::decimal, entered)});
}

// The goods name first and the five numbers at 6 to 10: both prices, the quantity, both values.
void add_price_adjust() {
    // The order is old price, new price, quantity, old value, new value. The register of the same
    // documents puts each price beside its value instead, so positions must not be carried from
    // one grid to the other.
    add_lines("dw_ware_stock_modifyvalue_temp", "price_adjust_lines", "bh = :bh",
              {goods(), code(), barcode(), category(), unit(), number("spjj1", "原进价"), number("spjj2", "新进价"),
               number("sl", "数量"), number("je1", "原金额", 100), number("je2", "新金额", 100), specification(),
               colour(), warehouse("mdmc", "仓库"), no_remark(), kept("bh", ColumnType::text),
               kept("idbh", ColumnType::integer), kept("rq", ColumnType::datetime), kept("types", ColumnType::text)});
}

// An issue and a receipt share their table, told apart by `flag`; the numbers at 5 to 7.
void add_production(std::string name, std::string_view kind, std::string quantity_heading) {
    // The condition tests number and flag together, so an issue and a receipt with the same number
    // do not mix. flag is kept in the grid too, so each row carries its kind.
    add_lines(std::move(name), "ware_stock_struct_line", "bh = :bh and flag = '" + std::string(kind) + "'",
              {goods(), code(), barcode(), category(), number("spjj", "单价"),
               number("jhsl", std::move(quantity_heading)), number("ysje", "金额", 100), unit(), specification(),
               colour(), warehouse("mdmc", "仓库"), no_remark(), kept("bh", ColumnType::text),
               kept("idbh", ColumnType::integer), kept("rq", ColumnType::datetime), kept("flag", ColumnType::text)});
}

// The bill of materials: a product's materials and their quantities for one unit of it.
std::vector<Field> bill_fields(bool editable) {
    // The flag changes just the name column: with it the goods are chosen from a list, without it
    // the name is a plain text. The other ten fields are the same in both grids.
    return {editable ? goods() : text("spmc", "商品名称", 180),
            code(),
            barcode(),
            category(),
            text("spdw", "单位", 50, names("dw_ggdw_list", "ggdw")),
            colour(),
            specification(),
            number("sl", "用量"),
            number("spjj", "进价"),
            kept("spmcfl", ColumnType::text),
            kept("idbh", ColumnType::integer)};
}

void add_bill_of_materials() {
    // Here :bh takes the name of the finished product, as spmcfl holds it, and not a document
    // number.
    add_lines("dw_commod_struct", "bom_lines", "spmcfl = :bh", bill_fields(true));
    add_lines("dw_query_struct", "bom_lines", "spmcfl = :bh", bill_fields(false));
    // Lists each product that has materials once, leaving out lines with a null or empty product
    // name. The order needs a collation named gbk on the connection that runs it.
    rt::dw::library::add(
        rt::dw::build({.name = "dw_spmc_struct_query",
                       .query = "select distinct spmcfl from bom_lines where spmcfl is not null and spmcfl <> '' "
                                "order by spmcfl collate gbk",
                       .columns = {text_column("spmcfl", "成品名称", 180)}}));
}

// A register's documents between two days, and the lines of the one chosen.
Column listed(std::string name, std::string heading, int width, ColumnType type = ColumnType::text) {
    // The constant "1" as protect expression locks the cell in every row.
    Column c{.name = std::move(name), .type = type, .heading = std::move(heading), .width = width, .protect = "1"};
    if (type == ColumnType::decimal) c.format = "0.00##";
    if (type == ColumnType::datetime) c.format = "yyyy-mm-dd hh:mm";
    return c;
}

// Each stock register lists its documents by `djbh`, the number's name in its heads.
void add_register(std::string name, std::string title, const std::string& select, std::vector<Column> columns) {
    // The date condition is added straight after the given text, so the text must end where a
    // where clause may follow and must offer rq and djbh. The callers wrap their select in "select
    // * from (...)" for this, which also lets aliases such as djbh be used.
    rt::dw::library::add(rt::dw::build({.name = std::move(name),
                                        .query = select + " where rq >= :start and rq <= :end order by rq, djbh",
                                        .arguments = {{"start", ColumnType::datetime}, {"end", ColumnType::datetime}},
                                        .columns = std::move(columns),
                                        .title = std::move(title)}));
}

// Puts what is special to a register between the number, date and hidden type on one side and the
// operator and remark on the other. The select must supply all five of these, whatever the middle
// holds.
std::vector<Column> listed_head(std::vector<Column> middle) {
    std::vector<Column> columns{listed("djbh", "单据编号", 120), listed("rq", "日期", 140, ColumnType::datetime),
                                Column{.name = "types", .type = ColumnType::text, .visible = false}};
    for (auto& c : middle) columns.push_back(std::move(c));
    columns.push_back(listed("empname", "操作员", 80));
    columns.push_back(listed("demo", "备注", 200));
    return columns;
}

// The lines as the register shows them: read only.
void add_register_lines(std::string name, const std::string& table, const std::string& number,
                        std::vector<Field> fields, std::vector<std::string> totals) {
    // Locks the fields after they are built, so pieces with a choice list can be shared with the
    // entry grids and still not be changed here.
    for (auto& field : fields) field.column.protect = "1";
    // The number is put in front of " = :bh" as text, so it may bring a further condition along,
    // as the production registers do.
    add_lines(std::move(name), table, number + " = :bh", std::move(fields), std::move(totals));
}

void add_registers() {
    // The head table is read without a type column: the kind is added as a constant, so the rows
    // look like those of the other registers.
    add_register("dw_ware_stock_income_dj", "库存损益单",
                 "select * from (select djbh, rq, '" + std::string(kinds::gain_loss) +
                     "' as types, empname, demo from gain_loss_head)",
                 listed_head({}));
    // The value is totalled and the quantity is not, as quantities of different goods may be in
    // different units.
    add_register_lines("dw_ware_stock_income_lines", "gain_loss_lines", "djbh",
                       {goods(), code(), category(), unit(), number("spjj", "进价"), number("tzsl", "调整数量"),
                        number("tzje", "金额", 100), text("flag", "调整方向", 80), specification(), colour(),
                        warehouse("mdmc", "仓库")},
                       {"tzje"});
    add_register("dw_ware_stock_modifyvalue_dj", "库存调价单",
                 "select * from (select djbh, rq, '" + std::string(kinds::price_adjust) +
                     "' as types, khmc, je, ywy, empname, demo from price_adjust_head)",
                 listed_head({listed("khmc", "供货商", 160), listed("je", "新金额", 90, ColumnType::decimal),
                              listed("ywy", "经办人", 80)}));
    add_register_lines("dw_ware_stock_modifyvalue_lines", "price_adjust_lines", "bh",
                       {goods(), code(), category(), unit(), number("sl", "数量"), number("spjj1", "原进价"),
                        number("je1", "原金额", 100), number("spjj2", "新进价"), number("je2", "新金额", 100),
                        specification(), colour(), warehouse("mdmc", "仓库")},
                       {"je1", "je2"});
    // Issues and receipts share one head table and one line table, so one loop makes both
    // registers and the kind alone tells them apart.
    for (auto [list, lines, kind] :
         {std::tuple{"dw_ware_stock_struct_dj", "dw_ware_stock_struct_lines", kinds::material_issue},
          std::tuple{"dw_ware_stock_struct_dj_rk", "dw_ware_stock_struct_lines_rk", kinds::finished_goods}}) {
        const std::string flag = "'" + std::string(kind) + "'";
        // The kind is filtered inside the wrapped select, where the column is still called flag;
        // outside it is types, and bh has become djbh.
        add_register(
            list, std::string(kind) + "单",
            "select * from (select bh as djbh, rq, flag as types, empname, demo from ware_stock_struct_head where"
            " flag = " +
                flag + ")",
            listed_head({}));
        // Together with the " = :bh" added later this reads "flag = '...' and bh = :bh", so bh
        // must stay the last word.
        add_register_lines(lines, "ware_stock_struct_line", "flag = " + flag + " and bh",
                           {goods(), code(), category(), unit(), number("spjj", "单价"), number("jhsl", "数量"),
                            number("ysje", "金额", 100), specification(), colour(), warehouse("mdmc", "仓库")},
                           {"ysje"});
    }
}

}  // namespace

void add_stock_grids() {
    add_registers();
    add_bill_of_materials();
    add_transfer();
    add_opening_stock();
    add_gain_loss();
    add_price_adjust();
    // Both entry grids have the same fields; they differ in name, in the kind they filter by and
    // in the heading of the quantity.
    add_production("dw_ware_stock_strcuct_ck", kinds::material_issue, "领料数量");
    add_production("dw_ware_stock_strcuct_rk", kinds::finished_goods, "入库数量");
}

}  // namespace host
