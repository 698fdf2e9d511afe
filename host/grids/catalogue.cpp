/*
 * Builds the grid definitions for goods, barcodes, partners, reference lists and operators, and
 * puts them into the datawindow library under fixed names. Small helpers make a column by type,
 * and wrappers such as key, hidden and numbered take it by value, set one flag and hand it back,
 * so they can be nested. Each definition pairs a select with the table its edits go to and lists
 * its columns in select order. Choice cells refer to their list by grid name, so renaming a list
 * means changing the cells that use it too.
 */
#include "host/grids/catalogue.h"

#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/library.h"

namespace host::grids {
namespace {

using rt::dw::Column;
using rt::dw::ColumnType;

// The default format of decimal(), with two fixed decimals; a caller passes its own format where
// this does not suit.
constexpr const char* money = "0.00";

Column text(std::string name, std::string heading, int width = 0) {
    return Column{.name = std::move(name), .type = ColumnType::text, .heading = std::move(heading), .width = width};
}
Column decimal(std::string name, std::string heading, const char* format = money) {
    return Column{
        .name = std::move(name), .type = ColumnType::decimal, .heading = std::move(heading), .format = format};
}
Column integer(std::string name, std::string heading) {
    return Column{.name = std::move(name), .type = ColumnType::integer, .heading = std::move(heading)};
}
// A column the code reads and writes but the operator never sees.
Column hidden(Column column) {
    column.visible = false;
    return column;
}
// The column that names a row: the update finds the row by it too, and a refused save names it.
Column key(Column column) {
    column.key = true;
    return column;
}
// The row's place in the list, which every save numbers afresh: written, never compared.
Column numbered(Column column) {
    column.numbered = true;
    return column;
}
// A column read with the rows and never written back.
Column read_only(Column column) {
    column.updatable = false;
    return column;
}

void add(const rt::dw::GridSpec& spec) { rt::dw::library::add(rt::dw::build(spec)); }

// The goods attributes of a barcode row, copied from the catalogue.
std::vector<Column> barcode_attributes() {
    // Both barcode grids append these six after their own three columns, in this order, so a
    // change here needs the same change at the tail of both selects.
    return {text("spbh", "商品编号", 90), text("spdw", "单位", 50),     text("spys", "颜色", 60),
            text("ggxh", "规格型号", 90), text("splb", "商品分类", 80), decimal("spjj", "进价")};
}

void goods_catalogue() {
    // Category and unit are built apart because text() takes no edit style. The list's column is
    // given twice, so the cell shows and stores the same text.
    Column category = text("splb", "商品分类", 80);
    category.edit = rt::dw::dddw("dw_splb_ml", "splb", "splb");
    Column unit = text("spdw", "单位", 50);
    unit.edit = rt::dw::dddw("dw_ggdw_ml", "ggdw", "ggdw");
    // Minimum stock passes an empty format in place of the two-decimal default. hidden() leaves
    // the updatable flag alone, so idbh and the three je_ columns stay part of the row although
    // they are out of sight.
    add({.name = "dw_commod",
         .query = "select spmc, spbh, splb, spdw, ggxh, spys, spjj, hsjj, spsj1, spsj2, spsj3, kcslmin, demo, idbh, "
                  "je_sl, je_cha, je_je, cbjflag from commod order by id",
         .update_table = "commod",
         .columns = {key(text("spmc", "商品名称", 160)), text("spbh", "商品编号", 90), category, unit,
                     text("ggxh", "规格型号", 90), text("spys", "颜色", 60), decimal("spjj", "进价"),
                     decimal("hsjj", "含税进价"), decimal("spsj1", "售价一"), decimal("spsj2", "售价二"),
                     decimal("spsj3", "售价三"), decimal("kcslmin", "最低库存", ""), text("demo", "备注", 160),
                     numbered(hidden(integer("idbh", "序号"))), hidden(decimal("je_sl", "数量")),
                     hidden(decimal("je_cha", "差额")), hidden(decimal("je_je", "金额")),
                     text("cbjflag", "计价方法", 80)},
         .title = "商品目录"});
}

// Two grids work on commod_sptm: the whole list, and the barcodes of the one goods name passed as
// :spmc. A name may have several barcodes, so the key is name and barcode together.
void barcodes() {
    Column name = text("spmc", "商品名称", 160);
    name.edit = rt::dw::dddw("dw_ware_stock_spmc", "spmc", "spmc");
    std::vector<Column> columns{key(name), key(text("sptm", "条形码", 130)), numbered(hidden(integer("idbh", "序号")))};
    for (auto& column : barcode_attributes()) columns.push_back(column);
    add({.name = "dw_commod_sptm",
         .query = "select spmc, sptm, idbh, spbh, spdw, spys, ggxh, splb, spjj from commod_sptm order by id",
         .update_table = "commod_sptm",
         .columns = columns,
         .title = "条形码目录"});

    // The rows all share the name asked for, so the name is hidden, yet it stays a key to match
    // the key of the full list.
    std::vector<Column> batch{key(text("sptm", "条形码", 200)), key(hidden(text("spmc", "商品名称"))),
                              numbered(hidden(integer("idbh", "序号")))};
    // With the attributes hidden, the barcode is the one column the operator sees; the rest still
    // travels with the row.
    for (auto& column : barcode_attributes()) batch.push_back(hidden(column));
    add({.name = "dw_commod_sptm_temp",
         .query = "select sptm, spmc, idbh, spbh, spdw, spys, ggxh, splb, spjj from commod_sptm where spmc = :spmc "
                  "order by idbh, id",
         .arguments = {{"spmc", ColumnType::text}},
         .update_table = "commod_sptm",
         .columns = batch});
}

void partners() {
    Column kind = text("flag", "类别", 80);
    // Label and value are the same text in all three choices, so flag holds the word itself and
    // not a code.
    kind.edit = rt::dw::dropdown(
        {{"供货商", rt::Value("供货商")}, {"客户", rt::Value("客户")}, {"收支科目", rt::Value("收支科目")}}, false);
    add({.name = "dw_clientml",
         .query = "select khmc, flag, address, tel, fax, linkman, bank, tax, demo from clientml order by id",
         .update_table = "clientml",
         .columns = {key(text("khmc", "单位名称", 180)), kind, text("address", "地址", 200), text("tel", "电话", 100),
                     text("fax", "传真", 100), text("linkman", "联系人", 70), text("bank", "开户银行及帐号", 160),
                     text("tax", "税号", 120), text("demo", "备注", 160)},
         .title = "客户供应商资料"});
}

// Three lists of one column each. That column is also the key, so renaming an entry changes the
// very value its row is found by.
void name_lists() {
    add({.name = "dw_mdmc_ml",
         .query = "select mdmc from mdmc_ml order by id",
         .update_table = "mdmc_ml",
         .columns = {key(text("mdmc", "仓库名称", 240))}});
    add({.name = "dw_ggdw_ml",
         .query = "select ggdw from ggdw_ml order by id",
         .update_table = "ggdw_ml",
         .columns = {key(text("ggdw", "单位", 240))}});
    add({.name = "dw_splb_ml",
         .query = "select splb from splb_ml order by id",
         .update_table = "splb_ml",
         .columns = {key(text("splb", "商品分类", 240))}});
}

void operators() {
    // The stored hash is never shown: the operator types a new password into `newpass`, and the
    // save stores its hash. The number and name as read let the save carry the permissions along.
    Column typed = read_only(text("newpass", "密码", 120));
    typed.edit.kind = rt::dw::EditKind::password;
    Column stored = hidden(text("emppass", "密码"));
    stored.initial = rt::Value("");
    // The administrator keeps its number and name.
    Column number = key(text("empid", "操作员编号", 100));
    Column name = key(text("empname", "操作员姓名", 140));
    // The test reads the values as loaded, so it does not shift while the number or name is being
    // edited. A row loaded as '0000' with the administrator's name gives 1 and locks both cells;
    // one loaded as '0001' gives 0 and leaves them open.
    number.protect = name.protect = "if(oldid = '0000' and oldname = '系统管理员', 1, 0)";
    // newpass, oldid and oldname are aliases made by this select, which is why they are marked
    // read_only: the update must not write them to emp.
    add({.name = "dw_emp_edit",
         .query = "select empid, empname, '' as newpass, emppass, empid as oldid, empname as oldname "
                  "from emp order by id",
         .update_table = "emp",
         .columns = {number, name, typed, stored, hidden(read_only(text("oldid", "编号"))),
                     hidden(read_only(text("oldname", "姓名")))},
         .title = "操作员"});
}

}  // namespace

void add_catalogue_grids() {
    goods_catalogue();
    barcodes();
    partners();
    name_lists();
    operators();
}

}  // namespace host::grids
