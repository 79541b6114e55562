/*
 * Builds and fills the read-only list tables and number combo boxes that the entry pages share,
 * and reads back the names in the selected rows.
 */
#include "ui/entry_widgets.h"

#include <QHeaderView>
#include <QSignalBlocker>

#include <set>

namespace kestrin::ui {

QTableWidget* MakeListTable(const QStringList& headers, QWidget* parent) {
    auto* t = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    t->setHorizontalHeaderLabels(headers);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::ExtendedSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

void FillListTable(QTableWidget* table, const std::vector<QStringList>& rows) {
    // Signals stay blocked while the rows are replaced, and the selection is cleared first so that
    // no old rows remain chosen.
    const QSignalBlocker quiet(table);
    table->clearSelection();
    table->setRowCount(static_cast<int>(rows.size()));
    // Short rows leave their remaining cells empty, and texts beyond the column count are dropped:
    // a row {"A"} in a two-column table gives "A" and an empty cell.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            table->setItem(r, c, new QTableWidgetItem(c < rows[r].size() ? rows[r][c] : QString()));
}

std::vector<std::string> SelectedNames(const QTableWidget* table, int column) {
    // selectedIndexes lists every selected cell, so the set keeps each row once and in ascending
    // order. Rows with no item in the column are skipped.
    std::set<int> rows;
    for (const QModelIndex& index : table->selectionModel()->selectedIndexes()) rows.insert(index.row());
    std::vector<std::string> names;
    for (int r : rows)
        if (const QTableWidgetItem* item = table->item(r, column)) names.push_back(us(item->text()));
    return names;
}

QComboBox* MakeNumberCombo(int first, int last, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    for (int n = first; n <= last; ++n) combo->addItem(QString::number(n), n);
    return combo;
}

void ShowNumber(QComboBox* combo, int value) {
    const QSignalBlocker quiet(combo);
    // findData looks up the number stored as item data. A value that is not offered gives -1,
    // which leaves no item shown.
    combo->setCurrentIndex(combo->findData(value));
}

}  // namespace kestrin::ui
