// Writing every teacher, class and public-room timetable of the school into
// workbooks shaped by the school's template, with "学校总课表.xls" beside
// them. Runs as a worker command; the plain function serves callers that
// need no thread.
//
//   folder/学校总课表.xls
//   folder/教师课表/<group>/<teacher>课表.xls    (mode 0; else folder/教师课表.xls)
//   folder/班级课表/<grade>/<class>课表.xls      (mode 0; else folder/班级课表.xls)
//   folder/公共教室课表/<room>课表.xls
#pragma once

#include "common/clock.h"
#include "common/prompter.h"
#include "exchange/school_master_workbook.h"
#include "exchange/template_layout.h"
#include "model/school_model.h"
#include "worker/worker_command.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace kestrin::spreadsheet {

enum class TimetableExportMode : int {
    FilePerTimetable = 0,   // "一班一表一教一表"
    BookSideBySide = 1,     // "一班一簿一教一簿横向"
    BookOneBelowOther = 2,  // "一班一簿一教一簿纵向"
};

inline constexpr const char* kUngroupedTeachers = "未分组";

// The choices of the export panel and its style dialog.
struct TimetableExportOptions {
    TimetableExportMode mode = TimetableExportMode::FilePerTimetable;
    bool classTableTeacherNames = true;  // "保存教师姓名"
    bool teacherTableClassNames = true;  // "保存班级名称"
    int summaryTableStyle = kSummaryDefaultStyle;
    TemplateLocation templateLocation;
    std::filesystem::path summaryTemplatePath;
    LocalTime today;  // the date on room timetables
};

struct TimetableExportResult {
    bool templateReady = false;
    int written = 0;                                       // timetable files and workbooks saved
    std::vector<std::string> failures;                     // one line per folder or file not written
    std::optional<std::filesystem::path> createdTemplate;  // made for this export
};

// The progress scale: one step per teacher and per class.
int TimetableProgressTotal(const SchoolModel& model);

// A teacher's group folder or sheet: the group, or "未分组".
std::string TeacherGroupOf(const Teacher& teacher);

// Writes everything into `folder`. A folder or file that cannot be written
// is listed in the result and told to the user once at the end; the export
// goes on with the next one. Ends with the final progress position.
TimetableExportResult SaveTimetables(const SchoolModel& model, const std::filesystem::path& folder,
                                     const TimetableExportOptions& options, ProgressSink& progress, Prompter& prompter,
                                     std::stop_token stop = {});

// SaveTimetables as a worker command (final value: teachers + classes of
// the model it will run on). The result, when asked for, is filled before
// the final report.
std::unique_ptr<WorkerCommand> MakeSaveTimetablesCommand(const SchoolModel& model, std::filesystem::path folder,
                                                         TimetableExportOptions options, Prompter& prompter,
                                                         std::shared_ptr<TimetableExportResult> result = nullptr);

}  // namespace kestrin::spreadsheet
