/*
 * Writes and reads the scheduling-settings sheets of the data workbook: synchronised groups,
 * option values, per-course and per-teacher maxima, and placement grades. SettingsWriter adds each
 * sheet and tells the user when one cannot be created. SettingsReader looks up each sheet and
 * collects the names of absent ones in `missing`, which ReadSettingsSheets reports in one message.
 * Both sides share the same layouts: option labels from kOptionRows, maxima columns from
 * maximaHeaders, and each day's grades as a comma list of periods. The readers stop at the first
 * row whose first cell is empty, and the writers' closing row of empty texts supplies that row.
 */
#include "exchange/data_workbook_settings.h"

#include "common/text_format.h"
#include "exchange/data_workbook_layout.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <type_traits>
#include <vector>

namespace kestrin::data_workbook {

using spreadsheet::Sheet;

namespace {

constexpr std::string_view kClassKind = "班级";
constexpr std::string_view kGradeKind = "年级";
constexpr int kGradeRowsFirstPeriod = 1;
constexpr int kGradeRowsLastPeriod = kCourseGridCols - 1;  // course grids hold periods 1..14

// The options by the labels of the scheduling options dialog.
struct OptionRow {
    std::string_view label;
    // Gives the option as the number stored on the sheet.
    int (*get)(const ScheduleOptions&);
    // Turns a number read from the sheet back into the option's mode type.
    void (*set)(ScheduleOptions&, int);
};
// The member pointer is a template argument, so both lambdas capture nothing, decay to function
// pointers and let the table stay constexpr; set converts through ModeFromNumber using the
// member's own type.
template <auto Member>
constexpr OptionRow optionRow(std::string_view label) {
    return {label, [](const ScheduleOptions& o) { return StoredNumber(o.*Member); },
            [](ScheduleOptions& o, int number) {
                o.*Member = ModeFromNumber<std::remove_reference_t<decltype(o.*Member)>>(number);
            }};
}
// The reader matches rows by label, so the order of rows on the sheet does not matter.
constexpr OptionRow kOptionRows[] = {
    optionRow<&ScheduleOptions::qualityMode>("排课质量"),
    optionRow<&ScheduleOptions::progressMode>("进度一致"),
    optionRow<&ScheduleOptions::concentrateMode>("课程集中安排"),
    optionRow<&ScheduleOptions::amPmConsecutiveMode>("上下午连上"),
    optionRow<&ScheduleOptions::hiddenOption>("隐藏选项"),
};
constexpr std::string_view kBackupFolderLabel = "文件备份路径";
constexpr std::string_view kTemplateFolderLabel = "模板路径";

// Takes a vector because these header lists are built at run time.
void writeHeaderRow(Sheet& s, const std::vector<std::string>& headers) {
    for (std::size_t i = 0; i < headers.size(); ++i) s.setText(0, static_cast<int>(i), headers[i]);
}

// Names, then one column per day and one per period: the maxima of a course
// entry or of a teacher.
std::vector<std::string> maximaHeaders(std::vector<std::string> names) {
    // The columns are the given names, then kMaxDays day columns, then kMaxPeriods period columns;
    // kDayNames is indexed from 1.
    for (int d = 1; d <= kMaxDays; ++d)
        names.push_back("每天最多:" + std::string(kDayNames[static_cast<std::size_t>(d)]));
    for (int p = 1; p <= kMaxPeriods; ++p) names.push_back("每节最多:第" + std::to_string(p) + "节");
    return names;
}

template <typename Record>
void writeMaxima(Sheet& s, int row, int firstColumn, const Record& r) {
    int column = firstColumn;
    // The columns run days first, then periods, and must follow the order of maximaHeaders.
    for (int v : r.maxPerDay) s.setNumber(row, column++, v);
    for (int v : r.maxPerPeriod) s.setNumber(row, column++, v);
}

template <typename Record>
void readMaxima(const Sheet& s, int row, int firstColumn, Record& r) {
    int column = firstColumn;
    // Reads in the same order as writeMaxima; a cell that holds no number reads as 0.
    for (int& v : r.maxPerDay) v = CellInt(s, row, column++);
    for (int& v : r.maxPerPeriod) v = CellInt(s, row, column++);
}

// The placement grades of one day as "2,2,1,…" for periods 1..14.
std::string gradesOfDay(const CourseGrid& grid, int day) {
    std::string text;
    for (int p = kGradeRowsFirstPeriod; p <= kGradeRowsLastPeriod; ++p) {
        // Example: grades 2, 2 and 1 in periods 1 to 3 begin the text "2,2,1".
        if (p > kGradeRowsFirstPeriod) text += ',';
        text += std::to_string(grid.at(day, p));
    }
    return text;
}

// Reads what gradesOfDay wrote; a value that is not a number leaves its slot.
void readGradesOfDay(std::string_view text, CourseGrid& grid, int day) {
    int period = kGradeRowsFirstPeriod;
    // A bad or out-of-range item leaves its slot but still uses up a period, so "2,x,1" sets only
    // periods 1 and 3. Items past period 14 are ignored.
    while (!text.empty() && period <= kGradeRowsLastPeriod) {
        const auto comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        int value = 0;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
        if (ec == std::errc() && end == item.data() + item.size() && value >= kGradeNever && value <= kGradeGood)
            grid.at(day, period) = value;
        ++period;
        // With no comma left, the current item was the last one.
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
}

class SettingsWriter {
public:
    SettingsWriter(const SchoolModel& m, spreadsheet::Workbook& wb, Prompter& prompter)
        : m_(m), wb_(wb), prompter_(prompter) {}

    Sheet* add(std::string_view name) {
        Sheet* s = wb_.addSheet(name);
        // The caller returns early on null, so a failed sheet does not stop the later ones.
        if (!s) prompter_.inform("创建【" + std::string(name) + "】表失败，请联系管理员处理", kReminderTitle);
        return s;
    }

    void syncGroups() {
        Sheet* s = add(kSyncSheet);
        if (!s) return;
        // ListWriter writes the header now and the closing row when it goes out of scope at the
        // end of this method.
        ListWriter list(*s, {"班级1", "课程1", "班级2", "课程2", "班级3", "课程3", "班级4", "课程4", "班级5", "课程5"});
        const SyncGroupTable& t = m_.syncGroups;
        // The clamp means a negative count writes no rows and a count above kMaxRowsInUse writes
        // only that many. Table columns 1..10 go to sheet columns 0..9.
        const int count = std::clamp(t.rowCount(), 0, SyncGroupTable::kMaxRowsInUse);
        for (int r = 1; r <= count; ++r)
            list.append({t.at(r, 1), t.at(r, 2), t.at(r, 3), t.at(r, 4), t.at(r, 5), t.at(r, 6), t.at(r, 7), t.at(r, 8),
                         t.at(r, 9), t.at(r, 10)});
    }

    void options() {
        Sheet* s = add(kOptionsSheet);
        if (!s) return;
        ListWriter list(*s, {"选项", "值"});
        // Option values are written as numbers; the two folders follow as text rows.
        for (const OptionRow& o : kOptionRows) list.append({o.label, o.get(m_.options)});
        list.append({kBackupFolderLabel, m_.backupFolder});
        list.append({kTemplateFolderLabel, m_.templateFolder});
    }

    void courseMaxima() {
        Sheet* s = add(kCourseMaximaSheet);
        if (!s) return;
        const std::vector<std::string> headers = maximaHeaders({"班级", "课程"});
        writeHeaderRow(*s, headers);
        int row = 1;
        for (const SchoolClass& c : m_.classes)
            c.forEachEntry([&](const CourseHours& e) {
                s->setText(row, 0, c.name);
                s->setText(row, 1, e.course);
                writeMaxima(*s, row++, 2, e);
            });
        // The closing row spans every header column, so the reader's test on column 0 ends there.
        WriteClosingRow(*s, row, static_cast<int>(headers.size()));
    }

    void teacherMaxima() {
        Sheet* s = add(kTeacherMaximaSheet);
        if (!s) return;
        const std::vector<std::string> headers = maximaHeaders({"教师"});
        writeHeaderRow(*s, headers);
        int row = 1;
        for (const Teacher& t : m_.teachers) {
            s->setText(row, 0, t.name);
            // Teacher maxima start at column 1, after the name.
            writeMaxima(*s, row++, 1, t);
        }
        WriteClosingRow(*s, row, static_cast<int>(headers.size()));
    }

    // Every class entry, then every grade's catalogue in its order: the
    // grades of each day, periods 1..14.
    void placementGrades() {
        Sheet* s = add(kPlacementSheet);
        if (!s) return;
        std::vector<std::string> headers = {"类别", "名称", "课程"};
        for (int d = 1; d <= kMaxDays; ++d) headers.emplace_back(kDayNames[static_cast<std::size_t>(d)]);
        writeHeaderRow(*s, headers);
        int row = 1;
        auto write = [&](std::string_view kind, const std::string& owner, const CourseHours& e) {
            s->setText(row, 0, kind);
            s->setText(row, 1, owner);
            s->setText(row, 2, e.course);
            // Day d goes to column 2+d, so day 1 lands in column 3, after the three name columns.
            for (int d = 1; d <= kMaxDays; ++d) s->setText(row, 2 + d, gradesOfDay(e.slotGrade, d));
            ++row;
        };
        for (const SchoolClass& c : m_.classes)
            c.forEachEntry([&](const CourseHours& e) { write(kClassKind, c.name, e); });
        // Grade rows follow every class row, in catalogue order; the reader rebuilds each
        // catalogue's order from them.
        for (const Grade& g : m_.grades)
            for (const CourseHours& e : g.courses) write(kGradeKind, g.name, e);
        WriteClosingRow(*s, row, static_cast<int>(headers.size()));
    }

private:
    const SchoolModel& m_;
    spreadsheet::Workbook& wb_;
    Prompter& prompter_;
};

class SettingsReader {
public:
    SettingsReader(SchoolModel& m, const spreadsheet::Workbook& wb) : m_(m), wb_(wb) {}

    // The sheet, or null with its name noted among the missing.
    const Sheet* sheet(std::string_view name) {
        const Sheet* s = wb_.findSheet(name);
        // Names collect as "【A】【B】" for the one message at the end.
        if (!s) missing += "【" + std::string(name) + "】";
        return s;
    }

    void syncGroups() {
        const Sheet* s = sheet(kSyncSheet);
        if (!s) return;
        SyncGroupTable& table = m_.syncGroups;
        // The table is cleared only when the sheet exists, so an absent sheet keeps the current
        // groups.
        table.clear();
        for (int row = 1; row <= SyncGroupTable::kMaxRowsInUse; ++row) {
            if (CellName(*s, row, 0).empty()) break;
            // Sheet column col-1 goes to table column col, undoing the writer's shift.
            for (int col = 1; col <= 10; ++col) table.at(row, col) = CellName(*s, row, col - 1);
            table.setRowCount(row);
        }
    }

    void options() {
        const Sheet* s = sheet(kOptionsSheet);
        if (!s) return;
        for (int row = 1; !s->text(row, 0).empty(); ++row) {
            const std::string label = s->text(row, 0);
            for (const OptionRow& o : kOptionRows)
                if (label == o.label) o.set(m_.options, CellInt(*s, row, 1));
            if (label == kBackupFolderLabel) m_.backupFolder = s->text(row, 1);
            if (label == kTemplateFolderLabel) m_.templateFolder = s->text(row, 1);
        }
    }

    void courseMaxima() {
        const Sheet* s = sheet(kCourseMaximaSheet);
        if (!s) return;
        for (int row = 1; !s->text(row, 0).empty(); ++row) {
            SchoolClass* c = m_.FindClass(CellName(*s, row, 0));
            // A row whose class or course is unknown is skipped without a message.
            if (CourseHours* e = c ? FindCourseHours(*c, CellName(*s, row, 1)) : nullptr) readMaxima(*s, row, 2, *e);
        }
    }

    void teacherMaxima() {
        const Sheet* s = sheet(kTeacherMaximaSheet);
        if (!s) return;
        for (int row = 1; !s->text(row, 0).empty(); ++row)
            if (Teacher* t = m_.FindTeacher(CellName(*s, row, 0))) readMaxima(*s, row, 1, *t);
    }

    // The grades replace the ones the import derived; a grade's catalogue
    // takes the order of its rows.
    void placementGrades() {
        const Sheet* s = sheet(kPlacementSheet);
        if (!s) return;
        std::vector<std::pair<Grade*, std::vector<std::string>>> orders;
        for (int row = 1; !s->text(row, 0).empty(); ++row) {
            // The kind is compared as written, while owner and course take the normal form.
            const std::string kind = s->text(row, 0), owner = CellName(*s, row, 1), course = CellName(*s, row, 2);
            CourseHours* e = nullptr;
            if (kind == kClassKind) {
                SchoolClass* c = m_.FindClass(owner);
                e = c ? FindCourseHours(*c, course) : nullptr;
            } else if (Grade* g = kind == kGradeKind ? m_.FindGrade(owner) : nullptr) {
                e = FindCatalogueCourse(*g, course);
                // A new order starts whenever a grade row names a different grade than the
                // previous one, so one grade's rows are meant to stand together. A grade with no
                // catalogue match still gets an empty order, which leaves its catalogue as it was.
                if (orders.empty() || orders.back().first != g) orders.push_back({g, {}});
                if (e) orders.back().second.push_back(course);
            }
            if (!e) continue;
            for (int d = 1; d <= kMaxDays; ++d) readGradesOfDay(s->text(row, 2 + d), e->slotGrade, d);
        }
        // Reordering waits until every row is read, because it replaces g.courses while the loop
        // still holds pointers into it.
        for (auto& [grade, order] : orders) reorderCatalogue(*grade, order);
    }

    std::string missing;

private:
    // The named courses first, in the given order, then the others as they were.
    static void reorderCatalogue(Grade& g, const std::vector<std::string>& order) {
        // Example: a catalogue A,B,C with the order C,A becomes C,A,B. Courses named twice and
        // courses not in the catalogue are left out of the first pass.
        RecordList<CourseHours> sorted;
        auto taken = [&](const std::string& course) {
            return sorted.findIf([&](const CourseHours& k) { return k.course == course; }) != nullptr;
        };
        for (const std::string& course : order)
            if (const CourseHours* e = FindCatalogueCourse(g, course); e && !taken(course)) sorted.pushBack(*e);
        for (const CourseHours& e : g.courses)
            if (!taken(e.course)) sorted.pushBack(e);
        // The sorted list holds copies of the entries, so the grades just read travel with them.
        g.courses = std::move(sorted);
    }

    SchoolModel& m_;
    const spreadsheet::Workbook& wb_;
};

}  // namespace

void WriteSettingsSheets(const SchoolModel& model, spreadsheet::Workbook& workbook, Prompter& prompter) {
    SettingsWriter w(model, workbook, prompter);
    // Each call adds its own sheet and reports its own failure, independently of the others.
    w.syncGroups();
    w.options();
    w.courseMaxima();
    w.teacherMaxima();
    w.placementGrades();
}

void ReadSettingsSheets(SchoolModel& model, const spreadsheet::Workbook& workbook, Prompter& prompter) {
    SettingsReader r(model, workbook);
    r.syncGroups();
    r.options();
    r.courseMaxima();
    r.teacherMaxima();
    r.placementGrades();
    // All five sheets are tried first, so one message names every sheet that is absent.
    if (!r.missing.empty()) prompter.inform("工作簿中没有" + r.missing + "表，这些排课设置取了默认值", kReminderTitle);
}

}  // namespace kestrin::data_workbook
