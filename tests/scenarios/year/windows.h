// What the year's windows are called and what they say: a trade window and its amendment, a stock
// window and its register.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "ledger.h"

namespace year {

// What a trade window is called and says; its amendment's class is `window` + "_modify".
struct TradeWindow {
    Kind kind;
    std::string_view window;
    std::string_view price, quantity;
    std::string_view unpaid, overpaid, print, amended_unpaid, amended_print;
};

inline const std::array trade_windows{
    TradeWindow{Kind::sale, "w_ware_sales", "spsj", "xssl", "销售款未收取，已计入应收帐款!",
                "收款有结余，结余金额冲减应收帐款!", "是否打印销售单?", "销售货款未收取，已计入应收帐款!",
                "是否重新打印销售单"},
    TradeWindow{Kind::sale_return, "w_ware_sales_reback", "spsj", "xssl", "退货款未支付，已冲减应收帐款!",
                "退货款有结余，结余金额计入应收帐款!", "是否打印退货单?", "退货款未支付，已冲减应收帐款!",
                "是否打印退货单?"},
    TradeWindow{Kind::purchase, "w_ware_stock", "spjj", "jhsl", "进货款未支付，已计入应付帐款!",
                "支付款有结余，结余金额冲减应付帐款!", "是否打印采购进货单?", "进货款未支付，已计入应付帐款!",
                "是否重新打印采购进货单?"},
    TradeWindow{Kind::purchase_return, "w_ware_stock_reback", "spjj", "jhsl", "退货款未收取，已冲减应付帐款!",
                "退货款有结余，结余金额计入应付帐款!", "是否打印退货单?", "退货款未收取，已冲减应付帐款!",
                "是否打印进货退货单?"},
};

inline const TradeWindow& trade_window(Kind kind) {
    return *std::find_if(trade_windows.begin(), trade_windows.end(), [&](const auto& w) { return w.kind == kind; });
}

// A register: its window, the buttons that list its documents and delete the current one, and
// what it asks and tells.
struct Register {
    std::string_view window, query, remove, deletion, deleted;
    std::string_view number = "bh";  // the list's column of the number
};

// A stock document's window, the columns of its warehouse and quantity, the label of its number,
// what it asks, and its register.
struct StockWindow {
    Kind kind;
    std::string_view window, warehouse, quantity, number_label, print, reprint;
    Register register_of;
};

inline const std::array stock_windows{
    StockWindow{Kind::transfer,
                "w_ware_stock_remove",
                "mdmc1",
                "dbsl",
                "st_4",
                "是否打印仓库调拨单",
                "是否重新打印仓库调拨单",
                {"w_ware_stock_remove_dj", "cb_6", "cb_4", "您确定要删除调拨单 ", ""}},
    StockWindow{Kind::material_issue,
                "w_ware_stock_strcuct_ck",
                "mdmc",
                "jhsl",
                "st_4",
                "是否打印领料出库单",
                "是否重新打印领料出库单",
                {"w_ware_stock_struct_dj", "cb_5", "cb_3", "您确定要删除领料出库单 ", "单据删除成功!", "djbh"}},
    StockWindow{Kind::finished_goods,
                "w_ware_stock_strcuct_rk",
                "mdmc",
                "jhsl",
                "st_4",
                "是否打印成品入库单",
                "是否重新打印成品入库单",
                {"w_ware_stock_struct_dj_rk", "cb_4", "cb_3", "您确定要删除成品入库单 ", "单据删除成功!", "djbh"}},
    StockWindow{Kind::gain_loss,
                "w_ware_stock_income_temp",
                "mdmc",
                "tzsl",
                "st_4",
                "",
                "",
                {"w_ware_stock_income_dj", "cb_3", "cb_1", "您确定要删除库存损益调整单 ", "单据删除成功!", "djbh"}},
    StockWindow{Kind::price_adjust,
                "w_ware_stock_modifyvalue_temp",
                "mdmc",
                "sl",
                "st_2",
                "",
                "",
                {"w_ware_stock_modifyvalue_dj", "cb_3", "cb_1", "您确定要删除库存调价单 ", "单据删除成功!", "djbh"}},
};

inline const StockWindow& stock_window(Kind kind) {
    return *std::find_if(stock_windows.begin(), stock_windows.end(), [&](const auto& w) { return w.kind == kind; });
}

inline bool is_trade(Kind kind) {
    return kind == Kind::sale || kind == Kind::sale_return || kind == Kind::purchase || kind == Kind::purchase_return;
}

}  // namespace year
