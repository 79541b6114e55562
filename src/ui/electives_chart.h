// The combinations of the grade as a bar chart: one bar per combination
// ("物化生"), as tall as its number of students, most first, the count above
// and the combination below each bar. Painted by hand; it only shows what
// it is given.
#pragma once

#include "scheduler/sectioning_report.h"

#include <QWidget>

#include <vector>

namespace kestrin::ui {

class CombinationChart final : public QWidget {
    Q_OBJECT
public:
    explicit CombinationChart(QWidget* parent = nullptr);
    void setCombinations(std::vector<CombinationCount> combinations);
    const std::vector<CombinationCount>& combinations() const { return combinations_; }
    // How many bars the last paint drew (for the tests).
    int paintedBars() const { return paintedBars_; }
    QSize sizeHint() const override { return {520, 240}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<CombinationCount> combinations_;
    int paintedBars_ = 0;
};

}  // namespace kestrin::ui
