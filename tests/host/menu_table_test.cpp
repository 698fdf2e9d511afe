// Every window of the program can be reached: from the menu, or from a window that the menu
// reaches. A window that nothing opens is one that no clerk will ever see.
#include "host/menu_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "host/libraries.h"
#include "host/program.h"
#include "runtime/objects/registry.h"
#include "tests/support/books.h"

namespace host {
namespace {

// The window each of these opens from (one of them, where several do).
const std::map<std::string, std::string> opened_from{
    {"w_ware_sales_modify", "w_report_in_out_query"},
    {"w_ware_stock_modify", "w_report_in_out_query"},
    {"w_ware_sales_reback_modify", "w_ware_sales_reback_dj"},
    {"w_ware_stock_reback_modify", "w_ware_stock_reback_dj"},
    {"w_ware_sales_temp_modify", "w_quotation_list"},
    {"w_ware_stock_temp_modify", "w_order_list"},
    {"w_printchoose", "w_ware_sales"},
    {"w_client_query", "w_ware_sales"},
    {"w_spmc_query", "w_ware_sales"},
    {"w_gysml_query", "w_ware_sales"},
    {"w_sptm_query", "w_ware_sales_temp"},
    {"w_spsj_query", "w_ware_sales_temp"},
    {"w_spjj_query", "w_ware_stock_remove"},
    {"w_query_struct", "w_ware_stock_strcuct_ck"},
    {"w_repair_temp", "w_repair_find"},
    {"w_repair_title_h", "w_repair_find"},
    {"w_commod_edit", "w_commod"},
    {"w_sptm_temp", "w_commod_edit"},
    {"w_list_tool", "w_commod"},
    {"w_gysml_edit", "w_gysml_modify"},
    {"w_stock_sales_detail", "w_stock_sales_query_splb"},
};

// Not the clerk's: the wait windows come and go with the work.
const std::set<std::string> aside{"w_wait", "w_tipsabc"};

TEST(MenuTable, EveryWindowOpensFromTheMenuOrFromAWindowTheMenuReaches) {
    testing_support::Folder folder;
    auto program = Program::start(Options{.books = folder / "books.db", .libraries = program_folder()});
    std::set<std::string> in_menu;
    for (const rt::MenuEntry& entry : menu_table()) in_menu.insert(entry.class_name);
    const std::vector<std::string> classes = rt::Registry::instance().window_classes();
    EXPECT_GT(classes.size(), 70u);
    for (const std::string& name : classes) {
        if (aside.contains(name)) continue;
        std::string at = name;
        for (int hops = 0; !in_menu.contains(at) && hops < 4; ++hops) {
            auto opener = opened_from.find(at);
            if (opener == opened_from.end()) break;
            at = opener->second;
        }
        EXPECT_TRUE(in_menu.contains(at)) << name << " opens from no menu entry and from no window the menu reaches";
    }
    for (const auto& [window, opener] : opened_from)
        EXPECT_TRUE(rt::Registry::instance().has_window(opener)) << opener << ", which opens " << window;
    program->stop();
}

}  // namespace
}  // namespace host
