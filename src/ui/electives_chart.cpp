/*
 * Paints the grade's elective combinations as a bar chart from the list it was last given, in that
 * list's order. setCombinations stores the list and schedules a repaint. paintEvent scales every
 * bar to the largest count, writes each count above its bar and each combination name below it,
 * and records how many bars it drew.
 */
#include "ui/electives_chart.h"

#include <QPainter>

#include <algorithm>

namespace kestrin::ui {

namespace {

// Space between the widget's edge and the plot area on every side.
constexpr int kMargin = 8;
// Height kept free above the plot for the counts and below it for the names.
constexpr int kLabelHeight = 18;
constexpr int kMaxBarWidth = 56;
const QColor kBarColour(70, 130, 180);

}  // namespace

CombinationChart::CombinationChart(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(160);
    setToolTip(QString::fromUtf8("各选科组合的人数"));
}

void CombinationChart::setCombinations(std::vector<CombinationCount> combinations) {
    combinations_ = std::move(combinations);
    update();
}

void CombinationChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    // Reset before the early return, so a paint that draws no bars reports 0.
    paintedBars_ = 0;
    // For the 520×240 size hint the plot area is 504 wide and 240−26−26 = 188 high.
    const QRect area = rect().adjusted(kMargin, kMargin + kLabelHeight, -kMargin, -kMargin - kLabelHeight);
    if (combinations_.empty() || area.width() <= 0 || area.height() <= 0) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, QString::fromUtf8("还没有学生选科数据"));
        return;
    }
    // Starting at 1 keeps the division in the bar heights from dividing by zero when every count
    // is 0.
    int most = 1;
    for (const auto& c : combinations_) most = std::max(most, c.students);
    const int count = static_cast<int>(combinations_.size());
    // Each combination gets an equal slot; with 6 combinations over 504 pixels a slot is 84 wide.
    const int slot = std::max(1, area.width() / count);
    // Two thirds of the slot, but never under 2 or over 56 pixels: a slot of 84 gives 56.
    const int barWidth = std::clamp(slot * 2 / 3, 2, kMaxBarWidth);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    for (int i = 0; i < count; ++i) {
        const CombinationCount& c = combinations_[static_cast<std::size_t>(i)];
        // A count of 30 against a largest count of 40 gives 188·30/40 = 141 pixels; a count of 0
        // still gets a 1-pixel stub.
        const int height = std::max(1, area.height() * c.students / most);
        const int x = area.left() + i * slot + (slot - barWidth) / 2;
        const QRect bar(x, area.bottom() - height, barWidth, height);
        painter.fillRect(bar, kBarColour);
        ++paintedBars_;
        const QRect above(area.left() + i * slot, bar.top() - kLabelHeight, slot, kLabelHeight);
        painter.drawText(above, Qt::AlignHCenter | Qt::AlignBottom, QString::number(c.students));
        const QRect below(area.left() + i * slot, area.bottom() + 2, slot, kLabelHeight);
        // An empty combination means students who chose nothing and is shown as 未选.
        const QString name = c.combination.empty() ? QString::fromUtf8("未选") : QString::fromStdString(c.combination);
        painter.drawText(below, Qt::AlignHCenter | Qt::AlignTop, name);
    }
}

}  // namespace kestrin::ui
