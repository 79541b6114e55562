/*
 * Paints the bar by turning the position within the range into a filled pixel width; setPosition
 * repaints only when that width changes.
 */
#include "ui/progress_bar.h"

#include <QPainter>

#include <algorithm>

namespace kestrin::ui {

CMyProgress::CMyProgress(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(22);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CMyProgress::setRange(int lower, int upper) {
    lower_ = lower;
    // Keeps upper above lower so filledWidth never divides by zero; setRange(5, 5) gives the range
    // 5 to 6.
    upper_ = std::max(upper, lower + 1);
    update();
}

int CMyProgress::filledWidth(int position) const {
    // Positions outside the range are clamped. Range 0 to 200, width 300 and position 50 give 0.25
    // × 300 = 75 pixels.
    const double share = double(std::clamp(position, lower_, upper_) - lower_) / double(upper_ - lower_);
    return static_cast<int>(share * width());
}

int CMyProgress::setPosition(int position) {
    const int previous = position_;
    // Compared at the current width, so small steps on a narrow bar skip the repaint.
    const bool redraw = filledWidth(position) != filledWidth(previous);
    position_ = position;
    if (redraw) update();
    return previous;
}

void CMyProgress::setText(const QString& text) {
    text_ = text;
    update();
}

void CMyProgress::setColours(const QColor& fill, const QColor& background) {
    fill_ = fill;
    background_ = background;
    update();
}

void CMyProgress::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int filled = filledWidth(position_);
    painter.fillRect(QRect(0, 0, filled, height()), fill_);
    painter.fillRect(QRect(filled, 0, width() - filled, height()), background_);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, text_);
}

}  // namespace kestrin::ui
