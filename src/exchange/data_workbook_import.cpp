// Reading the data workbook back: the import command, the order of the
// sheets with their progress steps, and the sheets that build the school's
// frame (calendar, grades and classes, day periods, courses and hours).
#include "exchange/data_workbook.h"
#include "model/limits.h"

#include "common/text_format.h"
#include "exchange/data_workbook_layout.h"
#include "exchange/data_workbook_reader.h"
#include "exchange/data_workbook_settings.h"
#include "exchange/electives_sheets.h"
#include "scheduler/default_rules.h"
#include "workbook/workbook_io.h"

#include <exception>
#include <string>
#include <vector>

namespace kestrin {

namespace dw = data_workbook;

namespace data_workbook {

namespace {
constexpr int kMaxCourseSheetLines = 10000;  // course rows, and class columns, of a course sheet
}  // namespace

const spreadsheet::Sheet* SheetReader::sheet(std::string_view name, std::string_view missingName) {
    // Only a non-empty missingName turns a missing sheet into a message; otherwise null is
    // returned silently.
    const spreadsheet::Sheet* s = wb_.findSheet(name);
    if (!s && !missingName.empty())
        tell(Format("在你指定的excel表格中没有发现%s，请确认你要加载的数据是经过砚川排课软件保存的数据。",
                    std::string(missingName).c_str()));
    return s;
}

void SheetReader::tell(const std::string& text) { prompter_.inform(text, kReminderTitle); }

CourseHours* SheetReader::entryOf(std::string_view className, std::string_view course) {
    // Returns null when the class is unknown, and otherwise whatever FindCourseHours finds in that
    // class.
    SchoolClass* c = m_.FindClass(className);
    return c ? FindCourseHours(*c, course) : nullptr;
}

// Name, year and term in row 1, then the calendar; a calendar that does not
// add up, or lies outside the week, leaves the defaults.
void SheetReader::schoolInfo() {
    const spreadsheet::Sheet* s = sheet(kSchoolSheet, "【学校信息】表");
    if (!s) return;
    SchoolInfo& info = m_.info;
    info.schoolName = s->text(1, 0);
    info.schoolYear = s->text(1, 1);
    info.term = CellInt(*s, 1, 2);
    // The profile gets name, year and term before the calendar is checked, so they are stored even
    // when the calendar is rejected.
    if (profile_) {
        profile_->setText(profile_keys::kSchool, profile_keys::kSchoolName, info.schoolName);
        profile_->setText(profile_keys::kSchool, profile_keys::kSchoolYear, info.schoolYear);
        profile_->setText(profile_keys::kSchool, profile_keys::kTerm, std::to_string(info.term));
    }
    const int days = CellInt(*s, 1, 3), perDay = CellInt(*s, 1, 4), morning = CellInt(*s, 1, 5),
              afternoon = CellInt(*s, 1, 6), evening = CellInt(*s, 1, 7), early = CellInt(*s, 1, 8);
    auto segment = [](int n) { return n >= 0 && n <= kMaxUsablePeriods; };
    // Out-of-range values return silently; SchoolInfo was reset before the import, so the default
    // calendar stays.
    if (!IsValidDay(days) || !segment(morning) || !segment(afternoon) || !segment(evening) || !segment(early) ||
        perDay < 1 || perDay > kMaxUsablePeriods)
        return;
    // The four segments must add up to the periods per day. For example, 8 periods per day with
    // early 1, morning 4, afternoon 3 and evening 0 passes; 9 would be refused with a message.
    if (perDay != early + morning + afternoon + evening) {
        tell("每天的上课节数必须等于上午节数加下午节数加晚上节数，请修改");
        return;
    }
    m_.SetCalendar(days, early, morning, afternoon, evening);
}

// Brackets in a grade name are taken out (the class names add their own);
// a grade needs 1..50 classes, and a school has at most 256 grades, as in
// a project file.
void SheetReader::grades() {
    const spreadsheet::Sheet* s = sheet(kGradeSheet, "【年级】表");
    if (!s) return;
    // Stops at the first empty name or once kMaxGrades grades exist; rows past the limit are not
    // read.
    for (int row = 1; m_.grades.size() < kMaxGrades; ++row) {
        std::string name = CellName(*s, row, 0);
        if (name.empty()) break;
        // Only a closing bracket, ASCII or fullwidth, triggers the stripping and the message.
        if (name.find(')') != std::string::npos || name.find("）") != std::string::npos) {
            name = StripBrackets(std::move(name));
            tell("年级表中的年级名称：" + name + "含有括号，系统已经自动为你去掉括号，");
        }
        const int count = CellInt(*s, row, 1);
        // Rows with a count of 0 or less, or more than kMaxClassesPerGrade, are reported and
        // skipped, and reading goes on with the next row.
        if (count <= 0) {
            tell(name + "的班级数小于等于0，请修改数据后重新导入数据");
            continue;
        }
        if (count > kMaxClassesPerGrade) {
            tell(name + "的班级数大于" + std::to_string(kMaxClassesPerGrade) + "，请修改数据后重新导入数据");
            continue;
        }
        (void)m_.AddGrade(name, count);  // a repeated name is passed over
    }
    // Classes are created only after every grade has been read, which is why renames and the
    // course sheets come after grades.
    m_.CreateAllClasses();
}

// "first name:current name" renames the class of the first name.
void SheetReader::renames() {
    const spreadsheet::Sheet* s = sheet(kRenameSheet);
    if (!s) return;
    for (int row = 1;; ++row) {
        const std::string record = CellName(*s, row, 0);
        if (record.empty()) break;
        const auto colon = record.find(':');
        // Records without a colon are skipped. For "X:Y", the class X becomes Y unless X is
        // missing, Y is empty or Y is already taken.
        if (colon == std::string::npos) continue;
        const std::string newName = record.substr(colon + 1);
        SchoolClass* c = m_.FindClass(std::string_view(record).substr(0, colon));
        if (!c || newName.empty() || m_.FindClass(newName)) continue;
        m_.RenameClass(*c, newName);
    }
}

void SheetReader::dayPeriods() {
    const spreadsheet::Sheet* s = sheet(kDayPeriodSheet, "【课时】表");
    if (!s) return;
    for (int row = 1;; ++row) {
        const std::string gradeName = CellName(*s, row, 0);
        if (gradeName.empty()) break;
        Grade* g = m_.FindGrade(gradeName);
        // An unknown grade skips the whole row, with a message.
        if (!g) {
            tell("课时表中的" + gradeName + "和年级表中的年级名称不一致，请修改数据后重新导入。");
            continue;
        }
        for (int d = 1; d <= kMaxDays; ++d) {
            const int periods = CellInt(*s, row, d);
            // A negative value is read as an unreadable cell; it is reported and only that day is
            // skipped.
            if (periods < 0) {
                tell("课时表中：" + gradeName + "中的周课时数：" + s->text(row, d) +
                     "含有阿拉伯数字以外的字符，系统无法识别，请修改数据后重新导入。");
                continue;
            }
            // 0 and values above kMaxPeriods are passed over silently, leaving the grade's current
            // value.
            if (periods >= 1 && periods <= kMaxPeriods) g->dayPeriods[d] = periods;
        }
    }
}

// One cell per class and course: the catalogue takes the course from the
// first class that has it, the class's entry takes the hours. An empty cell
// means the class does not have the course.
void SheetReader::courseHours(std::string_view sheetName, std::string_view missing, float CourseHours::*hours) {
    const spreadsheet::Sheet* s = sheet(sheetName, missing);
    if (!s) return;
    // Only the weekly sheet feeds the grade catalogue; the evening and early sheets touch class
    // entries only.
    const bool weekly = hours == &CourseHours::weeklyHours;
    std::vector<std::string> courses;
    // The course list ends at the first empty name in column 2, and row i + 1 belongs to
    // courses[i].
    for (int row = 1; row <= kMaxCourseSheetLines; ++row) {
        std::string course = NormaliseBrackets(CellName(*s, row, 2));
        if (course.empty()) break;
        courses.push_back(std::move(course));
    }
    for (int column = 3; column < 3 + kMaxCourseSheetLines; ++column) {
        const std::string className = NormaliseBrackets(CellName(*s, 0, column));
        if (className.empty()) break;
        SchoolClass* c = m_.FindClass(className);
        // A column whose class is unknown is skipped silently, because c stays null and the loop
        // does not run.
        for (int i = 0; c && i < static_cast<int>(courses.size()); ++i) {
            const int row = i + 1;
            if (s->kind(row, column) == spreadsheet::CellKind::Empty) continue;
            const float value = CellHours(*s, row, column);
            const int capacity = CellInt(*s, row, 0);
            const int isMain = CellInt(*s, row, 1) == 1 ? 1 : 0;
            // Values outside their range are dropped silently: weekly hours up to kMaxWeeklyHours,
            // the other kinds up to kMaxExtraHours, capacity up to kMaxCapacity.
            if (value < 0 || capacity < 0 || value > (weekly ? kMaxWeeklyHours : kMaxExtraHours) ||
                capacity > kMaxCapacity)
                continue;
            Grade* g = m_.FindGrade(c->gradeName);
            if (!g) {
                tell("课程表中的" + c->gradeName + "和年级表中的年级名称不一致，请修改数据后重新导入。");
                continue;
            }
            if (weekly) AddCatalogueCourse(*g, courses[i], value, isMain, capacity);
            // An existing entry takes only the hours of this sheet; its capacity and main flag
            // stay as first set.
            if (CourseHours* e = FindCourseHours(*c, courses[i])) {
                e->*hours = value;
                continue;
            }
            // A class without the entry gets a new one, so a course with only evening or early
            // hours still becomes an entry.
            CourseHours entry;
            entry.course = courses[i];
            entry.isMain = isMain;
            entry.capacity = capacity;
            entry.*hours = value;
            AddClassEntry(*c, std::move(entry));
        }
    }
    // This runs after each of the three course sheets, once the entries of that sheet are in
    // place.
    GenerateAllClassDefaults(m_);
}

}  // namespace data_workbook

namespace {

// Runs one sheet's reader; a failure inside it is reported and the import
// goes on with the next sheet.
template <typename F>
void guarded(Prompter& prompter, F&& read) {
    // Whatever the reader changed before the exception stays in the model.
    try {
        read();
    } catch (const std::exception& e) {
        prompter.inform(e.what(), kAppTitle);
    }
}

}  // namespace

void ReadDataWorkbook(SchoolModel& model, const spreadsheet::Workbook& workbook, Prompter& prompter,
                      ProgressSink& progress, Profile* profile) {
    dw::SheetReader r(model, workbook, prompter, profile);
    // step only posts progress; the percentages are shown, not checked.
    auto step = [&](int percent, const char* text) { progress.post(percent, text); };
    auto read = [&](auto&& f) { guarded(prompter, f); };

    step(10, "开始导入数据，请稍等...");
    step(15, "开始导入学校基本数据，请稍等...");
    read([&] { r.schoolInfo(); });
    step(18, "开始导入年级数据，请稍等...");
    read([&] { r.grades(); });
    step(19, "开始导入班级数据，请稍等...");
    read([&] { r.renames(); });
    step(20, "开始导入课时数据，请稍等...");
    read([&] { r.dayPeriods(); });
    step(30, "开始导入课程数据，请稍等...");
    read([&] { r.courseHours(dw::kCourseSheet, "周课时表", &CourseHours::weeklyHours); });
    read([&] { r.courseHours(dw::kEveningSheet, "晚课时表", &CourseHours::eveningHours); });
    read([&] { r.courseHours(dw::kEarlySheet, "早课时表", &CourseHours::earlyHours); });
    step(35, "开始导入教师名单，请稍等...");
    read([&] { r.teachers(); });
    step(40, "开始导入教师任课数据，请稍等...");
    read([&] { r.assignments(); });
    step(50, "开始导入教师互斥数据，请稍等...");
    read([&] { r.exclusions(); });
    step(60, "开始导入教师排课约束数据，请稍等...");
    read([&] { r.teacherBlocks(); });
    step(70, "开始导入班级排课约束数据，请稍等...");
    read([&] { r.classBlocks(); });
    step(80, "开始导入连堂数据，请稍等...");
    read([&] { r.consecutive(); });
    step(90, "开始导入合班数据，请稍等...");
    read([&] { r.mergedGroups(); });
    step(97, "开始导入排课特征，请稍等...");
    read([&] { r.features(); });
    step(98, "开始导入课时分布，请稍等...");
    read([&] { r.dayTexts(); });
    int classTimetables = 0;
    // masterSheets returns the count of class timetables read; with none, the pending lessons are
    // not read.
    read([&] { classTimetables = r.masterSheets(); });
    if (classTimetables >= 1) {
        step(98, "开始导入待排课数据，请稍等...");
        read([&] { r.pending(); });
    }
    step(99, "开始导入手工预排课表，请稍等...");
    read([&] { r.fixedLessons(); });
    step(99, "开始导入公共教室数据，请稍等...");
    read([&] { r.rooms(); });
    step(99, "开始导入排课设置，请稍等...");
    read([&] { dw::ReadSettingsSheets(model, workbook, prompter); });
    read([&] { dw::ReadElectivesSheets(model, workbook, prompter); });
    // Placed lessons are recounted last, after every sheet that can place or fix lessons has been
    // read.
    read([&] { r.recountPlaced(); });
}

bool ImportDataWorkbook(SchoolModel& model, const std::filesystem::path& file, Prompter& prompter,
                        ProgressSink& progress, Profile* profile) {
    // An empty path means the user cancelled; the model stays untouched and the progress is still
    // finished.
    if (file.empty()) {
        progress.post(kPercentScale, kImportDoneText);
        return false;
    }
    // The extension is checked before loading, so other files are never opened.
    if (!spreadsheet::formatFromExtension(file)) {
        prompter.inform("只能导入扩展名为.xls或.xlsx的Excel工作簿，没有读取文件：" + file.string(), kReminderTitle);
        progress.post(kPercentScale, kImportDoneText);
        return false;
    }
    spreadsheet::LoadResult loaded = spreadsheet::loadWorkbook(file);
    // A failed load reports the loader's error and returns before the model is cleared.
    if (!loaded) {
        prompter.inform(loaded.error, kReminderTitle);
        progress.post(kPercentScale, "数据导入出错");
        return false;
    }
    // From here the workbook replaces the school, as a new project would.
    model.clear();
    // The info is reset on its own, so a calendar the import refuses leaves the defaults and not
    // the previous school's values.
    model.info = SchoolInfo{};
    ReadDataWorkbook(model, *loaded.workbook, prompter, progress, profile);
    prompter.inform(kImportDoneText, kReminderTitle);
    progress.post(kPercentScale, kImportDoneText);
    return true;
}

std::unique_ptr<WorkerCommand> MakeImportDataWorkbookCommand(std::filesystem::path file, Prompter& prompter,
                                                             Profile* profile, std::function<void(bool)> done) {
    // As with the export command, the prompter must outlive the command, and done receives whether
    // a workbook was read.
    return MakeWorkerCommand(kPercentScale, [file = std::move(file), &prompter, profile, done = std::move(done)](
                                                SchoolModel& model, ProgressSink& progress, std::stop_token) {
        const bool read = ImportDataWorkbook(model, file, prompter, progress, profile);
        if (done) done(read);
    });
}

}  // namespace kestrin
