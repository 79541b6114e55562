/*
 * Shows a timetable as a Qt table widget and reports the user's cell presses, releases, keyboard
 * choices and Escape as signals. showDisplay rebuilds every header and item from a
 * TimetableDisplay and records the day count that pendingColumn and dayColumns report afterwards.
 * Cell text goes through the TwoLineCells delegate set in the constructor, and coloured cells get
 * a readable text colour from TextColourOn. animateMove reads the items already placed by
 * showDisplay, so it only has something to show after a display has been filled in.
 */
#include "ui/timetable_grid.h"

#include "ui/two_line_cells.h"

#include <QLabel>
#include <QPropertyAnimation>

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace kestrin::ui {

// Weighted sum of the channels on a 0..255 scale, with dark backgrounds getting white text. Pure
// blue gives 114*255/1000 = 29, so white; yellow gives (299+587)*255/1000 = 225, so black.
QColor TextColourOn(const QColor& background) {
    const int luminance = (299 * background.red() + 587 * background.green() + 114 * background.blue()) / 1000;
    return luminance < 140 ? QColor(Qt::white) : QColor(Qt::black);
}

TimetableGrid::TimetableGrid(bool withPendingColumn, QWidget* parent)
    : QTableWidget(parent), withPending_(withPendingColumn) {
    // Cells are never edited in place; presses and keys reach the owner only through the signals.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A lesson is drawn on two lines (teacher or class, then course) in type
    // small enough to fit; its tooltip holds the whole text.
    setWordWrap(true);
    setTextElideMode(Qt::ElideRight);
    // The grid owns the delegate as its Qt parent; all rows, from row 0, are drawn on two lines.
    setItemDelegate(new TwoLineCells(this));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Sets the starting point size through the same clamp as later calls.
    setTextSize(12);
}

void TimetableGrid::setTextSize(int points) {
    QFont f = font();
    // Sizes outside 6..28 are pinned to the nearest end, so 40 gives 28 and 0 gives 6.
    f.setPointSize(std::clamp(points, 6, 28));
    setFont(f);
}

void TimetableGrid::showDisplay(const TimetableDisplay& d) {
    // Kept so that pendingColumn and dayColumns answer for the display shown last.
    days_ = d.days;
    // The pending column is as long as the longer of its texts and its colours, so a colour
    // without a text still gets a cell.
    const int pendingShown = static_cast<int>(std::max(d.pending.size(), d.pendingColours.size()));
    // Enough rows for every period label and, in the pending column, every pending entry; with 8
    // labels and 10 pending lessons there are 10 rows, the last two with empty labels.
    const int rows = std::max<int>(static_cast<int>(d.rowLabels.size()), withPending_ ? pendingShown : 0);
    // Deletes the items of the previous display; the headers are replaced just below.
    clearContents();
    setColumnCount(d.days + (withPending_ ? 1 : 0));
    setRowCount(rows);
    QStringList headers;
    // Day names are looked up from 1, so column 0 shows kDayNames[1].
    for (int day = 1; day <= d.days; ++day) headers << QString::fromUtf8(kDayNames[day].data(), kDayNames[day].size());
    if (withPending_) headers << QString::fromUtf8(kPendingColumnTitle);
    setHorizontalHeaderLabels(headers);
    QStringList labels;
    for (int row = 0; row < rows; ++row)
        labels << (row < static_cast<int>(d.rowLabels.size()) ? QString::fromStdString(d.rowLabels[row]) : QString());
    setVerticalHeaderLabels(labels);

    // Rows come from d.cells, with the colour read from d.colours at the same place, so both must
    // cover the same rows and each row must hold d.days entries.
    for (int row = 0; row < static_cast<int>(d.cells.size()); ++row)
        for (int col = 0; col < d.days; ++col) {
            auto* item = new QTableWidgetItem(QString::fromStdString(d.cells[row][col]));
            item->setTextAlignment(Qt::AlignCenter);
            // The tooltip keeps the one-line text, which the two-line drawing may shrink.
            item->setToolTip(item->text());
            // A cell without a colour keeps the widget's default background and text colour.
            if (const auto& rgb = d.colours[row][col]) {
                const QColor background(rgb->r, rgb->g, rgb->b);
                item->setBackground(background);
                item->setForeground(TextColourOn(background));
            }
            setItem(row, col, item);
        }
    // Without the pending column, rows past the labelled periods stay empty.
    if (!withPending_) return;
    for (int row = 0; row < pendingShown; ++row) {
        // Positions past the end of the pending texts get an empty cell that may still be
        // coloured.
        const std::string text = row < static_cast<int>(d.pending.size()) ? d.pending[row] : std::string();
        auto* item = new QTableWidgetItem(QString::fromStdString(text));
        item->setTextAlignment(Qt::AlignCenter);
        item->setToolTip(item->text());
        if (row < static_cast<int>(d.pendingColours.size()) && d.pendingColours[row]) {
            const Rgb& rgb = *d.pendingColours[row];
            item->setBackground(QColor(rgb.r, rgb.g, rgb.b));
            item->setForeground(TextColourOn(QColor(rgb.r, rgb.g, rgb.b)));
        }
        // The pending column sits right after the last day column, at index d.days.
        setItem(row, d.days, item);
    }
}

void TimetableGrid::mousePressEvent(QMouseEvent* event) {
    // The base handler runs first, so selection and the current cell have moved before the signal
    // goes out.
    QTableWidget::mousePressEvent(event);
    // indexAt gives an invalid index over empty space past the last row or column, and no signal
    // is sent then.
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && event->button() == Qt::LeftButton) Q_EMIT cellPressedLeft(at.row(), at.column());
}

void TimetableGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableWidget::mouseReleaseEvent(event);
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && event->button() == Qt::LeftButton) Q_EMIT cellReleased(at.row(), at.column());
}

void TimetableGrid::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // The key is consumed even when there is no current cell, so Enter or Space never
            // reaches the base class.
            if (currentRow() >= 0 && currentColumn() >= 0) Q_EMIT cellChosenByKey(currentRow(), currentColumn());
            return;
        case Qt::Key_Escape: Q_EMIT cancelRequested(); return;
        // Other keys, such as the arrows, keep their normal table behaviour.
        default: QTableWidget::keyPressEvent(event);
    }
}

void TimetableGrid::animateMove(const MoveAnimation& move) {
    // Periods and days count from 1, rows and columns from 0, so period 3 of day 2 is the item at
    // row 2, column 1.
    QTableWidgetItem* fromItem = item(move.from.period - 1, move.from.day - 1);
    QTableWidgetItem* toItem = item(move.to.period - 1, move.to.day - 1);
    // Either end without an item, for example before any display has been filled in, gives no
    // animation.
    if (!fromItem || !toItem) return;
    const QRect from = visualItemRect(fromItem);
    const QRect to = visualItemRect(toItem);
    // One label carries the moved lesson from its old cell to the new one and the other carries
    // the lesson it swapped with back the other way.
    const std::pair<QString, std::pair<QRect, QRect>> glides[] = {{QString::fromStdString(move.fromText), {from, to}},
                                                                  {QString::fromStdString(move.toText), {to, from}}};
    for (const auto& [text, path] : glides) {
        // An empty text means that side held no lesson, so nothing glides from it.
        if (text.isEmpty()) continue;
        // The label is a child of the viewport, the same coordinates visualItemRect uses, so it
        // starts exactly over its cell.
        auto* label = new QLabel(text, viewport());
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QString("background:%1; border:1px solid #555;")
                                 .arg(QColor(kColourMovable.r, kColourMovable.g, kColourMovable.b).name()));
        // The label takes the whole starting rectangle, so it is a cell in size while only its
        // position is animated.
        label->setGeometry(path.first);
        label->show();
        // The animation is a child of the label and goes when the label does.
        auto* glide = new QPropertyAnimation(label, "pos", label);
        glide->setDuration(180);
        glide->setStartValue(path.first.topLeft());
        glide->setEndValue(path.second.topLeft());
        // Each label removes itself once its 180 ms glide ends, so nothing is left over the grid.
        connect(glide, &QPropertyAnimation::finished, label, &QObject::deleteLater);
        glide->start();
    }
}

}  // namespace kestrin::ui
