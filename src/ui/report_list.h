// Pieces the report and statistics windows share: their read-only lists,
// their filter boxes and the file dialog of their exports.
#pragma once

#include "reports/list_export.h"

#include <QComboBox>
#include <QStringList>
#include <QTableWidget>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kestrin::ui {

// A list with the given column headers: whole-row selection, grid lines,
// rows 30 pixels high, nothing editable; chosen rows copy as a block.
QTableWidget* MakeReportTable(const QStringList& headers, QWidget* parent);
// A click without Shift or Ctrl: a row clicked to be opened, not added to
// the rows chosen for copying.
bool IsPlainClick();
// Replaces the list's rows.
void FillReportTable(QTableWidget* table, const std::vector<QStringList>& rows);

// A filter box: the "all" entry first, then the names.
QComboBox* MakeFilterBox(const char* all, const std::vector<std::string>& names, QWidget* parent);
// The chosen name, or nothing while the "all" entry is chosen.
std::optional<std::string> ChosenFilter(const QComboBox* box);

// Asks where an export goes ("EXCEL" files); nothing when cancelled.
std::optional<std::filesystem::path> AskExportFile(QWidget* parent);
// Opens the export's folder when the user asked to see it.
void OpenExportFolder(const std::optional<ListExportResult>& result);

inline QString Utf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace kestrin::ui
