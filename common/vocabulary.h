// The words the books are written in: document kinds, partner kinds, cash categories and the
// defaults that new lines and new books start with. Stored texts, so they are Chinese.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kinds {
// The `types` of stock and trade documents, as their lines and postings carry them.
inline constexpr std::string_view sales = "销售";
inline constexpr std::string_view purchase = "进货";
inline constexpr std::string_view sales_return = "销售退货";
inline constexpr std::string_view purchase_return = "库存退货";
inline constexpr std::string_view transfer = "库存调拨";
inline constexpr std::string_view opening_stock = "期初库存";
inline constexpr std::string_view gain_loss = "库存损益";
inline constexpr std::string_view price_adjust = "库存调价";
inline constexpr std::string_view material_issue = "领料出库";
inline constexpr std::string_view finished_goods = "成品入库";

inline constexpr std::array<std::string_view, 10> stock_and_trade{
    sales,         purchase,  sales_return, purchase_return, transfer,
    opening_stock, gain_loss, price_adjust, material_issue,  finished_goods};

// The kinds whose incoming moves are costing batches: what came in last is what is on hand.
inline constexpr std::array<std::string_view, 5> costing_batches{purchase, opening_stock, finished_goods, gain_loss,
                                                                 price_adjust};
}  // namespace kinds

namespace partners {
// `flag` of the partner list.
inline constexpr std::string_view customer = "客户";
inline constexpr std::string_view supplier = "供货商";
inline constexpr std::string_view account = "收支科目";
}  // namespace partners

namespace cash {
// Categories of the cash income document.
inline constexpr std::string_view business_income = "营业收入";
inline constexpr std::string_view other_income = "其他收入";
inline constexpr std::string_view debt_collected = "收回欠款";
inline constexpr std::string_view advance_received = "预收货款";
inline constexpr std::string_view loan_taken = "借入款项";
inline constexpr std::array<std::string_view, 5> income{business_income, other_income, debt_collected, advance_received,
                                                        loan_taken};
// Categories of the cash outlay document.
inline constexpr std::string_view business_expense = "营业费用";
inline constexpr std::string_view other_expense = "其他费用";
inline constexpr std::string_view debt_paid = "支付欠款";
inline constexpr std::string_view advance_paid = "预付货款";
inline constexpr std::string_view loan_given = "借出款项";
inline constexpr std::array<std::string_view, 5> outlay{business_expense, other_expense, debt_paid, advance_paid,
                                                        loan_given};
// The category text of a cash document's ledger row.
inline constexpr std::string_view income_item = "收入项目";
inline constexpr std::string_view outlay_item = "支出项目";

// Opening balances: the opening cash is one journal row numbered "期初现金" of the kind "建账金额";
// opening receivables and payables are rows of their ledgers marked by these texts.
inline constexpr std::string_view opening_cash = "建账金额";
inline constexpr std::string_view opening_cash_number = "期初现金";
inline constexpr std::string_view opening_receivable = "期初应收款";
inline constexpr std::string_view opening_payable = "期初应付款";
}  // namespace cash

namespace defaults {
inline constexpr std::string_view unit = "个";
inline constexpr std::string_view warehouse = "仓库";
inline constexpr std::string_view customer = "零售客户";
// What an empty code, barcode, category, colour or specification is stored as.
inline constexpr std::string_view none = "--";
}  // namespace defaults

namespace operators {
inline constexpr std::string_view administrator_id = "0000";
inline constexpr std::string_view administrator = "系统管理员";
}  // namespace operators

namespace gain_loss_flags {
// `flag` of a gain-and-loss line: any text but "增加库存" lowers the stock.
inline constexpr std::string_view increase = "增加库存";
inline constexpr std::string_view decrease = "减少库存";
}  // namespace gain_loss_flags

namespace columns {
// The goods attributes of a line, in the order the grids show them.
inline constexpr std::string_view spmc = "spmc";  // goods name: the key every look-up finds goods by
inline constexpr std::string_view spbh = "spbh";  // code
inline constexpr std::string_view sptm = "sptm";  // barcode
inline constexpr std::string_view splb = "splb";  // category
inline constexpr std::string_view ggdw = "ggdw";  // unit, in document lines
inline constexpr std::string_view spdw = "spdw";  // unit, in the catalogue
inline constexpr std::string_view ggxh = "ggxh";  // specification
inline constexpr std::string_view spys = "spys";  // colour
inline constexpr std::string_view mdmc = "mdmc";  // warehouse
inline constexpr std::string_view khmc = "khmc";  // partner
inline constexpr std::string_view bh = "bh";      // document number
inline constexpr std::string_view djbh = "djbh";  // document number, where the document calls it so
inline constexpr std::string_view idbh = "idbh";  // line number, 1..n at every save
inline constexpr std::string_view types = "types";
inline constexpr std::string_view rq = "rq";
}  // namespace columns
