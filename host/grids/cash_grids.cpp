#include "host/grids/cash_grids.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/vocabulary.h"
#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/library.h"

namespace host {
namespace {

using rt::dw::Column;
using rt::dw::ColumnType;

constexpr const char* money_format = "0.00##";

Column text(std::string name, std::string heading, int width, rt::dw::EditStyle edit = {}) {
    return Column{.name = std::move(name),
                  .type = ColumnType::text,
                  .heading = std::move(heading),
                  .width = width,
                  .edit = std::move(edit)};
}

Column money(std::string name, std::string heading) {
    return Column{.name = std::move(name),
                  .type = ColumnType::decimal,
                  .heading = std::move(heading),
                  .width = 100,
                  .format = money_format};
}

Column when(std::string heading) {
    return Column{.name = "rq",
                  .type = ColumnType::datetime,
                  .heading = std::move(heading),
                  .width = 150,
                  .format = "yyyy-mm-dd hh:mm"};
}

// The column that names a row: the update finds the row by it too, and a refused save names it.
Column key(Column column) {
    column.key = true;
    return column;
}

Column fixed(Column column) {
    column.protect = "1";
    return column;
}

// Any partner may be named; a name the list lacks is kept and added at the save.
rt::dw::EditStyle all_partners() { return rt::dw::dddw("dw_clientml_all", "khmc", "khmc"); }

rt::dw::EditStyle closed(const auto& categories) {
    std::vector<rt::dw::CodeValue> values;
    values.reserve(std::size(categories));
    for (std::string_view c : categories) values.push_back({std::string(c), rt::Value(c)});
    return rt::dw::dropdown(values, true);
}

// The line checks read the record by position: `types`, `khmc` and `ywy` at 2, 3 and 6, the
// amounts at 4 and 5.
std::vector<Column> record(rt::dw::EditStyle categories, std::string due, std::string paid) {
    return {fixed(text("bh", "单据编号", 110)),
            text("types", "收支项目", 90, std::move(categories)),
            text("khmc", "单位名称", 180, all_partners()),
            money("account_rec", std::move(due)),
            money("ready_money", std::move(paid)),
            text("ywy", "经办人", 80),
            when("日期"),
            fixed(text("money_char", "大写金额", 180)),
            fixed(text("empname", "操作员", 80))};
}

std::string in_list(const auto& categories) {
    std::string list;
    for (std::string_view c : categories) list += (list.empty() ? "'" : ", '") + std::string(c) + "'";
    return list;
}

const char* record_columns = "bh, types, khmc, account_rec, ready_money, ywy, rq, money_char, empname";

void add_cash_form(const std::string& name, const auto& categories, std::string due, std::string paid) {
    std::vector<Column> columns = record(closed(categories), std::move(due), std::move(paid));
    // The records saved in the window stay in the form above the one in hand, its last row, and
    // take no entry: only the record in hand is entered and stored.
    for (Column& column : columns)
        if (column.protect.empty()) column.protect = "if(getrow() < rowcount(), 1, 0)";
    rt::dw::library::add(rt::dw::build({
        .name = name,
        .query = std::string("select ") + record_columns + " from cash_journal where bh = :bh and types in (" +
                 in_list(categories) + ")",
        .arguments = {{"bh", ColumnType::text}},
        .columns = std::move(columns),
    }));
}

void add_opening_cash() {
    std::vector<Column> columns = record({}, "建帐金额", "现金金额");
    columns[1] = fixed(columns[1]);
    columns[4] = fixed(columns[4]);
    columns[2].key = true;  // the partner names the record in a refused save
    rt::dw::library::add(rt::dw::build({
        .name = "dw_finance_setvalue",
        .query = std::string("select ") + record_columns + " from cash_journal where types = :types",
        .arguments = {{"types", ColumnType::text}},
        .update_table = "cash_journal",
        .columns = std::move(columns),
    }));
}

void add_opening_lines(std::string name, const std::string& table, std::string partner, std::string amount) {
    rt::dw::library::add(rt::dw::build({
        .name = std::move(name),
        .query = "select khmc, ready_money, rq, ywy, empname, bh, types from " + table +
                 " where types = :kind order by rq, " + table + ".id",
        .arguments = {{"kind", ColumnType::text}},
        .update_table = table,
        .columns = {key(text("khmc", std::move(partner), 220, rt::dw::dddw("dw_clientml_flag", "khmc", "khmc"))),
                    money("ready_money", std::move(amount)), when("建帐日期"), text("ywy", "经办人", 90),
                    fixed(text("empname", "操作员", 90)), Column{.name = "bh", .visible = false},
                    Column{.name = "types", .visible = false}},
        .totals = {{.under = "ready_money"}},
    }));
}

// The voucher a shop files: number, date, category, partner, the amounts, the amount in words
// and the people, with room to sign.
void add_voucher() {
    rt::dw::Object sign{.name = "t_sign", .type = rt::dw::ObjectType::text, .band = "summary"};
    sign.set("x", "10");
    sign.set("y", "8");
    sign.set("width", "300");
    sign.set("height", "20");
    sign.set("text", "经手人签字：            审核：            出纳：");
    rt::dw::Definition voucher = rt::dw::build({
        .name = "dw_print_finance",
        .query = std::string("select ") + record_columns + " from cash_journal where bh = :bh",
        .arguments = {{"bh", ColumnType::text}},
        .columns = {text("bh", "单据编号", 120), when("日期"), text("types", "收支项目", 90),
                    text("khmc", "单位名称", 180), money("account_rec", "应收付金额"),
                    money("ready_money", "实收付金额"), text("money_char", "大写金额", 240), text("ywy", "经办人", 80),
                    text("empname", "操作员", 80)},
        .title = "现金收支单",
        .style = rt::dw::Style::freeform,
        .print = {.number_column = "bh"},
        .objects = {sign},
    });
    // The line to sign spans the form, no wider, so that a sheet holds it whole.
    int right = 0;
    for (const rt::dw::Object& o : voucher.objects)
        if (o.band == "detail") right = std::max(right, o.number("x") + o.number("width"));
    if (rt::dw::Object* line = voucher.object("t_sign")) line->set("width", std::to_string(right - 10));
    rt::dw::library::add(std::move(voucher));
}

void add_partner_lists() {
    rt::dw::library::add(rt::dw::build({.name = "dw_clientml_all",
                                        .query = "select khmc from clientml order by khmc",
                                        .columns = {text("khmc", "单位名称", 200)}}));
}

}  // namespace

void add_cash_grids() {
    add_partner_lists();
    add_cash_form("dw_finance_income", cash::income, "应收金额", "实收金额");
    add_cash_form("dw_finance_outlay", cash::outlay, "应付金额", "实付金额");
    add_opening_cash();
    add_opening_lines("dw_report_cred_temp", "receivables", "客户名称", "期初应收金额");
    add_opening_lines("dw_report_debt_temp", "payables", "供货商名称", "期初应付金额");
    add_voucher();
}

}  // namespace host
