#include "desktop/views/summary_bar.h"

#include <algorithm>

#include <QHeaderView>
#include <QMargins>
#include <QPainter>

#include "desktop/text.h"

namespace desktop {

SummaryBar::SummaryBar(QTableView& table, GridModel& model) : QWidget(&table), table_(table), model_(model) {
    setObjectName(QStringLiteral("summary"));
    setAutoFillBackground(true);
    rebuild();
    refill();
}

int SummaryBar::height_needed() const { return model_.has_totals() ? fontMetrics().height() + 10 : 0; }

void SummaryBar::rebuild() {
    for (QLabel* label : labels_) delete label;
    labels_.clear();
    for (int section = 0; section < model_.columnCount(); ++section) {
        const std::string& name = model_.total_name(section);
        if (name.empty()) {
            labels_.push_back(nullptr);
            continue;
        }
        auto* label = new QLabel(this);
        label->setObjectName(qt(name));
        label->setTextFormat(Qt::PlainText);
        // The bar itself hears the pointer, and tells the grid which total it is over.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setContentsMargins(4, 0, 4, 0);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        // A definition may come after the table is shown, and a child made then stays hidden until told.
        label->show();
        labels_.push_back(label);
    }
    setVisible(height_needed() > 0);
    place();
}

void SummaryBar::refill() {
    for (std::size_t section = 0; section < labels_.size(); ++section)
        if (labels_[section]) labels_[section]->setText(model_.total_text(static_cast<int>(section)));
    place();
}

void SummaryBar::place() {
    const QRect rows = table_.viewport()->geometry();
    setGeometry(rows.left(), rows.bottom() + 1, rows.width(), height_needed());
    const QHeaderView& header = *table_.horizontalHeader();
    for (std::size_t section = 0; section < labels_.size(); ++section) {
        QLabel* label = labels_[section];
        if (!label) continue;
        const int s = static_cast<int>(section);
        // A total wider than its column (the operator narrowed it) reaches to the left of it, so
        // that its first digits are never cut off.
        const QMargins margins = label->contentsMargins();
        const int needed = label->fontMetrics().horizontalAdvance(label->text()) + margins.left() + margins.right();
        const int right = header.sectionViewportPosition(s) + header.sectionSize(s);
        const int width = std::max(header.sectionSize(s), needed);
        label->setGeometry(right - width, 0, width, height());
    }
}

// A rule above the totals, as under a column of figures on paper.
void SummaryBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
}

}  // namespace desktop
