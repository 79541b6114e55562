// Writing a report's list to a one-sheet workbook: a header row, then one
// row per list row. The file name gets ".xls" when it says neither ".xls"
// nor ".xlsx"; a ".xlsx" name gets .xlsx content.
#pragma once

#include "common/prompter.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kestrin {

inline constexpr const char* kExportFailed = "数据导出到excel失败，请确保该excel文件没有被打开，然后重试！";

// What the user reads when saving an export failed: the reason the save gave
// when there is one, else the sentence `specified`.
std::string ExportFailedText(const std::string& specified, const std::string& reason);

// The messages of one export.
struct ListExportTexts {
    std::string empty;                   // the list is empty
    std::string createFailed;            // the sheet could not be made
    std::string succeeded;               // a format with one %s, the path
    bool askToOpen = false;              // the success text is a yes/no question ("…是否为您打开")
    std::string failed = kExportFailed;  // the workbook could not be saved
    std::string title = kReminderTitle;  // of the success message or question
};

// One cell of an exported list: a text, or a count written as a number so
// that the spreadsheet can add it up.
struct ListCell {
    ListCell(std::string t) : text(std::move(t)) {}
    ListCell(const char* t) : text(t) {}
    ListCell(int n) : number(n) {}
    std::string text;
    std::optional<double> number;
};
using ListRows = std::vector<std::vector<ListCell>>;

struct ListExportResult {
    std::filesystem::path path;
    bool openRequested = false;  // the user asked to see the folder
};

std::filesystem::path ReportFileName(const std::filesystem::path& requested);

std::optional<ListExportResult> ExportList(const std::string& sheetName, const std::vector<std::string>& headers,
                                           const ListRows& rows, const std::filesystem::path& file,
                                           const ListExportTexts& texts, Prompter& prompter);

}  // namespace kestrin
