/*
 * Reads and edits the model's merged-class table, whose 1-based rows hold a teacher in column 0, a
 * course in column 1 and up to five classes from column 2. An addition is checked against the
 * class entries and the existing rows, then appended after the last row. A removal shifts the
 * later rows up, and it is refused while the teacher's timetable still holds a merged lesson. The
 * session wraps each change as a named step passed to RecordStep.
 */
#include "editing/conditions/merged_classes.h"

#include "common/text_format.h"
#include "model/cell_text.h"
#include "rules/merged_lessons.h"

#include <algorithm>

namespace kestrin {
namespace {

constexpr int kTeacherColumn = 0;
constexpr int kCourseColumn = 1;
constexpr int kFirstClassColumn = 2;

// The row names the class in one of its class columns.
bool RowNamesClass(const MergedGroupTable& t, int row, std::string_view className) {
    // An empty class name never matches, so the blank class cells of a small group are never taken
    // for it.
    for (int k = 0; k < kMostMergedClasses; ++k)
        if (!className.empty() && t.at(row, kFirstClassColumn + k) == className) return true;
    return false;
}

// A group row for the course (its course text within the course name)
// already holds the class.
bool ClassAlreadyMerged(const MergedGroupTable& t, std::string_view course, std::string_view className) {
    // Rows are 1-based and are read only up to the in-use limit. The course test is containment,
    // not equality: a row for 英语 also blocks a class for 英语听力.
    for (int row = 1; row <= std::min(t.rowCount(), MergedGroupTable::kMaxRowsInUse); ++row)
        if (!t.at(row, kCourseColumn).empty() && course.find(t.at(row, kCourseColumn)) != std::string_view::npos &&
            RowNamesClass(t, row, className))
            return true;
    return false;
}

// A teacher cell of a merged lesson: the classes joined by "-", ":" and the
// course, the first class being in a merged group for that course.
bool IsMergedTeacherCell(const SchoolModel& m, std::string_view cell) {
    PairParts pair;
    // A cell that SplitPairCell accepts never counts as a merged lesson. Otherwise the head before
    // the colon needs a dash, and the first class (the text before that dash) with the tail as
    // course must find a group.
    if (SplitPairCell(cell, pair)) return false;
    const CellParts parts = SplitCell(cell);
    const auto dash = parts.head.find('-');
    if (!parts.hasColon || dash == std::string_view::npos) return false;
    return FindMergedGroup(m, parts.head.substr(0, dash), parts.tail) != 0;
}

bool HoldsMergedLessons(const SchoolModel& m, const Teacher& t) {
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= kMaxPeriods; ++p)
            if (IsMergedTeacherCell(m, t.timetable.at(d, p))) return true;
    return false;
}

}  // namespace

std::vector<MergedRow> MergedRows(const SchoolModel& m) {
    const MergedGroupTable& t = m.mergedGroups;
    std::vector<MergedRow> rows;
    // Clamping keeps a negative row count from reading anything and keeps a larger count from
    // reading past the rows in use.
    for (int row = 1; row <= std::clamp(t.rowCount(), 0, MergedGroupTable::kMaxRowsInUse); ++row) {
        MergedRow r{t.at(row, kTeacherColumn), t.at(row, kCourseColumn), {}};
        for (int k = 0; k < kMostMergedClasses; ++k) r.classes[k] = t.at(row, kFirstClassColumn + k);
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<std::string> CoursesOfTeacher(const SchoolModel& m, std::string_view teacher) {
    std::vector<std::string> names;
    for (const SchoolClass& c : m.classes)
        c.forEachEntry([&](const CourseHours& e) {
            if (!teacher.empty() && e.teacher == teacher &&
                std::find(names.begin(), names.end(), e.course) == names.end())
                names.push_back(e.course);
        });
    return names;
}

bool AddMergedGroup(SchoolModel& m, std::string_view teacher, std::string_view course,
                    const std::vector<std::string>& classes, Prompter& prompter) {
    const int count = static_cast<int>(classes.size());
    // The class count is checked first and prompted. An empty or unknown teacher or an empty
    // course is refused without a prompt.
    if (count < 2 || count > kMostMergedClasses) return prompter.inform(kMergedClassCount, kReminderTitle), false;
    if (teacher.empty() || course.empty()) return false;
    if (HasOddEvenMarker(course)) return prompter.inform(kMergedOddEven, kReminderTitle), false;
    if (!m.FindTeacher(teacher)) return false;
    // A group names only class courses that exist, or it would be left dangling.
    for (const std::string& c : classes)
        if (const SchoolClass* sc = m.FindClass(c); !sc || !FindCourseHours(*sc, course)) {
            prompter.inform(Format(kMergedNoCourse, c.c_str(), std::string(course).c_str()), kReminderTitle);
            return false;
        }
    MergedGroupTable& t = m.mergedGroups;
    for (const std::string& c : classes)
        if (ClassAlreadyMerged(t, course, c)) {
            prompter.inform(Format(kMergedAlreadySet, c.c_str(), std::string(course).c_str()), kReminderTitle);
            return false;
        }
    // A negative row count is treated as an empty table, so the first group goes into row 1.
    const int row = std::max(t.rowCount(), 0) + 1;
    if (row > MergedGroupTable::kMaxRowsInUse) {
        prompter.inform(Format(kMergedTableFull, MergedGroupTable::kMaxRowsInUse), kReminderTitle);
        return false;
    }
    t.at(row, kTeacherColumn) = teacher;
    t.at(row, kCourseColumn) = course;
    // Class cells past the ticked count are cleared, so the row keeps no classes from its earlier
    // contents.
    for (int k = 0; k < kMostMergedClasses; ++k) t.at(row, kFirstClassColumn + k) = k < count ? classes[k] : "";
    t.setRowCount(row);
    return true;
}

bool RemoveMergedGroup(SchoolModel& m, int row, Prompter& prompter) {
    MergedGroupTable& t = m.mergedGroups;
    const int count = std::clamp(t.rowCount(), 0, MergedGroupTable::kMaxRowsInUse);
    if (row < 0 || row >= count) return prompter.inform(kMergedNoRow, kReminderTitle), false;
    const int r = row + 1;
    // The check covers every merged lesson in the teacher's timetable, not only this group's. A
    // teacher who is not found does not block the removal.
    if (const Teacher* teacher = m.FindTeacher(t.at(r, kTeacherColumn)); teacher && HoldsMergedLessons(m, *teacher)) {
        prompter.inform(Format(kMergedLessonsPlaced, teacher->name.c_str()), kReminderTitle);
        return false;
    }
    // Worked shift: with 4 rows and row index 1 (table row 2), rows 2 and 3 take the contents of
    // rows 3 and 4, row 4 is cleared and the count becomes 3.
    for (int below = r; below < count; ++below)
        for (int col = 0; col < MergedGroupTable::kCols; ++col) t.at(below, col) = t.at(below + 1, col);
    for (int col = 0; col < MergedGroupTable::kCols; ++col) t.at(count, col).clear();
    t.setRowCount(count - 1);
    return true;
}

MergedClassSession::MergedClassSession(SchoolModel& model, Prompter& prompter, StepRecorder record)
    : m_(model), prompter_(prompter), record_(std::move(record)) {}

bool MergedClassSession::add(std::string_view teacher, std::string_view course,
                             const std::vector<std::string>& classes) {
    const std::string name = "合班设置：添加 " + std::string(teacher) + " " + std::string(course);
    return RecordStep(record_, name, ModelSection::MergedGroups,
                      [&] { return AddMergedGroup(m_, teacher, course, classes, prompter_); });
}

bool MergedClassSession::remove(int row) {
    std::string name = "合班设置：删除";
    // The name is read from the rows before the change, because the removed row is gone
    // afterwards. An out-of-range row keeps the bare name, and RemoveMergedGroup then prompts.
    const std::vector<MergedRow> shown = MergedRows(m_);
    if (row >= 0 && row < static_cast<int>(shown.size()))
        name += " " + shown[static_cast<std::size_t>(row)].teacher + " " + shown[static_cast<std::size_t>(row)].course;
    return RecordStep(record_, name, ModelSection::MergedGroups, [&] { return RemoveMergedGroup(m_, row, prompter_); });
}

}  // namespace kestrin
