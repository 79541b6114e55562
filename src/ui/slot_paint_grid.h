// The week grid of the slot pages: a click, or a drag over several cells,
// reports the cells passed over as one gesture; a click on a day or period
// header reports that day or period.
#pragma once

#include "editing/conditions/blocked_slots.h"

#include <QTableWidget>

#include <vector>

namespace kestrin::ui {

class SlotPaintGrid final : public QTableWidget {
    Q_OBJECT
public:
    explicit SlotPaintGrid(QWidget* parent = nullptr);

    // Shows days × periods cells with these texts (texts[period-1][day-1]).
    void showWeek(const std::vector<std::string>& rowLabels, int days,
                  const std::vector<std::vector<std::string>>& texts);

Q_SIGNALS:
    void cellsPainted(const std::vector<kestrin::Slot>& cells);
    void dayClicked(int day);
    void periodClicked(int period);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void passOver(const QPoint& pos);

    bool dragging_ = false;
    std::vector<Slot> cells_;
};

}  // namespace kestrin::ui
