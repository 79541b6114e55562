// Writing the data workbook: one sheet per kind of data, in the order the
// import reads them back, each after its progress step.
#include "exchange/data_workbook.h"

#include "exchange/data_workbook_layout.h"
#include "exchange/data_workbook_settings.h"
#include "exchange/electives_sheets.h"
#include "exchange/master_sheets.h"
#include "reports/list_export.h"
#include "workbook/workbook_error.h"
#include "workbook/workbook_io.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kestrin {

namespace dw = data_workbook;
using spreadsheet::Sheet;
using spreadsheet::Workbook;

namespace {

// Grade rows written later land on top of these cleared rows, so a workbook always carries 99 rows
// of this sheet and rows past the last grade stay cleared.
constexpr int kGradeBlankRows = 99;      // "年级" is cleared over rows 1..99 first
// A course met once rows 1..1999 are taken gets no row, and its hours are not written for any
// class.
constexpr int kMaxCourseRows = 2000;     // course rows of "课程", "晚课时", "早课时"
// Classes go in columns 3..1999, so at most 1997 classes reach these sheets; later classes are
// left out.
constexpr int kMaxCourseColumns = 2000;  // class columns of the same sheets

// Writes the data sheets in the order WriteDataWorkbook calls them. Every writer starts with
// add(), so a sheet the workbook refuses produces one message and no rows, and the export moves on
// to the next sheet.
class ExportWriter {
public:
    ExportWriter(const SchoolModel& m, Workbook& wb, Prompter& prompter) : m_(m), wb_(wb), prompter_(prompter) {}

    // A new sheet, or null after the sheet's own failure message.
    Sheet* add(std::string_view name, const char* failure) {
        // Only the first of the two error paths is handled here; a null sheet is returned for the
        // caller to check.
        Sheet* sheet = wb_.addSheet(name);
        if (!sheet) prompter_.inform(failure, kReminderTitle);
        return sheet;
    }

    // Calendar in row 1 and the school's name, year and term before it.
    void schoolInfo() {
        Sheet* s = add(dw::kSchoolSheet, "创建【学校信息】表失败，请联系管理员修复");
        if (!s) return;
        // The headers sit in row 0 and the values in row 1, column for column, which is where the
        // import's schoolInfo reads them back.
        dw::WriteHeaders(*s, {"学校名称", "学年度", "学期", "每周天数", "每天节数", "上午节数", "下午节数",
                              "晚自习节数", "早自习节数"});
        const SchoolInfo& info = m_.info;
        s->setText(1, 0, info.schoolName);
        s->setText(1, 1, info.schoolYear);
        s->setText(1, 2, std::to_string(info.term));
        // These six calendar values fill columns 3..8 in header order, so the import can check
        // that periodsPerDay equals the sum of the four segments.
        const int values[] = {info.daysPerWeek,      info.periodsPerDay,  info.morningPeriods,
                              info.afternoonPeriods, info.eveningPeriods, info.earlyPeriods};
        for (int i = 0; i < 6; ++i) s->setNumber(1, 3 + i, values[i]);
    }

    void grades() {
        Sheet* s = add(dw::kGradeSheet, "创建【年级】表失败，请联系管理员修复");
        if (!s) return;
        dw::WriteHeaders(*s, {"年级名称", "班级数"});
        // The third argument is the width of the closing row, matching the two data columns plus
        // one.
        for (int r = 1; r <= kGradeBlankRows; ++r) dw::WriteClosingRow(*s, r, 3);
        int row = 1;
        for (const Grade& g : m_.grades) {
            s->setText(row, 0, g.name);
            s->setNumber(row, 1, g.classCount);
            ++row;
        }
    }

    void dayPeriods() {
        Sheet* s = add(dw::kDayPeriodSheet, "增加【课时】表失败，请联系管理员修复");
        if (!s) return;
        // Row 0 gets the day names in columns 1..kMaxDays, with kDayNames indexed by day number;
        // column 0 is left for the grade names below.
        for (int d = 1; d <= kMaxDays; ++d) s->setText(0, d, kDayNames[static_cast<std::size_t>(d)]);
        int row = 1;
        for (const Grade& g : m_.grades) {
            s->setText(row, 0, g.name);
            for (int d = 1; d <= kMaxDays; ++d)
                if (g.dayPeriods[d] != 0) s->setNumber(row, d, g.dayPeriods[d]);
            ++row;
        }
    }

    // The capacity of the first class that has the course: its entry's own,
    // or the grade catalogue's when the entry has none.
    int capacityOf(const SchoolClass& c, const CourseHours& e) const {
        // Any positive capacity on the class entry wins; 0 or less falls through to the grade
        // catalogue.
        if (e.capacity > 0) return e.capacity;
        const Grade* g = m_.FindGrade(c.gradeName);
        const CourseHours* course =
            g ? g->courses.findIf([&](const CourseHours& k) { return k.course == e.course; }) : nullptr;
        // Returns 0 when the class's grade or the catalogue course is missing.
        return course ? course->capacity : 0;
    }

    // "课程", "晚课时" or "早课时": a row per course (met first in some class),
    // a column per class, the class's hours where they cross.
    void courseHours(std::string_view name, float CourseHours::*hours) {
        Sheet* s = add(name, "创建【课程】表失败，请和管理员联系");
        if (!s) return;
        dw::WriteHeaders(*s, {"课程容量", "是否主科", "课程名称"});
        std::vector<std::string> rows;  // course of row 1, 2, ...
        // Columns 0..2 hold capacity, main flag and course name, so classes start at column 3.
        int column = 3;
        for (const SchoolClass& c : m_.classes) {
            if (column >= kMaxCourseColumns) break;
            s->setText(0, column, c.name);
            c.forEachEntry([&](const CourseHours& e) {
                // A linear search keeps the rows in first-met order; the row of rows[i] is i + 1.
                auto found = std::find(rows.begin(), rows.end(), e.course);
                if (found == rows.end()) {
                    // The guard stops the list at 1999 entries, so the closing row still fits
                    // below 2000.
                    if (static_cast<int>(rows.size()) >= kMaxCourseRows - 1) return;  // rows 1..1999
                    rows.push_back(e.course);
                    found = rows.end() - 1;
                    const int row = static_cast<int>(rows.size());
                    // Capacity and the main flag come only from the class where the course is
                    // first met; later classes with the same course add only their hours.
                    s->setNumber(row, 0, capacityOf(c, e));
                    // Any isMain other than 1 is written as 0.
                    s->setNumber(row, 1, e.isMain == 1 ? 1 : 0);
                    s->setText(row, 2, e.course);
                }
                // The hours go into the row of the course and the column of the current class. For
                // example, a course at rows[2] lands in row 3.
                s->setNumber(static_cast<int>(found - rows.begin()) + 1, column, e.*hours);
            });
            ++column;
        }
        // The closing row goes right under the last course. With 3 courses it is row 4; with none
        // it is row 1.
        dw::WriteClosingRow(*s, static_cast<int>(rows.size()) + 1, 3);
    }

    void teachers() {
        Sheet* s = add(dw::kTeacherSheet, "添加【教师】表失败，请联系管理员处理");
        if (!s) return;
        dw::ListWriter list(*s, {"教师姓名", "锁定状态", "所属教研组"});
        // A locked teacher gets dw::kLockedText in the second column; an unlocked one leaves the
        // column empty.
        for (const Teacher& t : m_.teachers) list.append({t.name, t.locked ? dw::kLockedText : "", t.group});
    }

    // Every course of every grade: the first grade's catalogue (main courses,
    // then minor ones), then what later grades and the classes add.
    std::vector<std::string> assignmentCourses() const {
        std::vector<std::string> courses;
        auto note = [&](const std::string& course) {
            // Empty course names are dropped, and each name is kept once, at its first place.
            if (!course.empty() && std::find(courses.begin(), courses.end(), course) == courses.end())
                courses.push_back(course);
        };
        for (const Grade& g : m_.grades) {
            for (const CourseHours& e : g.courses)
                if (e.isMain == 1) note(e.course);
            for (const CourseHours& e : g.courses)
                if (e.isMain != 1) note(e.course);
        }
        // Courses found only in class entries come last, so every entry with a name has a row in
        // the assignment sheet.
        for (const SchoolClass& c : m_.classes) c.forEachEntry([&](const CourseHours& e) { note(e.course); });
        return courses;
    }

    void assignments() {
        Sheet* s = add(dw::kAssignmentSheet, "创建【教师任课】表失败，请联系管理员处理");
        if (!s) return;
        const std::vector<std::string> courses = assignmentCourses();
        // Row i + 1 holds courses[i]; row 0 is the class header row.
        for (std::size_t i = 0; i < courses.size(); ++i) s->setText(static_cast<int>(i) + 1, 0, courses[i]);
        int column = 1;
        for (const SchoolClass& c : m_.classes) {
            s->setText(0, column, c.name);
            c.forEachEntry([&](const CourseHours& e) {
                const auto at = std::find(courses.begin(), courses.end(), e.course);
                // Entries without a teacher leave the cell empty, and a class without the course
                // leaves it empty too.
                if (at != courses.end() && !e.teacher.empty())
                    s->setText(static_cast<int>(at - courses.begin()) + 1, column, e.teacher);
            });
            ++column;
        }
    }

    void exclusions() {
        Sheet* s = add(dw::kExclusionSheet, "创建【互斥】表失败，请联系管理员修复");
        if (!s) return;
        dw::ListWriter list(*s, {"教师一", "教师二"});
        for (const Teacher& t : m_.teachers)
            if (!t.excludedTeacher.empty()) list.append({t.name, t.excludedTeacher});
    }

    // Slots the user blocked (state 0), days 1..7 and periods 1..14.
    template <typename List>
    void blockedSlots(std::string_view name, std::string_view ownerHeader, const List& owners, const char* failure) {
        Sheet* s = add(name, failure);
        if (!s) return;
        dw::ListWriter list(*s, {ownerHeader, "星期", "节次", "备注"});
        // Used for both teachers and classes; each owner needs a name and a slotState grid indexed
        // by day 1..kMaxDays and period 1..kMaxUsablePeriods.
        for (const auto& owner : owners)
            for (int d = 1; d <= kMaxDays; ++d)
                for (int p = 1; p <= kMaxUsablePeriods; ++p)
                    if (owner.slotState.at(d, p) == kSlotBlocked)
                        list.append({owner.name, std::to_string(d), std::to_string(p), dw::kBlockedText});
    }

    void consecutive() {
        Sheet* s = add(dw::kConsecutiveSheet, "创建【连堂】表失败，请联系管理员处理");
        if (!s) return;
        dw::ListWriter list(*s, {"班级", "课程", "连堂次数"});
        for (const SchoolClass& c : m_.classes)
            c.forEachEntry([&](const CourseHours& e) {
                // Only entries with a positive count are listed; 0 means no double periods.
                if (e.consecutive > 0) list.append({c.name, e.course, e.consecutive});
            });
    }

    void mergedGroups() {
        Sheet* s = add(dw::kMergedSheet, "创建【合班】表失败，请联系管理员处理");
        if (!s) return;
        dw::ListWriter list(*s, {"教师", "课程", "班级1", "班级2", "班级3", "班级4", "班级5"});
        const MergedGroupTable& t = m_.mergedGroups;
        // rowCount is clamped to 0..kMaxRowsInUse, so a negative count writes nothing and an
        // oversized one stops at the limit.
        const int count = std::clamp(t.rowCount(), 0, MergedGroupTable::kMaxRowsInUse);
        // Table rows start at 1, and all seven columns are copied, empty ones included.
        for (int r = 1; r <= count; ++r)
            list.append({t.at(r, 0), t.at(r, 1), t.at(r, 2), t.at(r, 3), t.at(r, 4), t.at(r, 5), t.at(r, 6)});
    }

    // The placement characteristics the user set (quality other than "not set").
    void features() {
        Sheet* s = add(dw::kFeatureSheet, "创建【课程特征】表失败，请联系管理员处理");
        if (!s) return;
        dw::ListWriter list(*s, {"班级", "课程", "星期", "节次", "标志"});
        for (const SchoolClass& c : m_.classes)
            c.forEachEntry([&](const CourseHours& e) {
                for (int d = 1; d <= kMaxDays; ++d)
                    for (int p = 1; p <= kMaxUsablePeriods; ++p)
                        if (const int quality = e.slotQuality.at(d, p); quality != kQualityNotSet)
                            list.append({c.name, e.course, d, p, dw::FeatureFlagText(quality)});
            });
    }

    void dayTexts() {
        Sheet* s = add(dw::kDayTextSheet, "创建【课时分布】表失败，请联系管理员处理");
        if (!s) return;
        dw::ListWriter list(*s, {"年级", "课程", "星期", "节次"});
        for (const Grade& g : m_.grades)
            for (const CourseHours& e : g.courses)
                for (int d = 1; d <= kMaxDays; ++d)
                    if (!e.dayTexts[d].empty()) list.append({g.name, e.course, d, e.dayTexts[d]});
    }

    void fixedLessons() {
        Sheet* s = add(dw::kFixedSheet, "创建【手工预排】表失败，请联系管理员处理");
        if (!s) return;
        dw::ListWriter list(*s, {"班级", "星期", "节次", "课程"});
        for (const SchoolClass& c : m_.classes)
            for (int d = 1; d <= kMaxDays; ++d)
                for (int p = 1; p <= kMaxUsablePeriods; ++p)
                    if (const std::string& text = c.fixedLessons.at(d, p); !text.empty())
                        list.append({c.name, d, p, text});
    }

    // A row per class and per course of each room; a room bound to nothing
    // yet still gets one row, so that it is not lost.
    void rooms() {
        Sheet* s = add(dw::kRoomSheet, "创建【公共教室】表失败，请联系管理员处理");
        if (!s) return;
        dw::ListWriter list(*s, {"教室名称", "容量（班）", "班级", "课程"});
        // A room with 2 classes and 1 course gives 3 rows: the class rows leave the course column
        // empty, and the course row leaves the class column empty.
        for (const PublicRoom& room : m_.rooms) {
            for (const std::string& c : room.classes) list.append({room.name, room.capacity, c});
            for (const std::string& c : room.courses) list.append({room.name, room.capacity, "", c});
            // The room's name and capacity are kept even without bindings.
            if (room.classes.empty() && room.courses.empty()) list.append({room.name, room.capacity});
        }
    }

    void renames() {
        Sheet* s = add(dw::kRenameSheet, "创建【班级】表失败，请联系管理员处理");
        if (!s) return;
        dw::ListWriter list(*s, {"班级名称"});
        for (const SchoolClass& c : m_.classes)
            if (c.renameRecord.find(':') != std::string::npos) list.append({c.renameRecord});
    }

    void pending() {
        Sheet* s = add(dw::kPendingSheet, "创建【待排课】表失败，请联系管理员处理");
        if (!s) return;
        dw::ListWriter list(*s, {"班级", "课表"});
        for (const SchoolClass& c : m_.classes)
            for (int i = 1; i <= kPendingSlots; ++i)
                if (!c.pending[i].empty()) list.append({c.name, c.pending[i]});
    }

private:
    const SchoolModel& m_;
    Workbook& wb_;
    Prompter& prompter_;
};

// The columns an .xls sheet has; "课程" and its kin need three more than the
// school has classes.
constexpr std::size_t kXlsColumns = 256;
// 253 classes need 256 columns and still fit; 254 classes need 257 and force .xlsx.
bool fitsXls(const SchoolModel& m) { return m.classes.size() + 3 <= kXlsColumns; }

}  // namespace

std::filesystem::path DataWorkbookFileName(const std::filesystem::path& chosen) {
    // A name whose extension formatFromExtension accepts, and whose stem is not empty, is kept.
    // Anything else gets ".xls" appended, so "school" becomes "school.xls" and "a.xlsx" stays as
    // it is.
    if (spreadsheet::formatFromExtension(chosen) && chosen.stem() != "") return chosen;
    std::filesystem::path out = chosen;
    out += ".xls";
    return out;
}

void WriteDataWorkbook(const SchoolModel& model, Workbook& workbook, Prompter& prompter, ProgressSink& progress) {
    // The import looks sheets up by name, so the order of writing here only decides the progress
    // steps and the sheet order in the file.
    ExportWriter w(model, workbook, prompter);
    progress.post(10, "学校信息保存中,请稍等......");
    w.schoolInfo();
    w.grades();
    progress.post(20, "课时信息保存中,请稍等......");
    w.dayPeriods();
    progress.post(30, "课程名单保存中,请稍等......");
    w.courseHours(dw::kCourseSheet, &CourseHours::weeklyHours);
    w.courseHours(dw::kEveningSheet, &CourseHours::eveningHours);
    w.courseHours(dw::kEarlySheet, &CourseHours::earlyHours);
    progress.post(35, "教师名单保存中,请稍等......");
    w.teachers();
    progress.post(40, "任课信息保存中,请稍等......");
    w.assignments();
    progress.post(50, "互斥数据保存中,请稍等......");
    w.exclusions();
    progress.post(60, "教师课表约束保存中,请稍等......");
    w.blockedSlots(dw::kTeacherBlockSheet, "教师", model.teachers, "创建【教师课表约束】表失败，请联系管理员修复");
    progress.post(70, "班级课表约束保存中,请稍等......");
    w.blockedSlots(dw::kClassBlockSheet, "班级", model.classes, "创建【班级课表约束】表失败，请联系管理员修复");
    progress.post(80, "连堂数据保存中,请稍等......");
    w.consecutive();
    progress.post(90, "合班数据保存中,请稍等......");
    w.mergedGroups();
    progress.post(97, "排课特征保存中,请稍等......");
    w.features();
    progress.post(98, "课时分布保存中,请稍等......");
    w.dayTexts();
    progress.post(99, "手工预排数据保存中,请稍等......");
    w.fixedLessons();
    progress.post(99, "公共教室数据保存中,请稍等......");
    w.rooms();
    progress.post(99, "班级数据保存中,请稍等......");
    w.renames();
    // The class and teacher timetable sheets are written by their own writers, between the rename
    // sheet and the pending lessons.
    WriteClassMasterSheet(model, workbook, prompter);
    WriteTeacherMasterSheet(model, workbook, prompter);
    progress.post(99, "待排课数据保存中,请稍等......");
    w.pending();
    progress.post(99, "排课设置保存中,请稍等......");
    dw::WriteSettingsSheets(model, workbook, prompter);
    dw::WriteElectivesSheets(model, workbook, prompter);
}

std::optional<std::filesystem::path> ExportDataWorkbook(const SchoolModel& model, const std::filesystem::path& chosen,
                                                        Prompter& prompter, ProgressSink& progress, Profile* profile) {
    // An empty path still ends the progress at kPercentScale, so the worker's bar finishes.
    if (chosen.empty()) {
        progress.post(kPercentScale, kExportDoneProgress);
        return std::nullopt;
    }
    std::filesystem::path file = DataWorkbookFileName(chosen);
    // DataWorkbookFileName returns either a name whose extension was accepted or one ending in
    // .xls, which is why the optional is dereferenced without a check.
    spreadsheet::FileFormat format = *spreadsheet::formatFromExtension(file);
    // Only the .xls case is checked; an .xlsx name is kept whatever the class count.
    if (format == spreadsheet::FileFormat::Xls && !fitsXls(model)) {
        format = spreadsheet::FileFormat::Xlsx;
        file.replace_extension(".xlsx");
        prompter.inform("学校有" + std::to_string(model.classes.size()) +
                            "个班级，.xls工作表只有256列，容纳不下；数据改为导出到.xlsx工作簿：" + file.string(),
                        kReminderTitle);
    }
    // The path is stored before writing, so it is remembered even when the save fails.
    if (profile) profile->setText(profile_keys::kSavePath, profile_keys::kDataWorkbook, file.string());

    std::optional<std::filesystem::path> written;
    try {
        Workbook workbook(format);
        WriteDataWorkbook(model, workbook, prompter, progress);
        // written is set only on a successful save; a failed save reports its error text and
        // returns nothing.
        if (spreadsheet::SaveResult saved = spreadsheet::saveWorkbook(workbook, file, format); saved)
            written = file;
        else
            prompter.inform(ExportFailedText(kExportFailed, saved.error), kReminderTitle);
    } catch (const std::exception& e) {
        // The writing stopped part-way: nothing is saved.
        prompter.inform(e.what(), kAppTitle);
    }
    // The closing message and progress are posted on every path past the empty-path check, whether
    // the save succeeded or not.
    prompter.inform("导出到excel结束", kReminderTitle);
    progress.post(kPercentScale, kExportDoneProgress);
    return written;
}

std::unique_ptr<WorkerCommand> MakeExportDataWorkbookCommand(
    std::filesystem::path chosen, Prompter& prompter, Profile* profile,
    std::function<void(const std::optional<std::filesystem::path>&)> done) {
    // The prompter is captured by reference and the profile by pointer, so both must outlive the
    // command. done, when set, receives the same result the export returned.
    return MakeWorkerCommand(kPercentScale, [chosen = std::move(chosen), &prompter, profile, done = std::move(done)](
                                                SchoolModel& model, ProgressSink& progress, std::stop_token) {
        const auto written = ExportDataWorkbook(model, chosen, prompter, progress, profile);
        if (done) done(written);
    });
}

}  // namespace kestrin
