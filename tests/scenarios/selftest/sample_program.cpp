// A small program behind the runner's own tests: books, a login, a sheet with a line grid and a
// save, a look-up, a window of tab pages and a menu with a right. It lets the language be tested apart from the real
// host.
#include "host/program.h"
#include "runtime/datawindow/definition.h"
#include "runtime/objects/registry.h"
#include "runtime/services/grid_print.h"
#include "runtime/sql/transaction.h"
#include "runtime/values/decimal.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/frame.h"
#include "runtime/windows/message_box.h"

namespace selftest {
namespace {
// The connection Sale::save writes through. Sample owns it, sets this pointer in its constructor
// and clears it in its destructor, so a Sale can save only while a Sample lives.
rt::sql::Transaction* the_books = nullptr;

// Describes the grid of the Sale window: five columns, of which bh is hidden, and the objects
// placed in the bands. Sale reads and writes the columns by these names, so a renamed column must
// be renamed there too.
rt::dw::Definition sale_lines() {
    rt::dw::Definition d;
    d.name = "d_sample_lines";
    d.columns = {
        rt::dw::Column{.name = "spmc", .type = rt::dw::ColumnType::text, .heading = "商品名称"},
        rt::dw::Column{.name = "xssl", .type = rt::dw::ColumnType::decimal, .heading = "数量"},
        rt::dw::Column{.name = "spsj", .type = rt::dw::ColumnType::decimal, .heading = "单价"},
        rt::dw::Column{.name = "xsje", .type = rt::dw::ColumnType::decimal, .heading = "金额"},
        rt::dw::Column{.name = "bh", .type = rt::dw::ColumnType::text, .visible = false},
    };
    rt::dw::Object title{.name = "report_title", .type = rt::dw::ObjectType::text, .band = "header"};
    title.set("text", "销售单");
    title.set("width", "200");
    title.set("height", "20");
    d.objects.push_back(title);
    for (const char* column : {"spmc", "xssl"}) {
        rt::dw::Object object{.name = column, .type = rt::dw::ObjectType::column, .band = "detail"};
        // Wrapped in a string because `column` is a char pointer, and == on two pointers would
        // compare addresses instead of text.
        object.set("x", column == std::string("spmc") ? "0" : "200");
        object.set("width", "150");
        object.set("height", "20");
        d.objects.push_back(object);
    }
    // The heading of the goods name, for the pointer to name, and the quantities totalled under
    // their column.
    rt::dw::Object heading{.name = "spmc_t", .type = rt::dw::ObjectType::text, .band = "header"};
    heading.set("text", "商品名称");
    d.objects.push_back(heading);
    rt::dw::Object total{.name = "xssl_sum", .type = rt::dw::ObjectType::compute, .band = "summary"};
    total.set("expression", "sum(xssl for all)");
    total.set("format", "0.00");
    // Ties the total to the quantity column; its x and width are those of the xssl object above as
    // well.
    total.set("sys.under", "xssl");
    total.set("x", "200");
    total.set("width", "150");
    total.set("height", "20");
    d.objects.push_back(total);
    d.bands = {rt::dw::Band{.name = "header", .height = 30}, rt::dw::Band{.name = "detail", .height = 20},
               rt::dw::Band{.name = "summary", .height = 24}, rt::dw::Band{.name = "footer", .height = 0}};
    return d;
}

// Closes only for 0000 with an empty password, and otherwise shows a box and stays open.
// Sample::log_in holds the same rule and the same message for a login without the window, so
// change both together.
class Login : public rt::Window {
  public:
    Login() : Window("w_login", rt::WindowType::response) {
        ddlb_1.add_item("0000");
        cb_1.is_default = true;
        cb_1.on("clicked", [this] {
            if (ddlb_1.text() == "0000" && sle_1.text().empty())
                close();
            else
                rt::message_box("", "密码错误!", rt::Icon::stop);
        });
    }
    // Members are built before the constructor's body runs, which is why the body can already use
    // them.
    rt::DropDownListBox ddlb_1{*this, "ddlb_1"};
    rt::SingleLineEdit sle_1{*this, "sle_1"};
    rt::Button cb_1{*this, "cb_1"};
};

// A sales sheet: rows are entered in dw_1, total keeps the amounts and the sum in st_10, and save
// writes the sum with the payment from sle_1. The labels st_1 and st_2 show timer ticks and the
// last mouse or list event, so a scenario can read what reached the window.
class Sale : public rt::Window {
  public:
    Sale() : Window("w_sample") {
        dw_1.set_definition(sale_lines());
        // Entering the payment field first takes over what is still being typed in the grid, so
        // the sum counts it. The payment goes back to 0 each time, even if an amount stood there.
        sle_1.on("getfocus", [this] {
            dw_1.accept_text();
            total();
            sle_1.set_text("0");
        });
        dw_1.on("itemchanged", [this] {
            dw_1.accept_text();
            total();
        });
        // The grid's key event adds a row by way of the button's own handler, so both ways stay
        // alike.
        dw_1.on("ue_key", [this] { cb_1.trigger("clicked"); });
        dw_1.on("clicked", [this] { st_2.set_text("点击：" + std::to_string(dw_1.get_clicked_row())); });
        dw_1.on("doubleclicked", [this] { st_2.set_text("双击：" + std::to_string(dw_1.get_clicked_row())); });
        dw_1.on("ue_mousemove", [this] { st_2.set_text("指向：" + dw_1.get_object_at_pointer()); });
        cb_1.on("clicked", [this] {
            long row = dw_1.insert_row();
            dw_1.scroll_to_row(row);
            // A new row starts with quantity 1. The literal must be one that parse accepts, as its
            // result is dereferenced unchecked.
            dw_1.set_item(row, "xssl", rt::Value(*rt::Decimal::parse("1")));
            dw_1.set_focus();
            dw_1.set_column("spmc");
        });
        cb_2.on("clicked", [this] {
            // Nothing prints when the grid refuses the pending entry.
            if (dw_1.accept_text() == 1) rt::print::print_grid(dw_1);
        });
        cb_3.on("clicked", [this] { save(); });
        cb_4.is_cancel = true;
        cb_4.on("clicked", [this] { close(); });
        on("closequery", [this] {
            // Taken over first, so that an entry still being typed counts as a change below.
            dw_1.accept_text();
            if (dw_1.modified_count() + dw_1.deleted_count() == 0) return 0;
            if (rt::message_box("", "正在编辑的单据尚未保存，是否保存?", rt::Icon::exclamation, rt::Buttons::yes_no,
                                2) != 1)
                return 0;
            // save asks its own question, so a yes here is followed by a second box; a no to that
            // one, or an entry the grid refuses, answers 1 instead of 0.
            return save() ? 0 : 1;
        });
        ddlb_1.add_item("甲");
        ddlb_1.add_item("乙");
        ddlb_1.on("selectionchanged", [this] { st_2.set_text("选中：" + ddlb_1.text()); });
        ddlb_1.on("modified", [this] { st_2.set_text("改为：" + ddlb_1.text()); });
        // Out of the operator's reach, so that acting on them fails.
        sle_2.set_visible(false);
        cb_5.set_enabled(false);
        on("open", [this] { start_timer(0.5); });
        // Counts up from 1, so after three ticks st_1 reads "3".
        on("timer", [this] { st_1.set_text(std::to_string(++ticks_)); });
        layout(rt::Column{rt::Form{{"客户", ddlb_1}}, rt::Grow{dw_1}, rt::Row{cb_1, cb_2, rt::Space{}, cb_3, cb_4},
                          rt::Row{cbx_1, st_10, sle_1, sle_2, cb_5}, rt::Row{st_1, st_2}});
    }

  private:
    // Writes quantity times price into each row and shows the sum. Rows count from 1. Only the sum
    // is rounded: two rows of 1 × 0.333 keep 0.333 each and add up to 0.666, shown as 0.67, where
    // rounding each row first would give 0.66.
    void total() {
        rt::Num sum(0);
        for (long r = 1; r <= dw_1.row_count(); ++r) {
            rt::Num amount = dw_1.get_item_decimal(r, "xssl") * dw_1.get_item_decimal(r, "spsj");
            dw_1.set_item(r, "xsje", rt::Value(amount));
            sum = sum + amount;
        }
        // A sum that has no text shows as an empty field.
        st_10.set_text(sum.round(2).text().value_or(""));
    }
    int ticks_ = 0;

    // Answers true only once the sale is committed; a refused entry or any answer but yes gives
    // false with nothing written. The closequery handler relies on that.
    bool save() {
        if (dw_1.accept_text() != 1) return false;
        if (rt::message_box("", "是否确认保存单据?", rt::Icon::exclamation, rt::Buttons::yes_no, 2) != 1) return false;
        // Worked out again just before the write, because the insert takes the sum from the text
        // of st_10.
        total();
        // Opened after the question and committed before the success box: a box that waits while a
        // unit of work is open would hold the write lock, and the runner fails such a case.
        rt::sql::UnitOfWork work(*the_books);
        // Only the sum and the payment are stored, as the texts shown; the rows of the grid are
        // not. Each save adds a new record.
        the_books->execute("insert into sample_sale(total, paid) values (?, ?)",
                           {rt::Value(st_10.text()), rt::Value(sle_1.text())});
        work.commit();
        // Clears the change marks, so closequery finds nothing unsaved. It follows the commit,
        // since a write that throws must leave the rows marked as changed.
        dw_1.reset_update();
        rt::message_box("", "保存成功!");
        return true;
    }

  public:
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::Button cb_1{*this, "cb_1"};
    rt::Button cb_2{*this, "cb_2"};
    rt::Button cb_3{*this, "cb_3"};
    rt::Button cb_4{*this, "cb_4"};
    rt::StaticText st_10{*this, "st_10"};
    rt::SingleLineEdit sle_1{*this, "sle_1"};
    rt::SingleLineEdit sle_2{*this, "sle_2"};
    rt::Button cb_5{*this, "cb_5"};
    rt::DropDownListBox ddlb_1{*this, "ddlb_1"};
    rt::CheckBox cbx_1{*this, "cbx_1"};
    rt::StaticText st_1{*this, "st_1"};
    rt::StaticText st_2{*this, "st_2"};
};

// A window of two pages, for the lines that read a tab page.
class Pages : public rt::Window {
  public:
    Pages() : Window("w_pages") { layout(rt::Column{rt::Grow{tab_1}, cb_1}); }
    rt::Tab tab_1{*this, "tab_1"};
    // Pages take tab_1 as parent and their controls take a page, so the order of declaration
    // matters: a parent must be built before its children.
    rt::TabPage tabpage_1{tab_1, "tabpage_1"};
    rt::TabPage tabpage_2{tab_1, "tabpage_2"};
    rt::SingleLineEdit sle_1{tabpage_1, "sle_1"};
    rt::StaticText st_1{tabpage_1, "st_1"};
    rt::CheckBox cbx_1{tabpage_2, "cbx_1"};
    rt::Button cb_1{*this, "cb_1"};
};

// Stands in for the host: it owns the connection to the books, registers the three windows by
// class name and sets the menu.
class Sample : public host::Program {
  public:
    explicit Sample(const host::Options& options) : file_(options.books) {
        transaction_.open(options.books);
        // Books that already have the table keep their sales, so a file can be opened again.
        transaction_.execute("create table if not exists sample_sale(total text, paid text)");
        the_books = &transaction_;
        auto& registry = rt::Registry::instance();
        registry.add_window("w_login", [] { return std::make_unique<Login>(); });
        registry.add_window("w_sample", [] { return std::make_unique<Sale>(); });
        registry.add_window("w_pages", [] { return std::make_unique<Pages>(); });
        rt::frame().set_menu({
            rt::MenuEntry{.caption = "销售/销售单", .class_name = "w_sample"},
            rt::MenuEntry{.caption = "系统/操作员",
                          .class_name = "w_locked",
                          .allowed = [] { return false; },
                          .refusal = "只有系统管理员可以使用此功能!"},
        });
    }
    // The body runs before transaction_ is destroyed, so the pointer never outlives the
    // connection.
    ~Sample() override { the_books = nullptr; }

    // An empty answer means the login succeeded; any other text is the message of refusal.
    std::string log_in(std::string_view name, std::string_view password) override {
        return name == "0000" && password.empty() ? "" : "密码错误!";
    }
    std::string login_window() const override { return "w_login"; }
    rt::sql::Transaction& books() override { return transaction_; }
    const std::filesystem::path& books_file() const override { return file_; }
    void stop() override {
        // Comes before the close, while the connection that Sale uses through the_books is still
        // open.
        rt::drop_all();
        transaction_.close();
    }

  private:
    // A copy of the path, so the reference books_file hands out stays valid as long as this
    // object.
    std::filesystem::path file_;
    rt::sql::Transaction transaction_;
};
}  // namespace
}  // namespace selftest

namespace host {
// Defines the host's own entry point, so a runner linked with this file gets the sample program.
// the_books follows the Sample built last, so only one should live at a time.
std::unique_ptr<Program> Program::start(const Options& options) { return std::make_unique<selftest::Sample>(options); }
}  // namespace host
