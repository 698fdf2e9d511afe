/*
 * Turns a plan's bands into numbered pages and has the backend print them. `paginate` widens the
 * columns, then sets the texts, which settles how tall each band is, and then fixes the paper's
 * size; the pager comes last because it reckons the foot of its pages from those heights and that
 * size. The pager stacks the detail bands and then the summary, opening each page with the
 * heading. Footers and page numbers wait for `finish`, when the page count is known.
 */
#include "runtime/services/printing.h"

#include <algorithm>

#include "runtime/services/print_columns.h"
#include "runtime/services/print_lines.h"
#include "runtime/values/clock.h"
#include "runtime/windows/backend.h"
#include "runtime/windows/message_box.h"

namespace rt::print {
namespace {
// Room kept at the foot of every page for the page number.
constexpr int number_height = 20;

// Items are taken by copy, since the same heading and footer are placed again on every page.
void place(Page& page, const Band& band, int left, int top) {
    for (Item item : band.items) {
        item.x += left;
        item.y += top;
        page.items.push_back(std::move(item));
    }
}

class Pager {
  public:
    // Bands are laid out from the paper's left edge, where no printer reaches: they move in by the
    // left margin.
    Pager(const Plan& plan, Document& document) : plan_(plan), document_(document), left_(plan.margin_left) {
        // The lowest a band may reach: the footer begins here on every page, however little stands
        // above it, with the page number beneath.
        bottom_ = document.height - plan.margin_bottom - plan.footer.height - number_height;
    }

    void add(Band band) {
        if (document_.pages.empty()) new_page();
        // A band taller than a whole page begins where the last one ended and goes on over the
        // next pages, cut between its lines; any other that does not fit begins a page.
        const bool full = y_ + band.height > bottom_ || band.new_page;
        // With a body from 100 to 1000 and `y_` at 700, a band 400 high moves to a new page, while
        // one 1000 high starts at 700 and is cut at 300 or a little above. `body_top_` holds only
        // once a page exists, hence the `new_page` above.
        const bool taller_than_a_page = band.height > bottom_ - body_top_;
        // On a page still without bands, `new_page` is already satisfied; another page would leave
        // this one blank.
        if (full && y_ > body_top_ && (band.new_page || !taller_than_a_page)) new_page();
        // Ends because each round either places a part or moves to a fresh page, where a second
        // empty cut breaks out. A band left standing past `bottom_` makes the room negative for
        // the next one, which then also gets an empty cut and a new page.
        while (band.height > bottom_ - y_) {
            auto [first, rest] = cut_band(band, bottom_ - y_);
            if (first.height == 0) {
                if (y_ == body_top_) break;  // not even one line fits a page: it stands as it is
                new_page();
                continue;
            }
            place(document_.pages.back(), first, left_, y_);
            new_page();
            band = std::move(rest);
        }
        place(document_.pages.back(), band, left_, y_);
        y_ += band.height;
    }

    void finish() {
        // A plan without details or summary still gives one page, with its heading and footer.
        if (document_.pages.empty()) new_page();
        int count = static_cast<int>(document_.pages.size());
        for (Page& page : document_.pages) {
            place(page, plan_.footer, left_, bottom_);
            page.items.push_back(
                Item{.x = plan_.margin_left,
                     .y = bottom_ + plan_.footer.height,
                     .width = document_.width - plan_.margin_left - plan_.margin_right,
                     .height = number_height,
                     .text = "第 " + std::to_string(page.number) + " 页 共 " + std::to_string(count) + " 页",
                     .align = Align::centre});
        }
    }

  private:
    void new_page() {
        document_.pages.push_back(Page{.number = static_cast<int>(document_.pages.size()) + 1});
        place(document_.pages.back(), plan_.heading, left_, plan_.margin_top);
        y_ = body_top_ = plan_.margin_top + plan_.heading.height;
    }

    const Plan& plan_;
    Document& document_;
    int left_ = 0;
    int bottom_ = 0;
    int y_ = 0;
    int body_top_ = 0;
};
}  // namespace

std::string Document::text() const {
    std::string all;
    for (const Page& page : pages) {
        std::vector<const Item*> items;
        for (const Item& item : page.items)
            if (item.kind == Item::Kind::text && !item.text.empty()) items.push_back(&item);
        // Items lie in band order, so they are sorted into reading order: by top, then from the
        // left.
        std::stable_sort(items.begin(), items.end(),
                         [](const Item* a, const Item* b) { return a->y != b->y ? a->y < b->y : a->x < b->x; });
        for (const Item* item : items) all += item->text + "\n";
    }
    return all;
}

int right_edge(const Plan& plan) {
    int right = 0;
    auto widest = [&right](const Band& band) {
        for (const Item& item : band.items) right = std::max(right, item.x + item.width);
    };
    for (const Band* band : {&plan.heading, &plan.summary, &plan.footer}) widest(*band);
    for (const Band& band : plan.details) widest(band);
    return right;
}

Document paginate(const Plan& given) {
    Plan plan = widen_columns(given);
    for (Band* band : {&plan.heading, &plan.summary, &plan.footer}) *band = set_texts(std::move(*band));
    for (Band& band : plan.details) band = set_texts(std::move(band));
    Document document{.title = plan.title, .number = plan.number};
    if (plan.landscape) std::swap(document.width, document.height);
    // Wider than the paper even so: the page grows to hold it, and the printer shrinks it to fit.
    if (const int needed = right_edge(plan) + plan.margin_left + plan.margin_right; needed > document.width) {
        // The height is scaled first, while `width` is still the old one: 800 by 1100 with 1000
        // needed becomes 1000 by 1375, the same proportions.
        document.height = document.height * needed / document.width;
        document.width = needed;
    }
    Pager pager(plan, document);
    for (const Band& band : plan.details) pager.add(band);
    // A summary with height but no items still takes its room.
    if (!plan.summary.items.empty() || plan.summary.height > 0) pager.add(plan.summary);
    pager.finish();
    return document;
}

// Blanks are dropped and reserved signs become underscores: title "A / B" with number "12:3" gives
// "A_B 12_3". Bytes of Chinese characters never equal these signs in UTF-8, so they pass whole.
std::string file_name(const Document& document) {
    auto cleaned = [](const std::string& text) {
        std::string name;
        for (char c : text) {
            if (c == ' ' || c == '\r' || c == '\n' || c == '\t') continue;
            const bool reserved = c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
                                  c == '>' || c == '|';
            name += reserved ? '_' : c;
        }
        return name;
    };
    std::string name = cleaned(document.title);
    if (name.empty()) name = "打印";
    const std::string number = cleaned(document.number);
    return name + " " + (number.empty() ? clock::today().text() : number);
}

Outcome print(const Document& document) {
    Outcome outcome = backend().print(document);
    if (!outcome.ok)
        message_box("错误信息", "打印失败!\r" + outcome.error, Icon::stop);
    else if (outcome.to_file)
        message_box("提示", "没有找到打印机，已打印到文件：\r" + outcome.where, Icon::information);
    return outcome;
}

}  // namespace rt::print
