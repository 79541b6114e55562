/*
 * Helpers shared by the 选班排课 tabs. FillTable sizes a table to the headers and rows and reuses
 * existing items, setting text only where it differs and setting flags on every cell, all with the
 * table's signals blocked. MakeTable gives the common look. PrintMenuButton attaches a menu whose
 * actions ask for sheets at the moment they are triggered.
 */
#include "ui/electives_tables.h"

#include "ui/print_commands.h"

#include <QHeaderView>
#include <QMenu>
#include <QSignalBlocker>

namespace kestrin::ui {

void FillTable(QTableWidget* table, const QStringList& headers, const TextRows& rows, bool editable) {
    // Blocked so that filling never emits itemChanged, which the tabs take as a user edit.
    const QSignalBlocker quiet(table);
    table->setColumnCount(static_cast<int>(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    table->setRowCount(static_cast<int>(rows.size()));
    const Qt::ItemFlags flags =
        Qt::ItemIsEnabled | Qt::ItemIsSelectable | (editable ? Qt::ItemIsEditable : Qt::NoItemFlags);
    // Rows shorter than the headers are padded with empty cells; texts beyond the column count are
    // dropped.
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c) {
            const auto& row = rows[static_cast<std::size_t>(r)];
            const QString text =
                c < static_cast<int>(row.size()) ? QString::fromStdString(row[static_cast<std::size_t>(c)]) : QString();
            // Existing items are kept, so an item being edited is not replaced.
            QTableWidgetItem* item = table->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                table->setItem(r, c, item);
            }
            // Text is set only when it differs, leaving unchanged cells alone.
            if (item->text() != text) item->setText(text);
            item->setFlags(flags);
        }
}

QTableWidget* MakeTable(QWidget* parent) {
    auto* table = new QTableWidget(parent);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->setDefaultSectionSize(22);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

QPushButton* PrintMenuButton(const char* text, QWidget* owner, Prompter& prompter,
                             std::function<std::vector<PrintSheet>()> sheets) {
    auto* button = new QPushButton(QString::fromUtf8(text), owner);
    auto* menu = new QMenu(button);
    const std::pair<PrintOutput, const char*> outputs[] = {
        {PrintOutput::Printer, "打印..."}, {PrintOutput::Preview, "打印预览"}, {PrintOutput::Pdf, "导出PDF..."}};
    for (const auto& [output, label] : outputs)
        QObject::connect(menu->addAction(QString::fromUtf8(label)), &QAction::triggered, owner,
                         [output, owner, &prompter, sheets] { OutputSheets(output, sheets(), owner, prompter); });
    button->setMenu(menu);
    return button;
}

}  // namespace kestrin::ui
