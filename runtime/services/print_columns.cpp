#include "runtime/services/print_columns.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

#include "runtime/services/print_lines.h"

namespace rt::print {
namespace {

// The edges of every item of the plan, left to right; a line may run from right to left.
class Edges {
  public:
    void add(const Item& item) {
        add(item.x);
        add(item.x + item.width);
    }
    // The column that the item's box is, or none.
    std::optional<std::size_t> column(const Item& item) const {
        const std::size_t left = index(item.x);
        if (item.width <= 0 || left + 1 >= edges_.size() || edges_[left + 1] != item.x + item.width) return {};
        return left;
    }
    std::size_t index(int x) const {
        return static_cast<std::size_t>(std::lower_bound(edges_.begin(), edges_.end(), x) - edges_.begin());
    }
    std::size_t columns() const { return edges_.empty() ? 0 : edges_.size() - 1; }

  private:
    // Few edges, each met on every row: most are found, and a sorted vector keeps the look-up short.
    void add(int x) {
        const auto at = std::lower_bound(edges_.begin(), edges_.end(), x);
        if (at == edges_.end() || *at != x) edges_.insert(at, x);
    }
    std::vector<int> edges_;
};

// Shares `room` among the columns by what each lacks: the one that lacks least first, each given
// what it lacks or an even share of what is left, whichever is less. Adds the shares to `given`
// and answers what is left.
int share(const std::vector<int>& lacking, std::vector<int>& given, int room) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < lacking.size(); ++i)
        if (lacking[i] > 0) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return lacking[a] < lacking[b]; });
    for (std::size_t k = 0; k < order.size() && room > 0; ++k) {
        const int even = room / static_cast<int>(order.size() - k);
        const int part = std::min(lacking[order[k]], even);
        given[order[k]] += part;
        room -= part;
    }
    return room;
}

template <typename Visit>
void each_band(Plan& plan, Visit visit) {
    for (Band* band : {&plan.heading, &plan.summary, &plan.footer}) visit(*band);
    for (Band& band : plan.details) visit(band);
}

}  // namespace

Plan widen_columns(Plan plan) {
    const int sheet = plan.landscape ? a4_height : a4_width;
    int room = sheet - plan.margin_left - plan.margin_right - right_edge(plan);
    if (room <= 0) return plan;
    Edges edges;
    each_band(plan, [&](const Band& band) {
        for (const Item& item : band.items) edges.add(item);
    });
    std::vector<int> figures(edges.columns()), lines(edges.columns());
    bool any = false;
    each_band(plan, [&](const Band& band) {
        for (const Item& item : band.items) {
            const auto column = edges.column(item);
            if (!column) continue;
            const Shortfall lacks = shortfall(item);
            figures[*column] = std::max(figures[*column], lacks.figures);
            lines[*column] = std::max(lines[*column], lacks.line);
            any = any || lacks.line > 0;
        }
    });
    if (!any) return plan;
    std::vector<int> given(edges.columns());
    room = share(figures, given, room);
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = std::max(0, lines[i] - given[i]);
    share(lines, given, room);
    // Each edge moves by what the columns to its left were given.
    std::vector<int> moved(given.size() + 1);
    std::partial_sum(given.begin(), given.end(), moved.begin() + 1);
    each_band(plan, [&](Band& band) {
        for (Item& item : band.items) {
            const int right = item.x + item.width;
            item.x += moved[edges.index(item.x)];
            item.width = right + moved[edges.index(right)] - item.x;
        }
    });
    return plan;
}

}  // namespace rt::print
