/*
 * Shows the school timetable held by a SchoolTableSession as one wide table: two header rows, then
 * one row per class, with a name column and one column for each period of each day. A full refresh
 * reloads the session and redraws everything; a change goes to the session, which answers with
 * either a whole redraw or a list of class rows. fill and fillRow both read the session's current
 * table.
 */
#include "ui/school_table_view.h"

#include "editing/timetable_display.h"
#include "ui/two_line_cells.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrin::ui {
namespace {

QTableWidgetItem* headerItem(const QString& text, const QColor& background) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setBackground(background);
    QFont f = item->font();
    f.setBold(true);
    item->setFont(f);
    return item;
}

// The period labels' and the class names' background.
QColor periodColour() { return {235, 241, 222}; }

}  // namespace

CSChoolTabDlg::CSChoolTabDlg(SchoolModel& model, QWidget* parent) : Page(parent), session_(model) {
    auto* title = new QLabel(QString::fromUtf8("学校总课表"), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    title->setFont(bold);
    table_ = new QTableWidget(this);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setDefaultSectionSize(64);
    // Lessons on two lines: rows tall enough for both.
    table_->setItemDelegate(new TwoLineCells(table_, kHeaderRows));
    table_->verticalHeader()->setDefaultSectionSize(2 * table_->fontMetrics().height() + 8);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addWidget(table_, 1);
    refresh();
}

void CSChoolTabDlg::refresh() {
    session_.reload();
    fill();
}

void CSChoolTabDlg::showChange(const ChangeFlags& flags) {
    const SchoolTableSession::Update update = session_.follow(flags);
    // When the session asks for a whole redraw, its row list is not used.
    if (update.whole) return fill();
    for (const int row : update.rows) fillRow(row);
}

void CSChoolTabDlg::fill() {
    const SchoolTable& school = session_.table();
    const int periods = static_cast<int>(school.periodLabels.size());
    table_->clear();
    // clear() removes items but not spans, so the old day spans are dropped separately before the
    // column count changes.
    table_->clearSpans();
    // Example: 5 days of 8 periods give 1 + 5 * 8 = 41 columns, and the second day starts at
    // column 1 + 8 = 9.
    table_->setColumnCount(1 + school.days * periods);
    table_->setRowCount(kHeaderRows + static_cast<int>(school.rows.size()));
    const QColor dayColour(220, 230, 241);
    table_->setItem(0, 0, headerItem(QString::fromUtf8("星期"), dayColour));
    table_->setItem(1, 0, headerItem(QString::fromUtf8("班级>节次"), periodColour()));
    for (int day = 0; day < school.days; ++day) {
        const int first = 1 + day * periods;
        table_->setItem(0, first, headerItem(QString::fromStdString(school.dayHeaders[day]), dayColour));
        if (periods > 1) table_->setSpan(0, first, 1, periods);
        for (int p = 0; p < periods; ++p)
            table_->setItem(1, first + p, headerItem(QString::fromStdString(school.periodLabels[p]), periodColour()));
    }
    for (int r = 0; r < static_cast<int>(school.rows.size()); ++r) fillRow(r);
    table_->resizeColumnToContents(0);
}

void CSChoolTabDlg::fillRow(int r) {
    // The row must exist in the session's current table; fill and showChange pass only indices the
    // session provides.
    const SchoolTable::Row& row = session_.table().rows[static_cast<std::size_t>(r)];
    table_->setItem(kHeaderRows + r, 0, headerItem(QString::fromStdString(row.className), periodColour()));
    // Cell i goes to column 1 + i, which the header rows mark as day i / periods, period i %
    // periods.
    for (int i = 0; i < static_cast<int>(row.cells.size()); ++i) {
        auto* item = new QTableWidgetItem(QString::fromStdString(row.cells[i]));
        item->setTextAlignment(Qt::AlignCenter);
        item->setToolTip(item->text());
        table_->setItem(kHeaderRows + r, 1 + i, item);
    }
}

}  // namespace kestrin::ui
