/*
 * Paints a check list into a table and routes row and header clicks to callbacks; each connection
 * lasts as long as its context object.
 */
#include "ui/check_tables.h"

#include "ui/pick_lists.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace kestrin::ui {

void PaintCheckList(QTableWidget* table, const CheckList& list) {
    // Signals stay blocked while items, ticks and selection are set, so painting does not feed
    // back into the handlers.
    const QSignalBlocker block(table);
    std::vector<std::vector<std::string>> texts;
    for (const CheckRow& row : list.rows()) texts.push_back(row.cells);
    FillTable(table, texts);
    // Only column 0 carries the tick; a row without a first item is skipped.
    for (int r = 0; r < static_cast<int>(list.rows().size()); ++r)
        if (QTableWidgetItem* item = table->item(r, 0))
            item->setCheckState(list.rows()[r].ticked ? Qt::Checked : Qt::Unchecked);
    if (const std::optional<int> current = list.current())
        table->selectRow(*current);
    else
        table->clearSelection();
}

void OnRowClicked(QTableWidget* table, QObject* context, std::function<void(int row)> clicked) {
    QObject::connect(table, &QTableWidget::cellClicked, context,
                     [clicked = std::move(clicked)](int row, int) { clicked(row); });
}

void OnHeaderClicked(QTableWidget* table, QObject* context, std::function<void()> clicked) {
    table->horizontalHeader()->setSectionsClickable(true);
    // The section index is dropped, so every column header acts the same.
    QObject::connect(table->horizontalHeader(), &QHeaderView::sectionClicked, context,
                     [clicked = std::move(clicked)](int) { clicked(); });
}

}  // namespace kestrin::ui
