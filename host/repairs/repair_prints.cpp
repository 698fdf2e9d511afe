// The two sheets of a repair order: the acceptance sheet that goes with the device into the
// workshop, and the settlement sheet that the customer takes home. Each shows the number, the
// dates, the customer and the device at the top, then the parts and the labour, the total, the
// amount in words for the settlement, and the places to sign.
#include <string>
#include <vector>

#include "host/grids/column_lists.h"
#include "host/repairs/repair_grids.h"
#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/library.h"

namespace host {
namespace {

using rt::dw::Column;
using rt::dw::ColumnType;

constexpr const char* money_format = "0.00##";

// One row per line, parts first; an order without lines still prints its header.
constexpr const char* sheet_query =
    "select x.kind, x.item, x.sl, x.je, h.djbh, h.rq_in, h.rq_out, coalesce(h.khmc, '') as khmc, coalesce(h.linkman, "
    "'') as linkman, "
    "coalesce(h.tel, '') as tel, coalesce(h.spmc, '') as device, coalesce(h.ggxh, '') as ggxh, "
    "coalesce(h.demo, '') as demo, coalesce(h.emp2, '') as emp2, h.je_dep, h.je_sum, "
    "coalesce(h.money_char, '') as money_char "
    "from repair_head h left join ("
    "select djbh, 1 as part, idbh, '材料' as kind, spmc as item, sl, je from repair_parts "
    "union all select djbh, 2, idbh, '工时', spmc, null, je from repair_labour) x on x.djbh = h.djbh "
    "where h.djbh = :djbh order by x.part, x.idbh";

rt::dw::Object text_line(std::string name, std::string band, int y, std::string expression, bool bold = false) {
    rt::dw::Object o{.name = std::move(name), .type = rt::dw::ObjectType::compute, .band = std::move(band)};
    o.set("x", "1");
    o.set("y", std::to_string(y));
    o.set("width", "700");
    o.set("height", "20");
    o.set("alignment", "0");
    o.set("font.face", "宋体");
    o.set("font.height", "-10");
    if (bold) o.set("font.weight", "700");
    o.set("expression", std::move(expression));
    return o;
}

rt::dw::Object summary_line(std::string name, int line, std::string expression) {
    return text_line(std::move(name), "summary", 1 + 22 * line, std::move(expression));
}

// The order's number, dates, customer and device, under the title and above the lines' headings,
// as a document's heading stands; they are the same on every line, so the first line's are read.
void lay_order_heading(rt::dw::Definition& sheet) {
    const rt::dw::Object* title = sheet.object("report_title");
    const int below_title = title ? title->number("y") + title->number("height") : 0;
    const std::vector<std::string> lines{
        "'单据编号：' + djbh + '    收机时间：' + string(rq_in, 'yyyy-mm-dd hh:mm') + if(isnull(rq_out), '', "
        "'    取机时间：' + string(rq_out, 'yyyy-mm-dd hh:mm'))",
        "'客户：' + khmc + '    联系人：' + linkman + '    电话：' + tel",
        "'机器：' + device + '  ' + ggxh + '    故障及备注：' + demo"};
    const int room = 22 * static_cast<int>(lines.size()) + 6;
    for (rt::dw::Object& o : sheet.objects)
        if (o.band == "header" && o.name != "report_title" && o.number("y") >= below_title)
            o.set("y", std::to_string(o.number("y") + room));
    for (std::size_t i = 0; i < lines.size(); ++i)
        sheet.objects.push_back(text_line("order_" + std::to_string(i + 1), "header",
                                          below_title + 4 + 22 * static_cast<int>(i), lines[i], true));
    sheet.band("header")->height += room;
}

void add_sheet(std::string name, std::string title, bool settlement) {
    rt::dw::GridSpec spec{
        .name = std::move(name),
        .query = sheet_query,
        .arguments = {{"djbh", ColumnType::text}},
        // The lines' columns first: what the sheet's lines below them reach across is theirs.
        .columns = {text_column("kind", "类别", 60), text_column("item", "项目", 300), number_column("sl", "数量", 80),
                    number_column("je", "单价", 90), kept_column("djbh"), kept_column("rq_in", ColumnType::datetime),
                    kept_column("rq_out", ColumnType::datetime), kept_column("khmc"), kept_column("linkman"),
                    kept_column("tel"), kept_column("device"), kept_column("ggxh"), kept_column("demo"),
                    kept_column("emp2"), kept_column("je_dep", ColumnType::decimal),
                    kept_column("je_sum", ColumnType::decimal), kept_column("money_char")},
        .computes = {{.name = "amount",
                      .expression = "if(isnull(je), 0, if(isnull(sl), je, sl * je))",
                      .heading = "金额",
                      .width = 100,
                      .format = money_format}},
        .totals = {{.under = "amount"}},
        .title = std::move(title),
        .print = {.number_column = "djbh"},
    };
    if (settlement) {
        // An order whose total is empty still shows the amount in words that its collection booked.
        spec.objects = {summary_line("words", 1,
                                     "'合计金额：' + if(isnull(je_sum), '', string(je_sum, '0.00')) + '    大写：' + "
                                     "money_char"),
                        summary_line("signature", 2, "'经手人：' + emp2 + '              客户签字：'")};
    } else {
        spec.objects = {summary_line("deposit", 1, "'押金：' + string(je_dep, '0.00') + '    凭此单取机'"),
                        summary_line("signature", 2, "'经手人：' + emp2 + '              客户签字：'")};
    }
    rt::dw::Definition sheet = rt::dw::build(spec);
    lay_order_heading(sheet);
    sheet.band("summary")->height = 1 + 22 * 3;
    rt::dw::library::add(std::move(sheet));
}

}  // namespace

void add_repair_prints() {
    add_sheet("d_repair_acceptance_print", "维修受理单", false);
    add_sheet("d_repair_settlement_print", "维修结算单", true);
}

}  // namespace host
