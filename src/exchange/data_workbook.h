// The data workbook: all input data of a school (calendar, grades, classes,
// courses and hours, teachers, assignments, every condition), the fixed and
// pending lessons and the current timetables, one sheet per kind of data.
// Export writes it as .xls (as .xlsx when asked, or when the school has more
// classes than an .xls sheet has columns); import rebuilds the school from an
// .xls or .xlsx file in the same layout, with a message for every row it
// refuses, and the scheduling settings from the sheets after the data.
//
// Both run on the worker thread (progress 0..100); they talk to the user
// only through the Prompter and report progress through the ProgressSink.
#pragma once

#include "common/profile.h"
#include "common/prompter.h"
#include "model/school_model.h"
#include "workbook/workbook.h"
#include "worker/progress.h"
#include "worker/worker_command.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace kestrin {

// Asked on the window thread before an import starts (yes/no).
inline constexpr const char* kImportEraseQuestion = "加载数据将会擦除软件中的现有数据，是否继续";
inline constexpr const char* kExportDoneProgress = "数据保存结束";
inline constexpr const char* kImportDoneText = "数据导入结束";

// The file an export writes: ".xls" is appended unless the name ends in
// ".xls" or ".xlsx".
std::filesystem::path DataWorkbookFileName(const std::filesystem::path& chosen);

// Writes every sheet of the data workbook into `workbook`, posting the
// progress steps. A sheet that cannot be added is reported and skipped.
void WriteDataWorkbook(const SchoolModel& model, spreadsheet::Workbook& workbook, Prompter& prompter,
                       ProgressSink& progress);

// The export command: an empty path means the user cancelled. Writes and
// saves the workbook, remembers the path in the profile (when given) and
// ends with progress 100. Returns the file written, or nothing.
std::optional<std::filesystem::path> ExportDataWorkbook(const SchoolModel& model, const std::filesystem::path& chosen,
                                                        Prompter& prompter, ProgressSink& progress,
                                                        Profile* profile = nullptr);

// Reads every sheet of a loaded workbook into the model (which the caller
// has emptied), with the checks and messages of each sheet, then recounts
// the placed lessons of every course entry.
void ReadDataWorkbook(SchoolModel& model, const spreadsheet::Workbook& workbook, Prompter& prompter,
                      ProgressSink& progress, Profile* profile = nullptr);

// The import command: only ".xls" and ".xlsx" files are read. Once the file
// has been loaded the model is emptied, as for a new project, and rebuilt.
// Returns whether a workbook was read (the model is untouched otherwise).
// The window asks kImportEraseQuestion before, and runs the silent conflict
// check after the command has ended.
bool ImportDataWorkbook(SchoolModel& model, const std::filesystem::path& file, Prompter& prompter,
                        ProgressSink& progress, Profile* profile = nullptr);

// The two commands for the worker (final value 100). `done` (optional) is
// called on the worker thread with the command's result before it ends.
std::unique_ptr<WorkerCommand> MakeExportDataWorkbookCommand(
    std::filesystem::path chosen, Prompter& prompter, Profile* profile = nullptr,
    std::function<void(const std::optional<std::filesystem::path>&)> done = {});
std::unique_ptr<WorkerCommand> MakeImportDataWorkbookCommand(std::filesystem::path file, Prompter& prompter,
                                                             Profile* profile = nullptr,
                                                             std::function<void(bool)> done = {});

}  // namespace kestrin
