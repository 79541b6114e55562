// Small pieces the data-entry steps share: the list tables with whole-row
// multiple selection, the names of the selected rows, combo boxes of numbers.
#pragma once

#include <QComboBox>
#include <QStringList>
#include <QTableWidget>

#include <string>
#include <vector>

namespace kestrin::ui {

inline QString qs(const std::string& text) { return QString::fromStdString(text); }
inline std::string us(const QString& text) { return text.toStdString(); }

// A read-only list whose rows are chosen whole, several with Ctrl or Shift.
QTableWidget* MakeListTable(const QStringList& headers, QWidget* parent);
// Fills a list table; each row a list of texts.
void FillListTable(QTableWidget* table, const std::vector<QStringList>& rows);
// The texts of column `column` in the chosen rows, top to bottom.
std::vector<std::string> SelectedNames(const QTableWidget* table, int column = 0);
// A combo box offering the numbers first..last.
QComboBox* MakeNumberCombo(int first, int last, QWidget* parent);
// Shows a number without telling the page (no signal).
void ShowNumber(QComboBox* combo, int value);

}  // namespace kestrin::ui
