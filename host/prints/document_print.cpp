#include "host/prints/document_print.h"

#include <algorithm>

#include "host/grids/columns.h"
#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/library.h"

namespace host {
namespace {

using rt::dw::Column;
using rt::dw::ColumnType;
using rt::dw::Definition;
using rt::dw::Object;

constexpr int line_height = 22;

Column text(std::string name, std::string heading, int width) {
    return text_column(std::move(name), std::move(heading), width);
}

// Prices and line amounts print as exactly as they are kept; the totals are the rounded ones.
Column money(std::string name, std::string heading, std::string format = "0.00##") {
    return number_column(std::move(name), std::move(heading), figure_width, std::move(format));
}

Object& place(Object& object, std::string band, int x, int y, int width, int height = line_height - 4) {
    object.band = std::move(band);
    object.set("x", std::to_string(x));
    object.set("y", std::to_string(y));
    object.set("width", std::to_string(width));
    object.set("height", std::to_string(height));
    return object;
}

void add_text(Definition& d, std::string name, std::string text, std::string band, int x, int y, int width,
              int alignment = 0) {
    Object label{.name = std::move(name), .type = rt::dw::ObjectType::text};
    label.set("text", std::move(text));
    label.set("alignment", std::to_string(alignment));
    place(label, std::move(band), x, y, width);
    d.objects.push_back(std::move(label));
}

// The lines' columns from the left, by position: the header's and summary's fields stand on them,
// each over whole columns and one unit short of the next, so that a workbook gives every caption
// and every value a cell of its own.
class Columns {
  public:
    explicit Columns(const Definition& d) {
        for (const Object& o : d.objects)
            if (o.band == "detail" && o.number("width") > 0) spans_.emplace_back(o.number("x"), o.number("width"));
        std::sort(spans_.begin(), spans_.end());
    }
    int x(std::size_t column) const { return spans_.at(column).first; }
    // From the left of `first` to the right of `last`.
    int width(std::size_t first, std::size_t last) const {
        return spans_.at(last).first + spans_.at(last).second - spans_.at(first).first;
    }

  private:
    std::vector<std::pair<int, int>> spans_;
};

// A column of the document's header, shown once with its caption instead of on every line: the
// caption right-aligned in column `at`, the value over the `span` columns after it.
void field(Definition& d, const Columns& columns, std::string_view column, std::string caption, std::string band,
           std::size_t at, int y, std::size_t span) {
    std::erase_if(d.objects, [&](const Object& o) { return o.name == std::string(column) + "_t"; });
    add_text(d, std::string(column) + "_l", std::move(caption), band, columns.x(at), y, columns.width(at, at), 1);
    if (Object* value = d.object(column)) {
        place(*value, std::move(band), columns.x(at + 1), y, columns.width(at + 1, at + span));
        value->set("alignment", "0");
    }
}

// A header column that this document does not have: neither its heading nor its value prints.
void drop(Definition& d, std::string_view column) {
    std::erase_if(d.objects, [&](const Object& o) { return o.name == std::string(column) + "_t"; });
    if (Object* value = d.object(column)) value->set("visible", "0");
}

// The right edge of what the band prints: a column dropped from the print stays in its band, unseen.
int right_of(const Definition& d, std::string_view band) {
    int right = 0;
    for (const Object& o : d.objects)
        if (o.band == band && o.get("visible", "1") != "0") right = std::max(right, o.number("x") + o.number("width"));
    return right;
}

int bottom_of(const Definition& d, std::string_view band) {
    int bottom = 0;
    for (const Object& o : d.objects)
        if (o.band == band) bottom = std::max(bottom, o.number("y") + o.number("height"));
    return bottom;
}

// The lines are the goods' five columns and then price, quantity and amount.
constexpr std::size_t last_column = 7;

// Below the title: the number, the date, the partner, and the customer's line where there is one.
void lay_heading(Definition& d, const Columns& columns, const DocumentPrint& p) {
    const Object* title = d.object("report_title");
    const int below_title = title ? title->number("y") + title->number("height") : 0;
    const int top = below_title + 6;
    const int room = line_height * (p.customer_line ? 3 : 2) + 10;
    for (Object& o : d.objects)
        if (o.band == "header" && o.name != "report_title" && o.number("y") >= below_title)
            o.set("y", std::to_string(o.number("y") + room));
    field(d, columns, "bh", "单据编号：", "header", 0, top, 3);
    field(d, columns, "rq", "日期：", "header", 4, top, 2);
    if (p.partner_caption.empty())
        drop(d, "khmc");
    else
        field(d, columns, "khmc", p.partner_caption + "：", "header", 0, top + line_height, last_column);
    if (p.customer_line)
        add_text(d, "t_15", "", "header", columns.x(1), top + 2 * line_height, columns.width(1, last_column));
    if (auto* band = d.band("header")) band->height += room;
}

// After the last line: the total in figures and in words, what was paid, the remark across the
// lines' width, and where to sign.
void lay_summary(Definition& d, const Columns& columns, const DocumentPrint& p) {
    const int top = bottom_of(d, "summary") + 8;
    int row = p.offer ? 1 : 2;
    field(d, columns, "account_rec", "合计金额：", "summary", 0, top, 3);
    if (p.offer) {
        // Their total is only the sum of the lines' amounts: it goes where that column goes, and
        // an operator from whom the amounts are hidden does not read them off the total.
        for (const char* name : {"account_rec", "account_rec_l"})
            if (Object* total = d.object(name)) total->set("sys.under", p.money[2].name);
        // Nothing to show for them, not even room on the line.
        std::erase_if(d.objects, [](const Object& o) {
            return o.name == "money_char" || o.name == "ready_money" || o.name == "money_char_t" ||
                   o.name == "ready_money_t";
        });
    } else {
        field(d, columns, "money_char", "大写：", "summary", 4, top, 3);
        field(d, columns, "ready_money", p.paid_caption + "：", "summary", 0, top + line_height, 3);
    }
    if (p.remark) field(d, columns, "demo", "备注：", "summary", 0, top + row++ * line_height, last_column);
    field(d, columns, "ywy", "经办人：", "summary", 0, top + row * line_height, 3);
    field(d, columns, "empname", "制单：", "summary", 4, top + row * line_height, 2);
    add_text(d, "t_sign", "签字：____________________", "summary", columns.x(0), top + (row + 1) * line_height + 8,
             columns.width(0, 2));
    if (auto* band = d.band("summary")) band->height = std::max(band->height, top + (row + 2) * line_height + 12);
}

}  // namespace

Definition document_print(const DocumentPrint& p) {
    std::vector<Column> columns{text("spmc", "商品名称", 180), text("ggxh", "规格", 80), text("spys", "颜色", 60),
                                text("ggdw", "单位", 50), text("mdmc", "仓库", 80)};
    columns.insert(columns.end(), p.money.begin(), p.money.end());
    // The quantity and the amount of a returned line, as the slip shows them.
    auto refunded = [&p](const std::string& column) {
        return p.refund && (column == p.money[0].name || column == p.money[2].name);
    };
    const std::string line_columns = [&] {
        std::string s;
        for (const auto& c : columns)
            s += (s.empty() ? "" : ", ") +
                 (refunded(c.name) ? "decimal_mul(l." + c.name + ", '-1') " + c.name : "l." + c.name);
        return s;
    }();
    for (auto c : {text("bh", "", 150), text("rq", "", 110), text("khmc", "", 260), money("account_rec", "", "0.00"),
                   text("money_char", "", 300), money("ready_money", "", "0.00"), text("ywy", "", 100),
                   text("empname", "", 100)})
        columns.push_back(std::move(c));
    if (p.remark) columns.push_back(text("demo", "", 570));
    const std::string head_money = p.offer ? "(select decimal_sum(t." + p.money[2].name + ") from " + p.line_table +
                                                 " t where t.bh = h.bh) account_rec, '' money_char, null ready_money"
                                   : p.refund ? std::string(
                                                    "decimal_mul(h.account_rec, '-1') account_rec, "
                                                    "ltrim(h.money_char, '负') money_char, "
                                                    "decimal_mul(h.ready_money, '-1') ready_money")
                                              : std::string("h.account_rec, h.money_char, h.ready_money");
    rt::dw::GridSpec spec{
        .name = p.name,
        .query = "select " + line_columns + ", h.bh, substr(h.rq, 1, 10) rq, h.khmc, " + head_money +
                 ", h.ywy, h.empname" + (p.remark ? ", h.demo" : "") + " from " + p.line_table + " l join " +
                 p.head_table + " h on h.bh = l.bh where l.bh = :bh order by l.idbh",
        .arguments = {{"bh", ColumnType::text}},
        .columns = std::move(columns),
        .title = p.title,
    };
    spec.totals.push_back({.under = p.money[2].name, .format = "0.00"});
    // A line is wider than a portrait page: the slip prints across.
    spec.print.orientation = 1;
    spec.print.number_column = "bh";
    Definition d = rt::dw::build(spec);
    const Columns lines(d);
    lay_heading(d, lines, p);
    lay_summary(d, lines, p);
    // The title stands centred over the lines, now that the header's own fields have left them.
    if (Object* title = d.object("report_title")) title->set("width", std::to_string(right_of(d, "detail")));
    return d;
}

void add_trade_prints() {
    const std::vector<Column> sales{money("xssl", "数量"), money("spsj", "单价"), money("xsje", "金额")};
    const std::vector<Column> purchase{money("jhsl", "数量"), money("spjj", "进价"), money("ysje", "金额")};
    for (const DocumentPrint& p : {
             DocumentPrint{"dw_print_sales", "销 售 单", "sales_head", "sales_lines", "客户", "实收金额", sales, true},
             DocumentPrint{"dw_print_sales_reback", "顾 客 退 货 单", "sales_reback_head", "sales_reback_lines", "客户",
                           "实退金额", sales, true, false, true},
             DocumentPrint{"dw_print_stock", "采 购 进 货 单", "purchase_head", "purchase_lines", "供货商", "实付金额",
                           purchase, false},
             DocumentPrint{"dw_print_stock_reback", "进 货 退 货 单", "stock_reback_head", "stock_reback_lines",
                           "供货商", "实收退款", purchase, false, false, true},
         })
        rt::dw::library::add(document_print(p));
}

}  // namespace host
