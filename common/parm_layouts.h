// The two layouts in which `gstr_parm` hands one row from a list window to its edit window: a
// goods item of the catalogue and a partner of the partner list. Each is one table of items: the
// grid column, the member of `gstr_parm` and the member of the layout. A null item is handed on
// as null; members of `gstr_parm` that a layout does not name are left as they are.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "common/globals.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/values/value.h"

namespace layouts {

template <class Layout>
struct Item {
    std::string_view column;
    rt::Value s_parm::*parm;
    rt::Value Layout::*member;
};

struct Goods {
    rt::Value spbh, spmc, demo, spdw, ggxh, splb, spjj, kcslmin, spys, spsj1, spsj2, spsj3, hsjj;
};

// In the order the catalogue hands them on. The row they come from goes in `parm14`.
inline constexpr std::array<Item<Goods>, 13> goods_items{{
    {"spmc", &s_parm::parm1, &Goods::spmc},
    {"splb", &s_parm::parm5, &Goods::splb},
    {"spbh", &s_parm::parm0, &Goods::spbh},
    {"ggxh", &s_parm::parm4, &Goods::ggxh},
    {"spys", &s_parm::parm8, &Goods::spys},
    {"spdw", &s_parm::parm3, &Goods::spdw},
    {"spjj", &s_parm::parm6, &Goods::spjj},
    {"spsj1", &s_parm::parm11, &Goods::spsj1},
    {"spsj2", &s_parm::parm12, &Goods::spsj2},
    {"spsj3", &s_parm::parm13, &Goods::spsj3},
    {"kcslmin", &s_parm::parm7, &Goods::kcslmin},
    {"demo", &s_parm::parm2, &Goods::demo},
    {"hsjj", &s_parm::parm17, &Goods::hsjj},
}};

struct Partner {
    rt::Value flag, address, tel, tax, demo, fax, bank, khmc, linkman;
};

// No row number goes with a partner.
inline constexpr std::array<Item<Partner>, 9> partner_items{{
    {"khmc", &s_parm::parm9, &Partner::khmc},
    {"flag", &s_parm::parm0, &Partner::flag},
    {"address", &s_parm::parm1, &Partner::address},
    {"tel", &s_parm::parm2, &Partner::tel},
    {"fax", &s_parm::parm5, &Partner::fax},
    {"linkman", &s_parm::parm10, &Partner::linkman},
    {"bank", &s_parm::parm8, &Partner::bank},
    {"tax", &s_parm::parm3, &Partner::tax},
    {"demo", &s_parm::parm4, &Partner::demo},
}};

template <class Layout, std::size_t N>
void put(s_parm& parm, const Layout& values, const std::array<Item<Layout>, N>& items) {
    for (const auto& item : items) parm.*item.parm = values.*item.member;
}

template <class Layout, std::size_t N>
Layout take(const s_parm& parm, const std::array<Item<Layout>, N>& items) {
    Layout values;
    for (const auto& item : items) values.*item.member = parm.*item.parm;
    return values;
}

template <class Layout, std::size_t N>
Layout read_row(const rt::dw::DataStore& grid, long row, const std::array<Item<Layout>, N>& items) {
    Layout values;
    for (const auto& item : items) values.*item.member = grid.get_item(row, item.column);
    return values;
}

template <class Layout, std::size_t N>
void write_row(rt::dw::DataStore& grid, long row, const Layout& values, const std::array<Item<Layout>, N>& items) {
    for (const auto& item : items) grid.set_item(row, item.column, values.*item.member);
}

}  // namespace layouts
