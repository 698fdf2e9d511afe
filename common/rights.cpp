/*
 * Builds operators' permission sets and reaches their members by number. members and names run in
 * parallel: place k picks the member in one and its column name in the other, 29 being hide_cost
 * in both, so they must keep the same order and length. for_operator picks the source: the fixed
 * set for the administrator, none() unless exactly one row is stored, and otherwise from_flags on
 * that row.
 */
#include "common/rights.h"

#include <stdexcept>

#include "common/vocabulary.h"
#include "runtime/sql/transaction.h"

namespace {

using Member = std::string s_rights::*;

// One list gives each member its place; the names below follow it.
constexpr std::array<Member, s_rights::size> members{
    &s_rights::ware_stock,
    &s_rights::ware_sales,
    &s_rights::finance_income,
    &s_rights::finance_outlay,
    &s_rights::ware_stock_reback,
    &s_rights::ware_sales_reback,
    &s_rights::ware_stock_struct,
    &s_rights::right07,
    &s_rights::right08,
    &s_rights::finance_query,
    &s_rights::right10,
    &s_rights::right11,
    &s_rights::right12,
    &s_rights::right13,
    &s_rights::right14,
    &s_rights::right15,
    &s_rights::right16,
    &s_rights::right17,
    &s_rights::right18,
    &s_rights::right19,
    &s_rights::right20,
    &s_rights::doc_modify,
    &s_rights::right22,
    &s_rights::right23,
    &s_rights::right24,
    &s_rights::right25,
    &s_rights::right26,
    &s_rights::right27,
    &s_rights::right28,
    &s_rights::hide_cost,
    &s_rights::ware_stock_remove,
    &s_rights::right31,
    &s_rights::right32,
    &s_rights::right33,
    &s_rights::right34,
    &s_rights::right35,
    &s_rights::right36,
    &s_rights::ware_stock_income,
    &s_rights::right38,
    &s_rights::right39,
    &s_rights::ware_stock_modifyvalue,
    &s_rights::right41,
    &s_rights::right42,
    &s_rights::hide_client_print,
    &s_rights::hide_hsjj,
    &s_rights::right45,
};

// Decided by name and not by number, so a new hiding member has to be added here, or filled gives
// it the granting value.
bool hides(std::size_t k) {
    const auto name = rights::names[k];
    return name == "hide_cost" || name == "hide_client_print" || name == "hide_hsjj";
}

s_rights filled(std::string_view granting, std::string_view hiding) {
    s_rights set;
    for (std::size_t k = 0; k < s_rights::size; ++k) set.at(k) = std::string(hides(k) ? hiding : granting);
    return set;
}

}  // namespace

// members.at checks the range, so a k of 46 or more throws std::out_of_range.
std::string& s_rights::at(std::size_t k) { return this->*members.at(k); }
const std::string& s_rights::at(std::size_t k) const { return this->*members.at(k); }

namespace rights {

// Made of constants, the array is ready before gstr_rights calls none() at start-up from another
// source file, whatever order the files are initialised in.
const std::array<std::string_view, s_rights::size> names{
    "ware_stock",
    "ware_sales",
    "finance_income",
    "finance_outlay",
    "ware_stock_reback",
    "ware_sales_reback",
    "ware_stock_struct",
    "right07",
    "right08",
    "finance_query",
    "right10",
    "right11",
    "right12",
    "right13",
    "right14",
    "right15",
    "right16",
    "right17",
    "right18",
    "right19",
    "right20",
    "doc_modify",
    "right22",
    "right23",
    "right24",
    "right25",
    "right26",
    "right27",
    "right28",
    "hide_cost",
    "ware_stock_remove",
    "right31",
    "right32",
    "right33",
    "right34",
    "right35",
    "right36",
    "ware_stock_income",
    "right38",
    "right39",
    "ware_stock_modifyvalue",
    "right41",
    "right42",
    "hide_client_print",
    "hide_hsjj",
    "right45",
};

s_rights administrator() { return filled("Y", "N"); }
s_rights none() { return filled("N", "N"); }

s_rights from_flags(const std::vector<std::optional<std::string>>& flags) {
    if (flags.size() != s_rights::size) throw std::invalid_argument("permission row needs 46 flags");
    s_rights set;
    for (std::size_t k = 0; k < s_rights::size; ++k) {
        // An absent flag is neither yes nor no. An absent flag or a "y" therefore becomes "N" in
        // hide_cost but "Y" in hide_client_print.
        const bool yes = flags[k] && *flags[k] == "Y";
        const bool no = flags[k] && *flags[k] == "N";
        // The customer line is printed only for an exact "N"; anything else hides it.
        if (names[k] == "hide_client_print")
            set.at(k) = no ? "N" : "Y";
        else
            set.at(k) = yes ? "Y" : "N";
    }
    return set;
}

s_rights for_operator(rt::sql::Transaction& books, std::string_view empname) {
    // This returns before the query, so a stored row under the administrator's name has no effect.
    if (empname == operators::administrator) return administrator();
    std::string columns;
    // Selecting the columns by names ties each flag to its member, whatever the column order of
    // the table, and yields the 46 values that from_flags insists on.
    for (auto name : names) columns += (columns.empty() ? "" : ", ") + std::string(name);
    const auto rows = books.query("select " + columns + " from emp_right where empname = ?1", {rt::Value(empname)});
    // Two rows for one name cannot be told apart; the operator then gets nothing rather than a guess.
    if (rows.rows.size() != 1) return none();
    std::vector<std::optional<std::string>> flags;
    for (const auto& value : rows.rows.front()) flags.push_back(value.as_text());
    return from_flags(flags);
}

}  // namespace rights
