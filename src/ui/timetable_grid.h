// The grid of a timetable view: one column per day (and, for a class, the
// pending column), one row per period with its label, cells coloured as
// the display says.
#pragma once

#include "editing/class_edit_session.h"
#include "editing/timetable_display.h"

#include <QTableWidget>

namespace kestrin::ui {

class TimetableGrid final : public QTableWidget {
    Q_OBJECT
public:
    TimetableGrid(bool withPendingColumn, QWidget* parent = nullptr);

    void showDisplay(const TimetableDisplay& display);
    // Point size of the cell texts.
    void setTextSize(int points);
    // The pending column's index, or -1 without one.
    int pendingColumn() const { return withPending_ ? days_ : -1; }
    int dayColumns() const { return days_; }
    // Two labels with the course parts glide to each other's cell; the model
    // has already changed, so the animation only shows where the lessons went.
    void animateMove(const MoveAnimation& move);

Q_SIGNALS:
    // The left mouse button went down over a cell (a click, or the start of a drag).
    void cellPressedLeft(int row, int column);
    // The left mouse button went up over a cell (the end of a drag or a click).
    void cellReleased(int row, int column);
    // Enter, Return or Space on the current cell.
    void cellChosenByKey(int row, int column);
    // Escape.
    void cancelRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool withPending_;
    int days_ = 0;
};

// A text colour that reads well on the background.
QColor TextColourOn(const QColor& background);

}  // namespace kestrin::ui
