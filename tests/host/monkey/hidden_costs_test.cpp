// With `hide_cost` the operator sees no cost: every window the menu opens and every saved document's
// window, its shown texts and cells, its prints and the export of each of its grids, are searched
// for the shop's distinctive cost. Every goods line of the shop carries it as its purchase price
// and as its cost; no sale price or sales amount contains it, and only the one order's total,
// which is the sum of its hidden amounts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "host/libraries.h"
#include "host/program.h"
#include "runtime/sql/transaction.h"
#include "runtime/values/clock.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/headless.h"
#include "tests/host/monkey/random_operator.h"
#include "tests/host/monkey/shop.h"
#include "tests/support/books.h"

namespace monkey {
namespace {

// The bytes of the cost as a workbook may hold it: a number cell, plain text, or UTF-16 text.
std::vector<std::string> cost_in_bytes() {
    double number = 7.3131;
    std::string as_double(reinterpret_cast<const char*>(&number), sizeof number);
    std::string utf16;
    for (char c : distinctive_cost) utf16 += std::string{c, '\0'};
    return {std::string(distinctive_cost), as_double, utf16};
}

class Costs {
  public:
    explicit Costs(const std::filesystem::path& folder) : folder_(folder) {
        auto made = std::make_unique<rt::HeadlessBackend>();
        made->on_box = [](const rt::MessageRequest& request) { return request.default_button; };
        made->on_file = [this](const rt::FileRequest&) { return export_to_; };
        backend_ = made.get();
        rt::set_backend(std::move(made));
    }
    ~Costs() { rt::set_backend(nullptr); }

    // Where the window shows the cost: control texts and tips, shown cells, prints, exports.
    std::vector<std::string> shown_in(rt::Window& window) {
        std::vector<std::string> found = cost_on_screen(window);
        for (rt::Control* control : window.all_controls())
            if (auto* grid = dynamic_cast<rt::DataWindow*>(control); grid && grid->visible())
                look_at_print_and_export(window, *grid, found);
        look_at_prints(window, found);
        look_at_document_print(window, found);
        return found;
    }

    // The document's own print, as the print choice asks for it.
    void look_at_document_print(rt::Window& window, std::vector<std::string>& found) {
        if (!window.is_open() || !window.has_handler("printa4")) return;
        size_t printed = backend_->printed.size();
        window.trigger("printa4");
        if (backend_->printed.size() <= printed) return;
        const std::string text = backend_->printed.back().text();
        if (text.find(distinctive_cost) != std::string::npos)
            found.push_back("printa4");
        else if (text.find(distinctive_cost_rounded) != std::string::npos)
            found.push_back("printa4 total");  // one line at the cost, as the total rounds it
    }

    // The window's own print buttons: what they print.
    void look_at_prints(rt::Window& window, std::vector<std::string>& found) {
        for (rt::Control* control : window.all_controls()) {
            if (control->kind() != rt::ControlKind::button || !control->reachable() ||
                control->text().find("打印") == std::string::npos)
                continue;
            size_t printed = backend_->printed.size();
            control->user_click();
            if (backend_->printed.size() > printed &&
                backend_->printed.back().text().find(distinctive_cost) != std::string::npos)
                found.push_back(control->path() + " " + control->text());
            if (!window.is_open()) return;
        }
    }

  private:
    void look_at_print_and_export(rt::Window& window, rt::DataWindow& grid, std::vector<std::string>& found) {
        if (window.type() != rt::WindowType::sheet) return;
        size_t printed = backend_->printed.size();
        rt::dispatch([&] { rt::frame().run_command("print", grid); });
        if (backend_->printed.size() > printed &&
            backend_->printed.back().text().find(distinctive_cost) != std::string::npos)
            found.push_back(grid.path() + " print");
        export_to_ = folder_ / (window.class_name() + "-" + grid.name() + ".xls");
        rt::dispatch([&] { rt::frame().run_command("export", grid); });
        std::string bytes = testing_support::bytes_of(*export_to_);
        for (const std::string& cost : cost_in_bytes())
            if (bytes.find(cost) != std::string::npos) found.push_back(grid.path() + " export");
        export_to_.reset();
    }

    std::filesystem::path folder_;
    rt::HeadlessBackend* backend_ = nullptr;
    std::optional<std::filesystem::path> export_to_;
};

// Registers and queries list on demand, from the start of the shop's books, and show the lines of
// the document clicked: let them.
void list_everything(rt::Window& window) {
    for (rt::Control* control : window.all_controls())
        if (control->kind() == rt::ControlKind::date && control->name() == "uo_1" && control->reachable())
            control->user_type("2014-01-01");
    for (rt::Control* control : window.all_controls())
        if (control->kind() == rt::ControlKind::button && control->reachable() &&
            (control->text().find("查询") != std::string::npos || control->text().find("检索") != std::string::npos ||
             control->text() == "统计"))
            control->user_click();
    if (!window.is_open()) return;
    auto* heads = dynamic_cast<rt::DataWindow*>(window.find("dw_1"));
    if (heads && heads->row_count() > 0 && heads->reachable() && window.find("dw_2"))
        heads->user_click(1, heads->definition().columns.front().name);
}

// Windows whose costs stay shown, as the books' owner wants them: the customer-return line history
// hides none of its columns. (The stock statistics hide the stock value, its total with it.)
const std::set<std::string> costs_shown = {"w_ware_sales_reback_h"};
// Documents whose total is money owed between the shop and the partner, which their window shows
// to everyone: the print shows it too, though one line's amount at the cost is all it holds.
const std::set<std::string> totals_owed = {"w_ware_stock_reback_modify"};

// Opens every window as the operator and answers where each shows the cost.
std::map<std::string, std::vector<std::string>> walk(const std::string& operator_name) {
    testing_support::Folder folder;
    Costs costs(folder.path());
    auto program = open_shop(folder.path());
    add_clerk_without_costs(program->books());
    EXPECT_EQ(program->log_in(operator_name, ""), "");

    std::vector<Opening> windows;
    for (const rt::MenuEntry& entry : rt::frame().menu())
        if (entry.class_name != "w_login") windows.push_back({entry.class_name, entry.parameter});
    for (const Opening& saved : saved_documents()) windows.push_back(saved);
    std::map<std::string, std::vector<std::string>> shown;
    int looked = 0;
    for (const Opening& opening : windows) {
        rt::Window* window = nullptr;
        rt::dispatch([&] { window = rt::open(opening.class_name, opening.parameter); });
        if (!window) continue;
        ++looked;
        list_everything(*window);
        if (!rt::find_window(opening.class_name)) continue;
        auto found = costs.shown_in(*window);
        if (!found.empty()) shown[opening.class_name + " " + opening.parameter] = found;
        rt::drop_all();
    }
    EXPECT_GT(looked, 40);
    rt::drop_all();
    program->stop();
    rt::clock::set(std::nullopt);
    return shown;
}

TEST(HiddenCosts, NoWindowPrintOrExportShowsACostToAClerkWhoseCostsAreHidden) {
    for (const auto& [window, found] : walk("营业员")) {
        if (costs_shown.contains(window.substr(0, window.find(' ')))) continue;
        for (const std::string& where : found)
            if (where != "printa4 total" || !totals_owed.contains(window.substr(0, window.find(' '))))
                ADD_FAILURE() << window << ": " << where << " shows the cost";
    }
    // The search is not blind: the administrator sees the cost in the documents, the registers,
    // the catalogue and the lists, on the screen, in the print and in the export.
    auto seen = walk("0000");
    EXPECT_GE(seen.size(), 20u);
    for (const char* window : {"w_ware_sales_modify 20140302-0001", "w_ware_stock_reback_dj ", "w_commod ",
                               "w_order_list ", "w_stock_sales_query_splb "}) {
        ASSERT_TRUE(seen.contains(window)) << window;
    }
    for (const char* document : {"w_ware_stock_remove 20140305-0001", "w_ware_stock_modify 20140301-0001",
                                 "w_ware_stock_temp_modify 20140309-0002", "w_ware_stock_strcuct_ck 20140308-0001"}) {
        const auto& found = seen[document];
        EXPECT_NE(std::find(found.begin(), found.end(), "printa4"), found.end()) << document;
    }
    const auto& orders = seen["w_order_list "];
    EXPECT_NE(std::find(orders.begin(), orders.end(), "dw_1 je"), orders.end());
    const auto& sale = seen["w_ware_sales_modify 20140302-0001"];
    for (const char* where : {"dw_1 xscb", "dw_1 print", "dw_1 export"})
        EXPECT_NE(std::find(sale.begin(), sale.end(), where), sale.end()) << where;
}

// The random operator as that clerk, watched after every action: the window in front, what it
// printed and what it exported. This reaches the look-ups, edit forms and detail windows too.
TEST(HiddenCosts, AClerkDoingAnythingNeverSeesACost) {
    const long steps = setting("STOCKBOOK_MONKEY_STEPS", 3000);
    const auto seed = static_cast<unsigned>(setting("STOCKBOOK_MONKEY_SEED", std::random_device{}()));
    std::cout << "hidden costs: seed " << seed << ", " << steps << " steps (STOCKBOOK_MONKEY_SEED repeats it)"
              << std::endl;
    testing_support::Folder folder;
    RandomOperator clerk(seed, folder.path());
    clerk.openings = saved_documents();
    clerk.never_type = std::string(distinctive_cost);
    clerk.never_open = {"w_login"};
    auto program = open_shop(folder.path());
    add_clerk_without_costs(program->books());
    ASSERT_EQ(program->log_in("营业员", ""), "");

    std::set<std::string> faults;
    size_t printed = 0;
    // What an action shows, prints or exports belongs to the window acted on; some windows show costs.
    auto found = [&](const std::string& window, const std::string& where) {
        if (!costs_shown.contains(window)) faults.insert(window + " " + where);
    };
    clerk.after_action = [&](rt::Window& window) {
        for (const std::string& where : cost_on_screen(window)) found(window.class_name(), where);
    };
    clerk.after_step = [&](const std::string& window) {
        for (; printed < clerk.printed().size(); ++printed)
            if (clerk.printed()[printed].text().find(distinctive_cost) != std::string::npos) {
                found(window, "print");
                if (std::getenv("SHOW_PRINT")) std::cout << clerk.printed()[printed].text() << std::endl;
            }
        for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
            if (file.path().extension() != ".xls") continue;
            std::string bytes = testing_support::bytes_of(file.path());
            for (const std::string& cost : cost_in_bytes())
                if (bytes.find(cost) != std::string::npos) found(window, "export");
            std::filesystem::remove(file.path());
        }
    };
    clerk.run(steps);
    for (const std::string& fault : faults) ADD_FAILURE() << fault << " shows the cost (seed " << seed << ")";
    rt::drop_all();
    program->stop();
    rt::clock::set(std::nullopt);
}

}  // namespace
}  // namespace monkey
