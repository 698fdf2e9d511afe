#include "system/catalogue/tidy_up.h"

#include <algorithm>
#include <array>
#include <set>

#include "common/books/tables.h"
#include "common/globals.h"
#include "common/vocabulary.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/sql/transaction.h"
#include "runtime/windows/application.h"
#include "runtime/windows/message_box.h"
#include "system/catalogue/goods_catalogue.h"
#include "system/list_editing/list_editing.h"

namespace catalogue::tidy {
namespace {

constexpr std::array<std::string_view, 8> amounts{"spsj1",  "spsj2", "spsj3", "je_sl",
                                                  "je_cha", "je_je", "spjj",  "kcslmin"};
// "/" was the placeholder of old; the category never used it.
constexpr std::array<std::string_view, 4> slashed{"spbh", "spys", "ggxh", "spdw"};
constexpr std::string_view old_placeholder = "/";

void zero_if_null(rt::dw::DataStore& grid, long row, std::string_view column) {
    if (grid.get_item_decimal(row, column).is_null()) grid.set_item(row, column, rt::Value(rt::Decimal(0)));
}

// What a doubled name's rows hold that its remaining row gathers: every attribute but the number and
// the costing method, which every row is given anew.
constexpr std::array<std::string_view, 16> gathered{"spbh", "sptm",  "splb",   "spdw",  "ggxh",  "spys",
                                                    "spjj", "hsjj",  "spsj1",  "spsj2", "spsj3", "kcslmin",
                                                    "demo", "je_sl", "je_cha", "je_je"};

// Whether a stored value is one the clerk gave, not what an empty entry is stored as: no text, a
// placeholder, or the figure that an empty box becomes, 0, and 1 for the minimum stock, whose 0 is
// stored as 1.
bool real(std::string_view column, const rt::Value& value) {
    const auto text = value.as_text();
    if (!text || text->empty() || *text == defaults::none || *text == old_placeholder) return false;
    const bool figure = column == "hsjj" || std::ranges::find(amounts, column) != amounts.end();
    if (!figure) return true;
    const rt::Num number = rt::Num::parse(*text);
    return number.is_null() ||
           (!number.value().is_zero() && !(column == "kcslmin" && number.value() == rt::Decimal(1)));
}

// The remaining row of a doubled name takes, for each attribute, the value of the newest row that
// holds one: the row added last, by its id, so that what the clerk typed last wins. The grid is
// stored before the catalogue is tidied, and a row stored then takes an id after every other.
void gather(rt::sql::Transaction& books, const std::string& name, long long kept) {
    std::string columns;
    for (auto column : gathered) columns += (columns.empty() ? "" : ", ") + std::string(column);
    const auto rows =
        books.query("select " + columns + " from commod where spmc = ?1 order by id desc", {rt::Value(name)});
    std::string sets;
    std::vector<rt::Value> args{rt::Value(kept)};
    for (std::size_t c = 0; c < gathered.size(); ++c) {
        const auto newest = std::find_if(rows.rows.begin(), rows.rows.end(),
                                         [&](const auto& row) { return real(gathered[c], row[c]); });
        if (newest == rows.rows.end()) continue;
        args.push_back((*newest)[c]);
        sets += (sets.empty() ? "" : ", ") + std::string(gathered[c]) + " = ?" + std::to_string(args.size());
    }
    if (!sets.empty()) books.execute("update commod set " + sets + " where id = ?1", args);
}

}  // namespace

long collapse_stored(rt::sql::Transaction& books, const rt::dw::DataStore& grid) {
    std::set<std::string> doubled;
    for (const auto& row :
         books.query("select spmc from commod where spmc is not null group by spmc having count(*) > 1").rows)
        if (auto name = row.front().as_text()) doubled.insert(*name);
    long deleted = 0;
    for (long row = 1; row <= grid.row_count() && !doubled.empty(); ++row) {
        const auto name = grid.get_item_string(row, "spmc");
        const auto id = grid.row_id(row);
        if (!name || !id || !doubled.contains(*name)) continue;
        // The name keeps the grid's first row of it that the catalogue still holds under it: a row
        // that another copy deleted or renamed meanwhile is passed over for the next one.
        if (!books.select_one("select 1 from commod where id = ?1 and spmc = ?2", {rt::Value(*id), rt::Value(*name)}))
            continue;
        gather(books, *name, *id);
        deleted += books.execute("delete from commod where spmc = ?1 and id <> ?2", {rt::Value(*name), rt::Value(*id)});
        doubled.erase(*name);
    }
    return deleted;
}

void fill_defaults(rt::dw::DataStore& grid) {
    const rt::Value none{defaults::none};
    for (long row = 1; row <= grid.row_count(); ++row) {
        grid.set_item(row, "idbh", rt::Value(row));
        for (auto column : amounts) zero_if_null(grid, row, column);
        if (!grid.get_item_string(row, "splb")) grid.set_item(row, "splb", none);
        for (auto column : slashed) {
            const auto text = grid.get_item_string(row, column);
            if (!text || *text == old_placeholder) grid.set_item(row, column, none);
        }
        const auto minimum = grid.get_item_decimal(row, "kcslmin");
        if (!minimum.is_null() && minimum.value().is_zero()) grid.set_item(row, "kcslmin", rt::Value(rt::Decimal(1)));
        grid.set_item(row, "cbjflag", rt::Value(costing_method));
        zero_if_null(grid, row, "hsjj");
    }
}

std::vector<std::string> placeholder_statements() {
    std::vector<std::string> statements;
    for (const auto& table : books::tables()) {
        if (table.data != books::Data::documents && table.data != books::Data::postings) continue;
        for (const auto& column : table.columns) {
            const std::string name(column.name);
            const std::string update = "update " + std::string(table.name) + " set " + name + " = '--' where " + name;
            if (name == "splb")
                statements.push_back(update + " is null");
            else if (name == "spbh" || name == "spys" || name == "ggxh" || name == "ggdw" || name == "spdw")
                statements.push_back(update + " is null or " + name + " = '/'");
        }
    }
    return statements;
}

}  // namespace catalogue::tidy

namespace catalogue {

void w_commod::tidy_up() {
    rt::WaitWindow wait("正在清理重复商品名称,请稍候.....");
    if (dw_1.accept_text() != 1) return;
    // The grid goes to the books as the operator left it; only then is it known what the catalogue
    // itself holds twice, another copy's changes since the grid was read among it.
    const bool stored = list_editing::store(
        dw_1, "错误信息",
        [this] {
            tidy::collapse_stored(SQLCA, dw_1);
            // The defaults and the numbers reach every row the catalogue now holds, rows that
            // another copy added meanwhile too.
            list_editing::tidy_stored(dw_1, tidy::fill_defaults);
            for (const auto& statement : tidy::placeholder_statements()) SQLCA.execute(statement);
        },
        [&] { wait.close(); });
    if (!stored) return;
    dw_1.retrieve();
    // A name still doubled is told over the wait window, which closes once the grid shows its row.
    if (const long row = list_editing::first_doubled(SQLCA, dw_1, "commod", "spmc")) {
        rt::message_box("提示",
                        "商品目录中  " + dw_1.get_item_string(row, "spmc").value_or("") +
                            "  存在同名的重复信息，请手工删除重复信息。",
                        rt::Icon::information);
        dw_1.scroll_to_row(row);
        wait.close();
    }
}

}  // namespace catalogue
