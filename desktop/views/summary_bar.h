// The summary band of a grid's view: its totals in a row under the table's rows, each under its
// column, following the columns as they are resized and scrolled.
#pragma once

#include <QLabel>
#include <QTableView>
#include <QWidget>
#include <vector>

#include "desktop/views/grid_model.h"

namespace desktop {

class SummaryBar : public QWidget {
  public:
    SummaryBar(QTableView& table, GridModel& model);

    // The room the bar takes under the rows: 0 when the grid has no totals to show.
    int height_needed() const;
    // Puts the bar under the table's rows and each total under its column.
    void place();
    // Reads the totals again: the rows changed.
    void refill();
    // Makes the labels of the totals under the columns as they now stand (the definition changed),
    // empty until the next refill.
    void rebuild();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QTableView& table_;
    GridModel& model_;
    std::vector<QLabel*> labels_;  // by section; null where a column has no total
};

}  // namespace desktop
