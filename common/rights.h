// The logged-in operator's permission set: 46 members, each "Y" or "N", in the order of the
// permission row's flag columns. Windows test a member before an action; three members hide
// data instead of granting an action.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::sql {
class Transaction;
}

struct s_rights {
    std::string ware_stock, ware_sales, finance_income, finance_outlay, ware_stock_reback, ware_sales_reback,
        ware_stock_struct, right07, right08, finance_query, right10, right11, right12, right13, right14, right15,
        right16, right17, right18, right19, right20, doc_modify, right22, right23, right24, right25, right26, right27,
        right28, hide_cost, ware_stock_remove, right31, right32, right33, right34, right35, right36, ware_stock_income,
        right38, right39, ware_stock_modifyvalue, right41, right42, hide_client_print, hide_hsjj, right45;

    static constexpr std::size_t size = 46;
    // Member k by its place in the permission row.
    std::string& at(std::size_t k);
    const std::string& at(std::size_t k) const;
    // Whether a granting member grants: only an exact "Y" does.
    bool granted(const std::string& member) const { return member == "Y"; }
};

namespace rights {

// Names of the 46 members, which are also the flag columns of `emp_right`, in member order.
extern const std::array<std::string_view, s_rights::size> names;

// The administrator's fixed set: everything granted, nothing hidden.
s_rights administrator();
// An operator without a permission row: every member "N".
s_rights none();
// The set of a stored permission row's 46 flags, in member order. A flag stored as anything but
// "Y" grants nothing; `hide_client_print` shows the customer line only for an exact "N", so
// every other value there reads as "Y". The set thus holds only "Y" and "N".
s_rights from_flags(const std::vector<std::optional<std::string>>& flags);
// What the login gives an operator of that name: the fixed set for the administrator, the
// stored row for an operator who has one, all "N" otherwise.
s_rights for_operator(rt::sql::Transaction& books, std::string_view empname);

}  // namespace rights
