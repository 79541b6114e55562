// How a timetable cell is drawn: "王芳:语文" on two lines, the teacher (or
// the class) above the course, in a font made smaller until the longer line
// fits the cell, so a narrow column never cuts the course off. Only the
// drawing changes: the cell's text, tooltip and copy stay one line.
#pragma once

#include <QString>
#include <QStyledItemDelegate>

namespace kestrin::ui {

// The cell text with its first ":" turned into a line break (the line
// separator, which the item views' text layout breaks at).
QString TwoLineText(const QString& text);

class TwoLineCells final : public QStyledItemDelegate {
public:
    // Rows above `firstRow` (the headers of a table drawn as cells) keep one line.
    explicit TwoLineCells(QObject* parent, int firstRow = 0) : QStyledItemDelegate(parent), firstRow_(firstRow) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int firstRow_;
};

}  // namespace kestrin::ui
