// The two layouts in which `gstr_parm` hands one row from a list window to its edit window: a
// goods item of the catalogue and a partner of the partner list. A null item is handed on as null;
// members that a layout does not name are left as they are.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "common/globals.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/values/value.h"

namespace layouts {

struct Goods {
    rt::Value spbh, spmc, demo, spdw, ggxh, splb, spjj, kcslmin, spys, spsj1, spsj2, spsj3, hsjj;
};

inline void put(s_parm& parm, const Goods& goods) {
    parm.parm0 = goods.spbh;
    parm.parm1 = goods.spmc;
    parm.parm2 = goods.demo;
    parm.parm3 = goods.spdw;
    parm.parm4 = goods.ggxh;
    parm.parm5 = goods.splb;
    parm.parm6 = goods.spjj;
    parm.parm7 = goods.kcslmin;
    parm.parm8 = goods.spys;
    parm.parm11 = goods.spsj1;
    parm.parm12 = goods.spsj2;
    parm.parm13 = goods.spsj3;
    parm.parm17 = goods.hsjj;
}

inline Goods goods(const s_parm& parm) {
    return {.spbh = parm.parm0,
            .spmc = parm.parm1,
            .demo = parm.parm2,
            .spdw = parm.parm3,
            .ggxh = parm.parm4,
            .splb = parm.parm5,
            .spjj = parm.parm6,
            .kcslmin = parm.parm7,
            .spys = parm.parm8,
            .spsj1 = parm.parm11,
            .spsj2 = parm.parm12,
            .spsj3 = parm.parm13,
            .hsjj = parm.parm17};
}

// The catalogue's columns of each member, in the order the catalogue hands them on.
inline constexpr std::array<std::pair<std::string_view, rt::Value Goods::*>, 13> goods_columns{{
    {"spmc", &Goods::spmc},
    {"splb", &Goods::splb},
    {"spbh", &Goods::spbh},
    {"ggxh", &Goods::ggxh},
    {"spys", &Goods::spys},
    {"spdw", &Goods::spdw},
    {"spjj", &Goods::spjj},
    {"spsj1", &Goods::spsj1},
    {"spsj2", &Goods::spsj2},
    {"spsj3", &Goods::spsj3},
    {"kcslmin", &Goods::kcslmin},
    {"demo", &Goods::demo},
    {"hsjj", &Goods::hsjj},
}};

struct Partner {
    rt::Value flag, address, tel, tax, demo, fax, bank, khmc, linkman;
};

inline void put(s_parm& parm, const Partner& partner) {
    parm.parm0 = partner.flag;
    parm.parm1 = partner.address;
    parm.parm2 = partner.tel;
    parm.parm3 = partner.tax;
    parm.parm4 = partner.demo;
    parm.parm5 = partner.fax;
    parm.parm8 = partner.bank;
    parm.parm9 = partner.khmc;
    parm.parm10 = partner.linkman;
}

inline constexpr std::array<std::pair<std::string_view, rt::Value Partner::*>, 9> partner_columns{{
    {"khmc", &Partner::khmc},
    {"flag", &Partner::flag},
    {"address", &Partner::address},
    {"tel", &Partner::tel},
    {"fax", &Partner::fax},
    {"linkman", &Partner::linkman},
    {"bank", &Partner::bank},
    {"tax", &Partner::tax},
    {"demo", &Partner::demo},
}};

inline Partner partner(const s_parm& parm) {
    return {.flag = parm.parm0,
            .address = parm.parm1,
            .tel = parm.parm2,
            .tax = parm.parm3,
            .demo = parm.parm4,
            .fax = parm.parm5,
            .bank = parm.parm8,
            .khmc = parm.parm9,
            .linkman = parm.parm10};
}

// A grid row read into a layout, and a layout written into a grid row, column by column.
template <class Layout, std::size_t N>
Layout read_row(const rt::dw::DataStore& grid, long row,
                const std::array<std::pair<std::string_view, rt::Value Layout::*>, N>& columns) {
    Layout values;
    for (const auto& [column, member] : columns) values.*member = grid.get_item(row, column);
    return values;
}

template <class Layout, std::size_t N>
void write_row(rt::dw::DataStore& grid, long row, const Layout& values,
               const std::array<std::pair<std::string_view, rt::Value Layout::*>, N>& columns) {
    for (const auto& [column, member] : columns) grid.set_item(row, column, values.*member);
}

}  // namespace layouts
