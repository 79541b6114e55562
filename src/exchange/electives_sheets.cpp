/*
 * Reads and writes the elective sheets of the data workbook: students with their course levels,
 * the per-course settings, the teaching classes and the blocks of periods. Writing puts one header
 * row and then one row per item on each sheet. Reading goes through Reader, which fills the
 * model's electives sheet by sheet and collects every refused row into one text, so
 * ReadElectivesSheets can report them in a single message. Student rows go through ReadStudentRow,
 * which is shared with pasted rows. That function accepts explicit level cells or, when those are
 * all empty, falls back to the combination cell.
 */
#include "exchange/electives_sheets.h"

#include "exchange/data_workbook_layout.h"
#include "model/cell_text.h"

#include <algorithm>
#include <sstream>

namespace kestrin::data_workbook {

using spreadsheet::Sheet;

namespace {

constexpr int kFirstCourseColumn = kStudentCourseColumn;
constexpr std::string_view kListSeparator = "、";
constexpr std::string_view kCountMark = "×";
const char* const kTemplateCourses[] = {"物理", "历史", "化学", "生物", "政治", "地理"};

// Empty pieces are dropped, so "a、、b" gives {a, b}, and an empty text or a text made only of
// separators gives an empty vector.
std::vector<std::string> split(std::string_view text, std::string_view by) {
    std::vector<std::string> out;
    while (!text.empty()) {
        const auto at = text.find(by);
        const std::string_view part = text.substr(0, at);
        if (!part.empty()) out.emplace_back(part);
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + by.size());
    }
    return out;
}

std::string join(const std::vector<std::string>& parts, std::string_view by) {
    std::string out;
    // The separator goes only between parts, so {a} gives "a" and {} gives "".
    for (const auto& p : parts) out += (out.empty() ? "" : std::string(by)) + p;
    return out;
}

// Whether the combination ("物化生", "史政地") names the course: by its first
// character, or by another of its characters that no other course has
// (历史 by 史, but 地理 never by 理, which 物理 has too).
bool namedInCombination(std::string_view combination, std::string_view course,
                        const std::vector<std::string>& courses) {
    // The first character always counts. Example with the six template courses and combination
    // "史政地": 地理 matches on 地. 物理 fails, because 物 is absent and 理 is shared with 地理. 历史 matches on
    // 史, which only it has.
    for (std::size_t at = 0; at < course.size();) {
        // Taking at least 1 makes the loop advance even when the given length is zero.
        const std::size_t length = std::max<std::size_t>(1, FirstCharLength(course.substr(at)));
        const std::string_view ch = course.substr(at, length);
        const bool unique = at == 0 || std::none_of(courses.begin(), courses.end(), [&](const std::string& other) {
                                return other != course && other.find(ch) != std::string::npos;
                            });
        if (unique && combination.find(ch) != std::string_view::npos) return true;
        at += length;
    }
    return false;
}

std::string RefusedRow(std::string_view sheet, int row, const std::string& why) {
    // Sheet rows count from zero with the header as row 0, so data row 2 is reported as 第3行.
    return "【" + std::string(sheet) + "】第" + std::to_string(row + 1) + "行：" + why + "\n";
}

// Joins the first character of each chosen course in request order, so chosen 物理, 化学 and 生物 give
// "物化生".
std::string combinationOf(const Student& s) {
    std::string text;
    for (const auto& r : s.requests)
        if (r.level == ElectiveLevel::kChosen) text += r.course.substr(0, FirstCharLength(r.course));
    return text;
}

void writeStudents(const Electives& e, Sheet& s) {
    const std::vector<std::string> courses = ElectiveCourseColumns(e);
    const char* const fixed[] = {"学号", "姓名", "性别", "行政班", "组合"};
    for (int c = 0; c < kFirstCourseColumn; ++c) s.setText(0, c, fixed[c]);
    for (std::size_t c = 0; c < courses.size(); ++c) s.setText(0, kFirstCourseColumn + static_cast<int>(c), courses[c]);
    int row = 1;
    for (const auto& st : e.students) {
        s.setText(row, 0, st.id);
        s.setText(row, 1, st.name);
        s.setText(row, 2, st.gender);
        s.setText(row, 3, st.className);
        s.setText(row, 4, combinationOf(st));
        for (const auto& r : st.requests) {
            // The request's course is always found, because ElectiveCourseColumns adds every
            // course a student requests.
            const auto at = std::find(courses.begin(), courses.end(), r.course) - courses.begin();
            s.setText(row, kFirstCourseColumn + static_cast<int>(at), LevelText(r.level));
        }
        ++row;
    }
    // The width passed covers the five fixed columns plus one column per course.
    WriteClosingRow(s, row, kFirstCourseColumn + static_cast<int>(courses.size()));
}

void writeSettings(const Electives& e, Sheet& s) {
    ListWriter list(s, {"课程", "层次", "周课时", "最少人数", "最多人数", "任课教师", "教室"});
    for (const auto& st : e.settings)
        list.append({st.course, LevelText(st.level), st.hours, st.minSize, st.maxSize, TeacherQuotasText(st.teachers),
                     ListText(st.rooms)});
}

void writeTeachingClasses(const Electives& e, Sheet& s) {
    ListWriter list(s, {"教学班", "课程", "层次", "教师", "教室", "走班时段", "锁定", "学生"});
    for (const auto& t : e.teachingClasses)
        list.append({t.name, t.course, LevelText(t.level), t.teacher, t.room, t.block, t.locked ? "是" : "",
                     join(t.students, kListSeparator)});
}

void writeBlocks(const Electives& e, Sheet& s) {
    ListWriter list(s, {"走班时段", "节次"});
    for (const auto& b : e.blocks) {
        std::vector<std::string> slots;
        for (const auto& [d, p] : b.slots) slots.push_back(std::to_string(d) + "-" + std::to_string(p));
        list.append({b.name, join(slots, " ")});
    }
}

// Each method appends to the model's electives and adds unusable rows to refused. Every sheet is
// optional, and a missing sheet adds nothing.
class Reader {
public:
    Reader(SchoolModel& m, const spreadsheet::Workbook& wb) : m_(m), wb_(wb) {}

    void students() {
        const Sheet* s = wb_.findSheet(kStudentSheet);
        if (!s) return;
        Electives& e = m_.electives;
        for (Student& st : ReadStudentSheet(m_, *s, refused)) {
            // The class is always found here, because ReadStudentRow refused rows whose 行政班 the
            // model lacks. Only the first student sets the grade name; later ones leave it
            // unchanged.
            if (const SchoolClass* c = m_.FindClass(st.className); e.gradeName.empty()) e.gradeName = c->gradeName;
            e.students.push_back(std::move(st));
        }
    }

    void settings() {
        const Sheet* s = wb_.findSheet(kElectiveSettingSheet);
        if (!s) return;
        // Reading stops at the first row whose course cell is empty.
        for (int row = 1; !CellName(*s, row, 0).empty(); ++row) {
            const auto level = LevelFromText(CellName(*s, row, 1));
            if (!level) {
                // A refused row is skipped and reading continues with the next row.
                refuse("走班设置", row, "层次应为选考或学考");
                continue;
            }
            ElectiveSetting st{CellName(*s, row, 0),
                               *level,
                               CellInt(*s, row, 2),
                               CellInt(*s, row, 3),
                               CellInt(*s, row, 4),
                               TeacherQuotasFromText(CellName(*s, row, 5)),
                               ListFromText(CellName(*s, row, 6))};
            m_.electives.settings.push_back(std::move(st));
        }
    }

    void teachingClasses() {
        const Sheet* s = wb_.findSheet(kTeachingClassSheet);
        if (!s) return;
        for (int row = 1; !CellName(*s, row, 0).empty(); ++row) {
            const auto level = LevelFromText(CellName(*s, row, 2));
            if (!level) {
                refuse("教学班", row, "层次应为选考或学考");
                continue;
            }
            // The fields are listed in the struct's order, so the students in column 7 come before
            // the lock flag read from column 6.
            m_.electives.teachingClasses.push_back(
                {CellName(*s, row, 0), CellName(*s, row, 1), *level, CellName(*s, row, 3), CellName(*s, row, 4),
                 CellName(*s, row, 5), split(CellName(*s, row, 7), kListSeparator), !CellName(*s, row, 6).empty()});
        }
    }

    void blocks() {
        const Sheet* s = wb_.findSheet(kBlockSheet);
        if (!s) return;
        for (int row = 1; !CellName(*s, row, 0).empty(); ++row) {
            ElectiveBlock b{CellName(*s, row, 0), {}};
            // Slots are separated by whitespace, as in "1-3 2-4", matching how writeBlocks joins
            // them.
            std::istringstream slots(s->text(row, 1));
            std::string slot;
            while (slots >> slot) {
                int day = 0, period = 0;
                // A token that is not day-period, or is outside 1..kMaxDays or
                // 1..kMaxUsablePeriods, is dropped without a refusal. The block is still added,
                // even with no slots.
                if (std::sscanf(slot.c_str(), "%d-%d", &day, &period) == 2 && day >= 1 && day <= kMaxDays &&
                    period >= 1 && period <= kMaxUsablePeriods)
                    b.slots.emplace_back(day, period);
            }
            m_.electives.blocks.push_back(std::move(b));
        }
    }

    std::string refused;

private:
    void refuse(std::string_view sheet, int row, const std::string& why) { refused += RefusedRow(sheet, row, why); }

    SchoolModel& m_;
    const spreadsheet::Workbook& wb_;
};

}  // namespace

std::vector<std::string> ListFromText(std::string_view text) { return split(text, kListSeparator); }

std::string ListText(const std::vector<std::string>& items) { return join(items, kListSeparator); }

std::vector<TeacherQuota> TeacherQuotasFromText(std::string_view text) {
    std::vector<TeacherQuota> out;
    for (const auto& part : split(text, kListSeparator)) {
        const auto mark = part.find(kCountMark);
        // "王芳×2" gives a count of 2, and "李娜" with no mark gives 1. A non-numeric count or a zero
        // count reads as 0 from atoi and is raised to 1 by the max below.
        const int count = mark == std::string::npos ? 1 : std::atoi(part.c_str() + mark + kCountMark.size());
        // Without a mark, substr up to npos keeps the whole part as the teacher name.
        out.push_back({part.substr(0, mark), std::max(1, count)});
    }
    return out;
}

std::string TeacherQuotasText(const std::vector<TeacherQuota>& quotas) {
    std::vector<std::string> parts;
    for (const auto& q : quotas) parts.push_back(q.teacher + std::string(kCountMark) + std::to_string(q.classes));
    return join(parts, kListSeparator);
}

std::vector<std::string> ElectiveCourseColumns(const Electives& e) {
    std::vector<std::string> out;
    // Keeps the first occurrence only, so the columns follow settings order first and then the
    // order in which students first request each course.
    auto add = [&](const std::string& c) {
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    };
    for (const auto& s : e.settings) add(s.course);
    for (const auto& st : e.students)
        for (const auto& r : st.requests) add(r.course);
    // With no settings and no requests, the sheet still gets the six template columns.
    if (out.empty()) out.assign(std::begin(kTemplateCourses), std::end(kTemplateCourses));
    return out;
}

StudentRowRead ReadStudentRow(const SchoolModel& model, const std::vector<Student>& taken,
                              const std::vector<std::string>& cells, const std::vector<std::string>& courses) {
    // Cells past the end of the row read as empty, so short pasted rows work.
    auto cell = [&](std::size_t c) { return c < cells.size() ? cells[c] : std::string(); };
    Student st{cell(0), cell(1), cell(2), NormaliseBrackets(cell(3)), {}, {}};
    if (st.id.empty()) return {std::nullopt, "没有学号"};
    // Only earlier accepted students are in taken, so the first row with a given 学号 wins and later
    // duplicates are refused.
    if (std::any_of(taken.begin(), taken.end(), [&](const Student& t) { return t.id == st.id; }))
        return {std::nullopt, "学号" + st.id + "重复"};
    if (!model.FindClass(st.className)) return {std::nullopt, "行政班“" + st.className + "”不存在"};
    for (std::size_t c = 0; c < courses.size(); ++c) {
        const std::string text = cell(kFirstCourseColumn + c);
        // An empty level cell means the student does not take that course at this row's reading.
        if (text.empty()) continue;
        const auto level = LevelFromText(text);
        // One bad level cell refuses the whole row, discarding the levels already read for it.
        if (!level) return {std::nullopt, "“" + text + "”不是选考或学考"};
        st.requests.push_back({courses[c], *level});
    }
    // Filled by hand the row may give only the combination.
    const std::string combination = cell(4);
    // The combination is used only when no level cell was filled. Every course column then gets a
    // request: 选考 if named, 学考 otherwise.
    if (st.requests.empty() && !combination.empty())
        for (const auto& course : courses) {
            const bool chosen = namedInCombination(combination, course, courses);
            st.requests.push_back({course, chosen ? ElectiveLevel::kChosen : ElectiveLevel::kPass});
        }
    return {std::move(st), {}};
}

std::vector<Student> ReadStudentSheet(const SchoolModel& model, const Sheet& sheet, std::string& refused) {
    std::vector<std::string> courses;
    // Course columns run from the first course column up to the first empty header cell.
    for (int c = kFirstCourseColumn; !CellName(sheet, 0, c).empty(); ++c) courses.push_back(CellName(sheet, 0, c));
    const int width = kFirstCourseColumn + static_cast<int>(courses.size());
    std::vector<Student> students;
    // Reading stops at the first row whose 学号 cell is empty.
    for (int row = 1; !CellName(sheet, row, 0).empty(); ++row) {
        std::vector<std::string> cells;
        for (int c = 0; c < width; ++c) cells.push_back(CellName(sheet, row, c));
        // Passing the students accepted so far lets ReadStudentRow refuse repeated 学号 within the
        // same sheet.
        StudentRowRead read = ReadStudentRow(model, students, cells, courses);
        if (read.student)
            students.push_back(std::move(*read.student));
        else
            refused += RefusedRow(kStudentSheet, row, read.reason);
    }
    return students;
}

void WriteElectivesSheets(const SchoolModel& model, spreadsheet::Workbook& workbook, Prompter& prompter) {
    const Electives& e = model.electives;
    // A school with no elective data gets none of the four sheets.
    if (e.empty()) return;
    auto add = [&](std::string_view name, auto&& write) {
        // When one sheet cannot be created, the user is told and the remaining sheets are still
        // written.
        if (Sheet* s = workbook.addSheet(name))
            write(e, *s);
        else
            prompter.inform("创建【" + std::string(name) + "】表失败", kReminderTitle);
    };
    add(kStudentSheet, writeStudents);
    add(kElectiveSettingSheet, writeSettings);
    add(kTeachingClassSheet, writeTeachingClasses);
    add(kBlockSheet, writeBlocks);
}

void ReadElectivesSheets(SchoolModel& model, const spreadsheet::Workbook& workbook, Prompter& prompter) {
    Reader r(model, workbook);
    // Students are read first, and each kind only appends to the model.
    r.students();
    r.settings();
    r.teachingClasses();
    r.blocks();
    if (!r.refused.empty()) prompter.inform("以下选班排课数据没有导入：\n" + r.refused, kReminderTitle);
}

void WriteStudentTemplate(spreadsheet::Workbook& workbook) {
    Sheet* s = workbook.addSheet(kStudentSheet);
    // When the sheet cannot be created, nothing is reported.
    if (!s) return;
    const char* const fixed[] = {"学号", "姓名", "性别", "行政班", "组合"};
    for (int c = 0; c < kFirstCourseColumn; ++c) s->setText(0, c, fixed[c]);
    int c = kFirstCourseColumn;
    for (const char* course : kTemplateCourses) s->setText(0, c++, course);
}

}  // namespace kestrin::data_workbook
