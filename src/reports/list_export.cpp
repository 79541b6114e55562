/*
 * Writes a list to a one-sheet workbook and reports the outcome through the prompter. ExportList
 * checks for an empty list, settles the file name and format, fills a header row and then the data
 * rows, and saves. On success it either informs or asks whether to open; every failure informs the
 * user and returns nullopt.
 */
#include "reports/list_export.h"

#include "common/text_format.h"
#include "workbook/workbook_io.h"

namespace kestrin {

std::filesystem::path ReportFileName(const std::filesystem::path& requested) {
    const std::string name = requested.filename().string();
    // This is a substring test anywhere in the name, so "a.xls.bak" is kept as it is, while
    // "report" becomes "report.xls".
    if (name.find(".xls") != std::string::npos) return requested;  // ".xls" or ".xlsx"
    return requested.parent_path() / (name + ".xls");
}

std::string ExportFailedText(const std::string& specified, const std::string& reason) {
    if (reason.empty()) return specified;
    // The sentence's advice guesses at the cause; the reason replaces it.
    const std::string failure = specified.substr(0, specified.find("，"));
    return failure + "：" + reason;
}

std::optional<ListExportResult> ExportList(const std::string& sheetName, const std::vector<std::string>& headers,
                                           const ListRows& rows, const std::filesystem::path& file,
                                           const ListExportTexts& texts, Prompter& prompter) {
    if (rows.empty()) {
        prompter.inform(texts.empty, kReminderTitle);
        return std::nullopt;
    }
    const std::filesystem::path path = ReportFileName(file);
    using namespace spreadsheet;
    // Only a name ending in ".xlsx" selects Xlsx; every other name gets Xls.
    const FileFormat format = path.filename().string().ends_with(".xlsx") ? FileFormat::Xlsx : FileFormat::Xls;
    Workbook book(format);
    Sheet* sheet = book.addSheet(sheetName);
    if (!sheet) {
        prompter.inform(texts.createFailed, kReminderTitle);
        return std::nullopt;
    }
    // Headers fill row 0, so data rows start at row 1.
    for (std::size_t c = 0; c < headers.size(); ++c) sheet->setText(0, static_cast<int>(c), headers[c]);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const ListCell& cell = rows[r][c];
            if (cell.number)
                sheet->setNumber(static_cast<int>(r + 1), static_cast<int>(c), *cell.number);
            else
                sheet->setText(static_cast<int>(r + 1), static_cast<int>(c), cell.text);
        }
    if (const SaveResult saved = saveWorkbook(book, path, format); !saved) {
        prompter.inform(ExportFailedText(texts.failed, saved.error), kReminderTitle);
        return std::nullopt;
    }
    ListExportResult result{path, false};
    // The folder of a bare file name is the working folder: say which one.
    std::error_code ec;
    const std::filesystem::path shown = std::filesystem::absolute(path, ec);
    // If making the path absolute fails, the path is shown as it was given.
    const std::filesystem::path& where = ec ? path : shown;
    // A question names the folder; a plain message names the file as it was saved.
    const std::string place = texts.askToOpen ? where.parent_path().string() : path.string();
    const std::string message = Format(texts.succeeded.c_str(), place.c_str());
    if (texts.askToOpen)
        result.openRequested = prompter.askYesNo(message, texts.title);
    else
        prompter.inform(message, texts.title);
    return result;
}

}  // namespace kestrin
