/*
 * Turns "teacher:course" cell texts into two lines and shrinks the font one point at a time, down
 * to 7 points, until the wider line fits the cell; only the style option used for drawing changes.
 */
#include "ui/two_line_cells.h"

#include <QFontMetrics>

namespace kestrin::ui {

namespace {

constexpr int kSmallestPoints = 7;
constexpr int kSideMargin = 6;  // pixels the cell keeps free beside its text

int widestLine(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& line : text.split(QChar::LineSeparator))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

}  // namespace

QString TwoLineText(const QString& text) {
    QString out = text;
    // A colon at the start or at the very end leaves the text on one line, so ":语文" and "王芳:" are
    // drawn as they are; only the first colon breaks.
    if (const auto colon = out.indexOf(QLatin1Char(':')); colon > 0 && colon + 1 < out.size())
        out[colon] = QChar::LineSeparator;
    return out;
}

void TwoLineCells::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Rows above firstRow_ and empty cells are drawn by the base delegate unchanged.
    if (index.row() < firstRow_ || option->text.isEmpty()) return;
    option->text = TwoLineText(option->text);
    // No ellipsis: the font shrinks instead, and below 7 points the text may still run past the
    // cell.
    option->textElideMode = Qt::ElideNone;
    // Smaller type before a cut: the course is the point of the cell.
    const int room = option->rect.width() - kSideMargin;
    // A cell narrower than the margin leaves the font alone; otherwise each pass takes one point
    // off until the wider line fits.
    while (room > 0 && option->font.pointSize() > kSmallestPoints && widestLine(option->font, option->text) > room)
        option->font.setPointSize(option->font.pointSize() - 1);
}

}  // namespace kestrin::ui
