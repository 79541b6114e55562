// Small helpers of the 选班排课 window's tabs: tables filled from rows of
// texts (the items are kept and their texts set, so a table can be filled
// again while one of its cells is being edited), and a button whose menu
// prints, previews or writes a PDF of the sheets it is given at the click.
#pragma once

#include "common/prompter.h"
#include "editing/print_sheets.h"

#include <QPushButton>
#include <QStringList>
#include <QTableWidget>

#include <functional>
#include <string>
#include <vector>

namespace kestrin::ui {

using TextRows = std::vector<std::vector<std::string>>;

// The table holds the headers and rows; with `editable` false no cell can be typed over.
void FillTable(QTableWidget* table, const QStringList& headers, const TextRows& rows, bool editable = false);
// A table with whole-row selection and a stretching last column.
QTableWidget* MakeTable(QWidget* parent);

QPushButton* PrintMenuButton(const char* text, QWidget* owner, Prompter& prompter,
                             std::function<std::vector<PrintSheet>()> sheets);

}  // namespace kestrin::ui
