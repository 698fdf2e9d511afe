/*
 * Builds a small shop in new books and gives tests the means to open it, add operators to it,
 * search its windows for a cost and walk through its windows. open_shop sets the clock, starts the
 * program and runs one SQL script. in_every_window builds on that: it installs a headless backend,
 * opens the shop, logs in and hands windows to a callback. The numbers in saved_documents are
 * those the script inserts, so the two change together. The clock and the backend are shared by
 * the whole process, which is why their order against the program's start and stop matters.
 */
#include "tests/host/monkey/shop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/libraries.h"
#include "runtime/objects/registry.h"
#include "runtime/values/clock.h"
#include "runtime/windows/application.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/headless.h"
#include "tests/support/books.h"

namespace monkey {

// Takes the fallback when the variable is unset or empty; without the test for empty, std::stol
// would throw on it. Text that does not begin with a number still throws, so a mistyped setting
// stops the run instead of quietly using the fallback.
long setting(const char* name, long fallback) {
    const char* given = std::getenv(name);
    return given && *given ? std::stol(given) : fallback;
}

namespace {

// The view points at a string literal, which lives as long as the process, so returning it without
// a copy is sound.
std::string_view shop_statements() {
    // The figures agree across tables, and a changed one must be followed through. The sale is 4
    // at 12.5, so 50; 20 was paid, and receivables holds the other 30. The purchase is 10 at
    // 7.3131, so 73.131, kept as 73.13 in its head and in payables. The price adjustment lifts
    // those 10 to 8 each, so 80, and payables takes the difference of 6.869 as 6.87. The second
    // product's name carries a quote, a percent sign, an underscore and angle brackets, to try
    // quoting, LIKE patterns and markup; the quote is doubled only for SQL.
    return R"sql(
INSERT INTO commod (spmc, spbh, sptm, splb, spdw, ggxh, spys, spjj, hsjj, spsj1, spsj2, spsj3, kcslmin, idbh)
    VALUES ('螺丝', 'L01', '6901234567890', '五金', '个', 'M8', '--', '7.3131', '8.5', '12.5', '12', '11', '5', 1),
           ('it''s 100%_<b>', 'X_1', '--', '杂项', '个', '--', '红', '7.3131', '8.5', '20', '19', '18', '0', 2);
INSERT INTO commod_sptm (spmc, sptm, idbh, spbh, spdw, spys, ggxh, splb, spjj)
    VALUES ('螺丝', '6901234567890', 1, 'L01', '个', '--', 'M8', '五金', '7.3131');
INSERT INTO clientml (khmc, flag, address, tel) VALUES ('甲', '客户', '东街1号', '5551234'),
    ('乙', '供货商', '西街2号', '5554321'), ('水电费', '收支科目', '', '');
INSERT INTO splb_ml (splb) VALUES ('五金'), ('杂项');
INSERT INTO colour_list (spys) VALUES ('红');
INSERT INTO mdmc_ml (mdmc) VALUES ('二库');
INSERT INTO bom_lines (spmcfl, idbh, spmc, sl, spdw, spbh, sptm, splb, spys, ggxh, spjj)
    VALUES ('it''s 100%_<b>', 1, '螺丝', '2', '个', 'L01', '6901234567890', '五金', '--', 'M8', '7.3131');

INSERT INTO purchase_head (bh, rq, khmc, account_rec, ready_money, ywy, empname, demo, money_char)
    VALUES ('20140301-0001', '2014-03-01 09:00:00', '乙', '73.13', '0', '系统管理员', '系统管理员', '', '柒拾叁元壹角叁分');
INSERT INTO purchase_lines (bh, idbh, spmc, spbh, sptm, splb, ggdw, ggxh, spys, mdmc, spjj, jhsl, ysje)
    VALUES ('20140301-0001', 1, '螺丝', 'L01', '6901234567890', '五金', '个', 'M8', '--', '仓库', '7.3131', '10', '73.131');
INSERT INTO sales_head (bh, rq, khmc, account_rec, ready_money, ywy, empname, demo, money_char, client_info2)
    VALUES ('20140302-0001', '2014-03-02 10:00:00', '甲', '50', '20', '系统管理员', '系统管理员', '', '伍拾元整', '5551234');
INSERT INTO sales_lines (bh, idbh, spmc, spbh, sptm, splb, ggdw, ggxh, spys, mdmc, spsj, xssl, xsje, xscb)
    VALUES ('20140302-0001', 1, '螺丝', 'L01', '6901234567890', '五金', '个', 'M8', '--', '仓库', '12.5', '4', '50', '7.3131');
INSERT INTO sales_reback_head (bh, rq, khmc, account_rec, ready_money, ywy, empname, demo, money_char, client_info2)
    VALUES ('20140303-0001', '2014-03-03 10:00:00', '甲', '-12.5', '-12.5', '系统管理员', '系统管理员', '', '壹拾贰元伍角', '5551234');
INSERT INTO sales_reback_lines (bh, idbh, spmc, spbh, sptm, splb, ggdw, ggxh, spys, mdmc, spsj, xssl, xsje, xscb)
    VALUES ('20140303-0001', 1, '螺丝', 'L01', '6901234567890', '五金', '个', 'M8', '--', '仓库', '12.5', '-1', '-12.5', '-7.3131');
INSERT INTO stock_reback_head (bh, rq, khmc, account_rec, ready_money, ywy, empname, demo, money_char)
    VALUES ('20140304-0001', '2014-03-04 10:00:00', '乙', '-7.31', '-7.31', '系统管理员', '系统管理员', '', '柒元叁角壹分');
INSERT INTO stock_reback_lines (bh, idbh, spmc, spbh, sptm, splb, ggdw, ggxh, spys, mdmc, spjj, jhsl, ysje)
    VALUES ('20140304-0001', 1, '螺丝', 'L01', '6901234567890', '五金', '个', 'M8', '--', '仓库', '7.3131', '-1', '-7.3131');
INSERT INTO transfer_lines (bh, idbh, spmc, spbh, sptm, splb, ggdw, ggxh, spys, mdmc1, mdmc2, spjj, dbsl, dbje, rq, types, empname)
    VALUES ('20140305-0001', 1, '螺丝', 'L01', '6901234567890', '五金', '个', 'M8', '--', '仓库', '二库', '7.3131', '1', '7.3131',
            '2014-03-05 10:00:00', '库存调拨', '系统管理员');
INSERT INTO opening_stock_lines (bh, idbh, spmc, spbh, sptm, splb, ggdw, ggxh, spys, mdmc, spjj, jhsl, ysje, rq, types, empname)
    VALUES ('20140228-0001', 1, '螺丝', 'L01', '6901234567890', '五金', '个', 'M8', '--', '仓库', '7.3131', '5', '36.5655',
            '2014-02-28 10:00:00', '期初库存', '系统管理员');
INSERT INTO gain_loss_head (djbh, rq, empname, demo) VALUES ('20140306-0001', '2014-03-06 10:00:00', '系统管理员', '');
INSERT INTO gain_loss_lines (djbh, idbh, spmc, spbh, sptm, splb, ggdw, ggxh, spys, mdmc, flag, spjj, tzsl, tzje, rq, types, empname)
    VALUES ('20140306-0001', 1, '螺丝', 'L01', '6901234567890', '五金', '个', 'M8', '--', '仓库', '增加库存', '7.3131', '1',
            '7.3131', '2014-03-06 10:00:00', '库存损益', '系统管理员');
INSERT INTO price_adjust_head (djbh, rq, khmc, je, ywy, empname, demo)
    VALUES ('20140307-0001', '2014-03-07 10:00:00', '乙', '80', '系统管理员', '系统管理员', '');
INSERT INTO price_adjust_lines (bh, idbh, spmc, spbh, sptm, splb, ggdw, ggxh, spys, mdmc, spjj1, spjj2, sl, je1, je2, rq, types, empname)
    VALUES ('20140307-0001', 1, '螺丝', 'L01', '6901234567890', '五金', '个', 'M8', '--', '仓库', '7.3131', '8', '10', '73.131',
            '80', '2014-03-07 10:00:00', '库存调价', '系统管理员');
INSERT INTO ware_stock_struct_head (bh, flag, rq, empname, demo)
    VALUES ('20140308-0001', '领料出库', '2014-03-08 10:00:00', '系统管理员', ''),
           ('20140308-0002', '成品入库', '2014-03-08 11:00:00', '系统管理员', '');
INSERT INTO ware_stock_struct_line (bh, idbh, flag, rq, spmc, spbh, sptm, splb, ggdw, ggxh, spys, mdmc, spjj, jhsl, ysje, empname)
    VALUES ('20140308-0001', 1, '领料出库', '2014-03-08 10:00:00', '螺丝', 'L01', '6901234567890', '五金', '个', 'M8', '--',
            '仓库', '7.3131', '2', '14.6262', '系统管理员'),
           ('20140308-0002', 1, '成品入库', '2014-03-08 11:00:00', 'it''s 100%_<b>', 'X_1', '--', '杂项', '个', '--', '红',
            '仓库', '7.3131', '1', '7.3131', '系统管理员');
INSERT INTO quotation_head (bh, rq, khmc, je, ywy, empname, demo)
    VALUES ('20140309-0001', '2014-03-09 10:00:00', '甲', '25', '系统管理员', '系统管理员', '');
INSERT INTO quotation_lines (bh, idbh, spmc, spbh, sptm, splb, ggdw, ggxh, spys, mdmc, spsj, xssl, xsje)
    VALUES ('20140309-0001', 1, '螺丝', 'L01', '6901234567890', '五金', '个', 'M8', '--', '仓库', '12.5', '2', '25');
INSERT INTO order_head (bh, rq, khmc, je, ywy, empname, demo)
    VALUES ('20140309-0002', '2014-03-09 11:00:00', '乙', '7.3131', '系统管理员', '系统管理员', '');
INSERT INTO order_lines (bh, idbh, spmc, spbh, sptm, splb, ggdw, ggxh, spys, mdmc, spjj, jhsl, ysje)
    VALUES ('20140309-0002', 1, '螺丝', 'L01', '6901234567890', '五金', '个', 'M8', '--', '仓库', '7.3131', '1', '7.3131');
INSERT INTO repair_head (djbh, idbh, rq_in, khmc, linkman, tel, emp2, spmc, splb, spbh, spys, ggxh, spflag, djflag, demo,
                         je_dep, je_stuff, je_man, je_sum, money_char)
    VALUES ('20140309-0003', 1, '2014-03-09 12:00:00', '甲', '张三', '5551234', '系统管理员', '手机', '--', '--', '--', '--',
            '', '在修', '', '0', '12.5', '10', '22.5', '');
INSERT INTO repair_parts (djbh, idbh, spmc, sl, je) VALUES ('20140309-0003', 1, '螺丝', '1', '12.5');
INSERT INTO repair_labour (djbh, idbh, spmc, je) VALUES ('20140309-0003', 1, '换屏', '10');

INSERT INTO doc_ledger (bh, rq, types, khmc, account_rec, ready_money, money_char, ywy, empname, demo, flag) VALUES
    ('20140301-0001', '2014-03-01 09:00:00', '进货', '乙', '73.13', '0', '柒拾叁元壹角叁分', '系统管理员', '系统管理员', '', ''),
    ('20140302-0001', '2014-03-02 10:00:00', '销售', '甲', '50', '20', '伍拾元整', '系统管理员', '系统管理员', '', ''),
    ('20140303-0001', '2014-03-03 10:00:00', '销售退货', '甲', '-12.5', '-12.5', '壹拾贰元伍角', '系统管理员', '系统管理员', '', ''),
    ('20140304-0001', '2014-03-04 10:00:00', '库存退货', '乙', '-7.31', '-7.31', '柒元叁角壹分', '系统管理员', '系统管理员', '', ''),
    ('20140309-0004', '2014-03-09 13:00:00', '营业费用', '水电费', '30', '30', '叁拾元整', '系统管理员', '系统管理员', '', '支出项目');
INSERT INTO cash_journal (bh, rq, types, khmc, account_rec, ready_money, money_char, ywy, empname, demo) VALUES
    ('20140302-0001', '2014-03-02 10:00:00', '销售', '甲', '50', '20', '伍拾元整', '系统管理员', '系统管理员', ''),
    ('20140303-0001', '2014-03-03 10:00:00', '销售退货', '甲', '-12.5', '-12.5', '壹拾贰元伍角', '系统管理员', '系统管理员', ''),
    ('20140304-0001', '2014-03-04 10:00:00', '库存退货', '乙', '-7.31', '-7.31', '柒元叁角壹分', '系统管理员', '系统管理员', ''),
    ('20140309-0004', '2014-03-09 13:00:00', '营业费用', '水电费', '30', '30', '叁拾元整', '系统管理员', '系统管理员', '');
INSERT INTO receivables (bh, rq, types, khmc, ready_money, ywy, empname, demo)
    VALUES ('20140302-0001', '2014-03-02 10:00:00', '销售', '甲', '30', '系统管理员', '系统管理员', '');
INSERT INTO payables (bh, rq, types, khmc, ready_money, ywy, empname, demo) VALUES
    ('20140301-0001', '2014-03-01 09:00:00', '进货', '乙', '73.13', '系统管理员', '系统管理员', ''),
    ('20140307-0001', '2014-03-07 10:00:00', '库存调价', '乙', '6.87', '系统管理员', '系统管理员', '');
INSERT INTO stock_moves (bh, idbh, types, rq, khmc, spmc, spbh, sptm, splb, ggdw, ggxh, spys, mdmc, sl, spjj, empname) VALUES
    ('20140228-0001', 1, '期初库存', '2014-02-28 10:00:00', '', '螺丝', 'L01', '6901234567890', '五金', '个', 'M8', '--', '仓库', '5', '7.3131', '系统管理员'),
    ('20140301-0001', 1, '进货', '2014-03-01 09:00:00', '乙', '螺丝', 'L01', '6901234567890', '五金', '个', 'M8', '--', '仓库', '10', '7.3131', '系统管理员'),
    ('20140302-0001', 1, '销售', '2014-03-02 10:00:00', '甲', '螺丝', 'L01', '6901234567890', '五金', '个', 'M8', '--', '仓库', '-4', '12.5', '系统管理员'),
    ('20140303-0001', 1, '销售退货', '2014-03-03 10:00:00', '甲', '螺丝', 'L01', '6901234567890', '五金', '个', 'M8', '--', '仓库', '1', '7.3131', '系统管理员'),
    ('20140304-0001', 1, '库存退货', '2014-03-04 10:00:00', '乙', '螺丝', 'L01', '6901234567890', '五金', '个', 'M8', '--', '仓库', '-1', '7.3131', '系统管理员'),
    ('20140308-0002', 1, '成品入库', '2014-03-08 11:00:00', '', 'it''s 100%_<b>', 'X_1', '--', '杂项', '个', '--', '红', '仓库', '1', '7.3131', '系统管理员');
)sql";
}

}  // namespace

// Inserts the operator and a bare permission row, then fills that row one column at a time with
// what `flag` answers. The row has to exist first, because an update that matches nothing changes
// nothing and raises no error.
void add_operator(rt::sql::Transaction& books, const std::string& id, const std::string& name,
                  const std::function<std::string(const std::string& member)>& flag) {
    // One unit of work holds both inserts and all the updates, so the commit at the end covers the
    // operator together with the complete set of rights.
    rt::sql::UnitOfWork work{books};
    // The password column gets the empty string, which the password service takes as no password
    // set.
    books.execute("insert into emp (empid, empname, emppass) values (?1, ?2, '')", {rt::Value(id), rt::Value(name)});
    books.execute("insert into emp_right (empid, empname) values (?1, ?2)", {rt::Value(id), rt::Value(name)});
    // The columns are read from the table itself, so a right added to emp_right later is passed to
    // `flag` without a change here.
    for (const auto& column : books.query("select name from pragma_table_info('emp_right')").rows) {
        std::string member = column[0].display();
        // These columns identify the row and are not rights. Overwriting empid would also make
        // each later update miss, since they find the row by it.
        if (member == "id" || member == "empid" || member == "empname") continue;
        // The member's name comes from the schema itself, never from outside.
        books.execute("update emp_right set " + member + " = ?1 where empid = ?2",
                      {rt::Value(flag(member)), rt::Value(id)});
    }
    work.commit();
}

// The folder must not hold a books.db yet, or the script would run over rows already there. The
// clock stays at the shop's day after the return; nothing here puts it back.
std::unique_ptr<host::Program> open_shop(const std::filesystem::path& folder) {
    // Set before the start, so that whatever the program dates while starting already falls on the
    // shop's day. The literal is a full date and time, which the dereference relies on.
    rt::clock::set(*rt::DateTime::parse("2014-03-10 09:00:00"));
    auto program =
        host::Program::start(host::Options{.books = folder / "books.db", .libraries = host::program_folder()});
    // Declared after the program, so if the script throws, the unit of work is destroyed first,
    // while the books it refers to still exist.
    rt::sql::UnitOfWork work{program->books()};
    program->books().execute_script(shop_statements());
    work.commit();
    return program;
}

// Goes through add_operator, so the answer is given by column name: hide_client_print and
// hide_hsjj get N, any other column gets Y. A right added to the table later therefore comes out
// as Y without being named here.
void add_clerk_without_costs(rt::sql::Transaction& books) {
    add_operator(books, "0001", "营业员", [](const std::string& member) {
        return member == "hide_client_print" || member == "hide_hsjj" ? "N" : "Y";
    });
}

// Returns one entry for each hit, and an empty list when the cost is nowhere. A cell's entry names
// the grid and the column but not the row, so a cost shown in three rows of one column gives the
// same text three times.
std::vector<std::string> cost_on_screen(rt::Window& window) {
    std::vector<std::string> found;
    // Searches for a part of the text, so "-7.3131" on a return counts as well. A total such as
    // 73.131 for ten pieces does not contain 7.3131 and is passed over.
    auto look = [&](const std::string& where, const std::string& text) {
        if (text.find(distinctive_cost) != std::string::npos) found.push_back(where);
    };
    for (rt::Control* control : window.all_controls()) {
        if (!control->visible()) continue;
        // Done before the controls are told apart, so grids have their tips searched too. The
        // rounded form is the beginning of the full one, so this single search finds a tip with
        // either.
        if (control->tip().find(distinctive_cost_rounded) != std::string::npos)
            found.push_back(control->path() + " tip");
        // The cast gives null for a control that is not a grid; such a control is judged by its
        // text, a grid by its cells.
        auto* grid = dynamic_cast<rt::DataWindow*>(control);
        if (!grid) {
            look(control->path() + " text", control->text());
            continue;
        }
        // Columns and rows count from 1, but the definition's vector counts from 0, hence the c -
        // 1 when the name is fetched. Column 1 is columns[0].
        for (int c = 1; c <= static_cast<int>(grid->definition().columns.size()); ++c) {
            // A hidden column may hold the cost in its data; only what the operator can see
            // counts.
            if (!grid->column_shown(c)) continue;
            for (long r = 1; r <= grid->row_count(); ++r)
                look(grid->path() + " " + grid->definition().columns[static_cast<size_t>(c - 1)].name,
                     grid->get_item(r, c).display());
        }
    }
    return found;
}

// Each number must exist in the shop's script: 20140302-0001, for example, is its row in
// sales_head. w_repair_temp stands here twice, once on the saved repair and once with no number.
std::vector<Opening> saved_documents() {
    return {
        {"w_ware_stock_modify", "20140301-0001"},
        {"w_ware_sales_modify", "20140302-0001"},
        {"w_ware_sales_reback_modify", "20140303-0001"},
        {"w_ware_stock_reback_modify", "20140304-0001"},
        {"w_ware_stock_remove", "20140305-0001"},
        {"w_ware_stock_income_temp", "20140306-0001"},
        {"w_ware_stock_modifyvalue_temp", "20140307-0001"},
        {"w_ware_stock_strcuct_ck", "20140308-0001"},
        {"w_ware_stock_strcuct_rk", "20140308-0002"},
        {"w_ware_sales_temp_modify", "20140309-0001"},
        {"w_ware_stock_temp_modify", "20140309-0002"},
        {"w_repair_temp", "20140309-0003"},
        {"w_repair_temp", ""},
    };
}

// Sheets reach `look` from the loop, modal windows from the backend's on_modal while rt::open is
// still running. `look` may therefore be called from inside a dispatch, and more than once for one
// opening if a window opens a modal one.
void in_every_window(const std::function<void(rt::Window&)>& look) {
    // Declared first and so destroyed last, after the program that keeps its books in it.
    testing_support::Folder folder;
    auto made = std::make_unique<rt::HeadlessBackend>();
    made->on_box = [](const rt::MessageRequest& request) { return request.default_button; };
    made->on_modal = look;
    // Installed before the program starts, so that a box or modal window raised during the start
    // or the login is already answered.
    rt::set_backend(std::move(made));
    auto program = open_shop(folder.path());
    // An empty answer means the login succeeded. A failed ASSERT leaves only this function, and
    // the caller's test goes on after the call.
    ASSERT_EQ(program->log_in("0000", ""), "");
    std::vector<Opening> windows;
    for (const std::string& name : rt::Registry::instance().window_classes())
        if (name != "w_login") windows.push_back({name, ""});
    // Added to the blank openings, so an amendment window that is registered opens twice: once
    // without a number and once on a real document.
    for (const Opening& saved : saved_documents()) windows.push_back(saved);
    for (const Opening& opening : windows) {
        // Stays null when the opening does not get as far as returning a window, which the test
        // below relies on.
        rt::Window* window = nullptr;
        rt::dispatch([&] { window = rt::open(opening.class_name, opening.parameter); });
        // A modal window has been shown to `look` and closed by the time rt::open returns, so only
        // windows still open are handed over here.
        if (window && window->is_open()) look(*window);
        rt::drop_all();
    }
    // The program stops while the backend is still in place, in case stopping needs it.
    program->stop();
    // The backend holds a copy of `look`, which may refer to the caller's local variables; taking
    // it out keeps it from being called after they are gone.
    rt::set_backend(nullptr);
}

}  // namespace monkey
