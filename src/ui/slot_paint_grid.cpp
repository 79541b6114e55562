/*
 * Collects mouse gestures over a week table. A left press clears the gathered cells and starts a
 * gesture, each move while dragging adds the cell under the cursor once and tints it, and the
 * release emits the gathered cells as one cellsPainted signal. Clicks on the column or row headers
 * emit day or period numbers counted from one. showWeek rebuilds every item, which also clears the
 * tint a gesture left behind.
 */
#include "ui/slot_paint_grid.h"

#include "editing/conditions/blocked_slots.h"
#include "model/time_grid.h"

#include <QHeaderView>
#include <QMouseEvent>

#include <algorithm>

namespace kestrin::ui {
namespace {

// Blocked and fixed colours come from the cell text in showWeek; the passed colour marks cells
// while a gesture is under way.
const QColor kBlockedColour(205, 92, 92);
const QColor kFixedColour(176, 196, 222);
const QColor kPassedColour(255, 228, 181);

}  // namespace

SlotPaintGrid::SlotPaintGrid(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setSectionsClickable(true);
    verticalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { Q_EMIT dayClicked(column + 1); });
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int row) { Q_EMIT periodClicked(row + 1); });
}

void SlotPaintGrid::showWeek(const std::vector<std::string>& rowLabels, int days,
                             const std::vector<std::vector<std::string>>& texts) {
    setRowCount(static_cast<int>(rowLabels.size()));
    setColumnCount(days);
    QStringList dayNames, periodNames;
    // kDayNames is indexed from 1, matching day numbers.
    for (int d = 1; d <= days; ++d) dayNames << QString::fromUtf8(kDayNames[d].data(), kDayNames[d].size());
    for (const std::string& l : rowLabels) periodNames << QString::fromStdString(l);
    setHorizontalHeaderLabels(dayNames);
    setVerticalHeaderLabels(periodNames);
    // texts must have a row for each row label and at least days entries in each row.
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < days; ++c) {
            const QString text = QString::fromStdString(texts[r][c]);
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(Qt::AlignCenter);
            // Only cells whose whole text equals the blocked or fixed marker are coloured; other
            // texts keep the default background.
            if (text == QString::fromUtf8(kBlockedText)) item->setBackground(kBlockedColour);
            if (text == QString::fromUtf8(kFixedText)) item->setBackground(kFixedColour);
            setItem(r, c, item);
        }
}

void SlotPaintGrid::passOver(const QPoint& pos) {
    const QModelIndex index = indexAt(pos);
    if (!index.isValid()) return;
    // Columns are days and rows are periods, both shifted to count from one.
    const Slot slot{index.column() + 1, index.row() + 1};
    // A cell passed over again in the same gesture is not added twice, so a drag back and forth
    // reports each cell once.
    if (std::any_of(cells_.begin(), cells_.end(),
                    [&](const Slot& s) { return s.day == slot.day && s.period == slot.period; }))
        return;
    cells_.push_back(slot);
    if (QTableWidgetItem* it = item(index.row(), index.column())) it->setBackground(kPassedColour);
}

void SlotPaintGrid::mousePressEvent(QMouseEvent* event) {
    // Other buttons keep the table's usual handling and start no gesture.
    if (event->button() != Qt::LeftButton) return QTableWidget::mousePressEvent(event);
    dragging_ = true;
    cells_.clear();
    passOver(event->position().toPoint());
}

void SlotPaintGrid::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) passOver(event->position().toPoint());
}

void SlotPaintGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) return QTableWidget::mouseReleaseEvent(event);
    dragging_ = false;
    // The moved-from vector is cleared so the next gesture starts with an empty list.
    const std::vector<Slot> cells = std::move(cells_);
    cells_.clear();
    if (!cells.empty()) Q_EMIT cellsPainted(cells);
}

}  // namespace kestrin::ui
