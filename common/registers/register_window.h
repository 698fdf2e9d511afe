// The register of one kind of saved document: its documents over a date range (and, where the
// kind has partners, of one partner) above, the lines of one of them below, and the current one
// opened for change or deleted with all it posted. The transfer and return registers, and those
// of the stock documents, are this window with a description each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/books/tables.h"
#include "common/rights.h"
#include "common/windows/named_controls.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/window.h"

namespace rt {
class Registry;
}

namespace registers {

// The names of a register's controls, which each kind's register numbers in its own way. A
// control that a register has not is left unnamed, and its list of controls lacks it.
struct Names {
    std::string_view query, change, remove, close;
    std::string_view print = {};    // the print button
    std::string_view hint = {};     // the hint line, which a timer blinks
    std::string_view from, to;      // the labels of the range
    std::string_view partner = {};  // the label of the partner box, where the kind has partners
    std::string_view lines;         // the grid of the current document's lines
};

// The returns' registers, with a partner box.
inline constexpr Names return_names{.query = "cb_6",
                                    .change = "cb_3",
                                    .remove = "cb_4",
                                    .close = "cb_5",
                                    .print = "cb_2",
                                    .hint = "st_4",
                                    .from = "st_1",
                                    .to = "st_2",
                                    .partner = "st_3",
                                    .lines = "dw_2"};
inline const std::vector<std::string_view> return_controls{"st_4", "cb_5", "cb_2", "cb_4", "cb_3",   "cb_6",
                                                           "uo_2", "st_2", "uo_1", "st_1", "ddlb_1", "p_1",
                                                           "st_3", "dw_2", "dw_1", "gb_1", "gb_2"};

// The transfers' register: a transfer has no partner.
inline constexpr Names transfer_names{.query = "cb_6",
                                      .change = "cb_3",
                                      .remove = "cb_4",
                                      .close = "cb_5",
                                      .print = "cb_2",
                                      .hint = "st_1",
                                      .from = "st_2",
                                      .to = "st_3",
                                      .lines = "dw_2"};
inline const std::vector<std::string_view> transfer_controls{"cb_6", "cb_3", "cb_4", "cb_2", "cb_5",
                                                             "uo_2", "st_3", "uo_1", "st_2", "st_1",
                                                             "p_1",  "dw_2", "dw_1", "gb_1", "gb_2"};

// The registers of gains and losses and of price adjustments, which print nothing and have no
// picture.
inline constexpr Names adjustment_names{.query = "cb_3",
                                        .change = "cb_4",
                                        .remove = "cb_1",
                                        .close = "cb_2",
                                        .hint = "st_1",
                                        .from = "st_2",
                                        .to = "st_3",
                                        .lines = "dw_2"};
inline const std::vector<std::string_view> adjustment_controls{"cb_4", "cb_2", "cb_1", "cb_3", "uo_2", "st_3", "uo_1",
                                                               "st_2", "st_1", "dw_2", "dw_1", "gb_1", "gb_2"};

struct Register {
    std::string_view window;  // "w_ware_sales_reback_dj"
    std::string_view title;
    std::string_view list, lines;    // the definitions: documents by range, lines by number
    std::string_view kind;           // `types` of its documents
    std::string_view number = "bh";  // the list's column of the document number
    books::Document document;
    std::string_view partner_kind = {};  // empty: the kind has no partner, and the register no partner box
    std::vector<std::string_view> hidden_by_hide_cost = {};
    std::vector<std::string_view> list_hidden_by_hide_cost = {};  // the documents' totals at cost
    std::string s_rights::*right = nullptr;
    std::string_view refusal;  // when the kind's right is missing
    // Changing and deleting also need the right to change documents, tested before the kind's own.
    bool needs_doc_modify = false;
    rt::Icon refusal_icon = rt::Icon::information;
    std::string_view amendment;            // the window that changes a document, given its number
    std::string_view question_lead;        // "您确定要删除退货单 "
    std::string_view deleted_notice = {};  // told once the deletion is committed, where the kind tells it
    // The transfers' way: a deletion drops the row and shows the first one's lines; a query that
    // finds nothing leaves the lines shown as they were.
    bool right_first_on_delete = false;
    // Deleting tests the kind's right alone, before it looks for a current row; the list is
    // retrieved again afterwards.
    bool deletion_by_right_alone = false;
    std::string_view change_refusal = {};  // when a change is refused in words of its own
    bool change_only_stored = false;       // a number whose rows are gone opens nothing
    Names names;
    // Every control of the register, in the order it makes them: each kind's own.
    std::vector<std::string_view> controls;
    std::string_view focus = {};  // the control the register opens in; none: its first box
    // The lines follow the list's current row, moved by the keyboard too; otherwise only a click
    // on a row shows its lines.
    bool lines_follow_current_row = false;
};

class RegisterWindow : public rt::Window {
  public:
    explicit RegisterWindow(const Register& description);

  private:
    const Register& d_;
    // Before the members below, which name controls of the description.
    bool make_controls();
    const bool made_ = make_controls();
    template <class C>
    C* made_if(std::string_view name) const {
        return named::find<C>(*this, name);
    }
    template <class C>
    C& made(std::string_view name) const {
        return named::get<C>(*this, d_.window, name);
    }

  public:
    // Named as the kind's register names them; the hint line, the print button and the partner box
    // and its label only where it has them.
    rt::StaticText* const hint_line = made_if<rt::StaticText>(d_.names.hint);
    rt::Button& query_button = made<rt::Button>(d_.names.query);
    rt::Button& close_button = made<rt::Button>(d_.names.close);
    rt::Button& remove_button = made<rt::Button>(d_.names.remove);
    rt::Button& change_button = made<rt::Button>(d_.names.change);
    rt::Button* const print_button = made_if<rt::Button>(d_.names.print);
    rt::DateControl& uo_2 = made<rt::DateControl>("uo_2");
    rt::StaticText& to_label = made<rt::StaticText>(d_.names.to);
    rt::DateControl& uo_1 = made<rt::DateControl>("uo_1");
    rt::StaticText& from_label = made<rt::StaticText>(d_.names.from);
    rt::DropDownListBox* const ddlb_1 = made_if<rt::DropDownListBox>("ddlb_1");
    rt::StaticText* const partner_label = made_if<rt::StaticText>(d_.names.partner);
    rt::DataWindow& lines_grid = made<rt::DataWindow>(d_.names.lines);
    rt::DataWindow& dw_1 = made<rt::DataWindow>("dw_1");

  private:
    void open();
    void query();
    void show_lines(long row);
    void amend();
    void remove();
    bool granted(std::string_view refusal) const;
};

void offer_register(rt::Registry& registry, const Register& description);

}  // namespace registers
