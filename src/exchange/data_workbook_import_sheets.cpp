// Reading the data workbook back: teachers and their assignments, every
// condition, the timetables, the pending and fixed lessons and the rooms.
#include "exchange/data_workbook_layout.h"
#include "exchange/data_workbook_reader.h"
#include "exchange/master_sheets.h"
#include "model/cell_ops.h"
#include "model/lesson_text_ops.h"
#include "model/limits.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kestrin::data_workbook {

namespace {

constexpr int kFirstAssignmentColumn = 1;
// An .xls sheet ends at column 255; an .xlsx workbook of a large school
// goes on, as far as it has class names.
constexpr int kLastAssignmentColumn = 16383;
constexpr int kMaxAssignmentRows = 2000;  // course rows of "教师任课"

bool isUsableSlot(int day, int period) { return IsValidDay(day) && period >= 1 && period <= kMaxUsablePeriods; }

// A cell whose whole value is zero says "no teacher".
bool isZeroCell(const spreadsheet::Sheet& s, int row, int column) {
    const spreadsheet::Cell* cell = s.cell(row, column);
    if (!cell) return false;
    if (cell->kind == spreadsheet::CellKind::Number) return cell->number == 0;
    return RemoveAll(cell->text, " ") == "0";
}

}  // namespace

// Each teacher is added as every loader adds one, in front of the list, so
// that the list runs from the sheet's last teacher to its first, the same
// way a project file's list comes back. The list ends at an empty cell; a
// name of blanks only is passed over (names lose their blanks), and so is a
// name that loses its blanks and meets a teacher already read: both are told
// once at the end.
void SheetReader::teachers() {
    const spreadsheet::Sheet* s = sheet(kTeacherSheet);
    if (!s) return;
    std::vector<std::string> passedOver, apart;
    // Normal form -> the name that holds it: a name written in its normal
    // form holds it first, else the first name that reads so.
    std::map<std::string, std::string> written;
    for (int row = 1; !s->text(row, 0).empty(); ++row)
        if (const std::string raw = s->text(row, 0); NameKey(raw) == raw) written.emplace(raw, raw);
    for (int row = 1; !s->text(row, 0).empty(); ++row) {
        const std::string raw = s->text(row, 0);
        std::string name = CellName(*s, row, 0);
        if (const auto first = written.find(name); !name.empty() && first != written.end() && first->second != raw) {
            // Two different names that read alike: the later one stays as written.
            apart.push_back("第" + std::to_string(row + 1) + "行“" + raw + "”与“" + first->second + "”");
            keptApart_.insert(raw);
            name = raw;
        } else if (!name.empty()) {
            written.emplace(name, raw);
        }
        if (name.empty() || m_.FindTeacher(name)) {
            passedOver.push_back("第" + std::to_string(row + 1) + "行“" + raw + "”");
            continue;
        }
        const Expected<Teacher*> added = m_.AddTeacher("001", name, m_.defaultAccessCode, "", 0);
        if (!added) continue;
        Teacher* t = *added;
        if (CellName(*s, row, 1) == kLockedText) t->locked = true;
        if (std::string group = CellName(*s, row, 2); !group.empty()) t->group = std::move(group);
    }
    if (!apart.empty()) {
        std::string text = "教师表中以下" + std::to_string(apart.size()) +
                           "个教师姓名去掉空格、换行后与前面的教师同名，已按原样作为不同的教师导入，"
                           "其他表中照原样书写的姓名归该教师，请核对：";
        for (const std::string& line : apart) text += "\n" + line;
        tell(text);
    }
    if (passedOver.empty()) return;
    std::string text =
        "教师表中以下" + std::to_string(passedOver.size()) + "个教师姓名去掉空格后为空或与前面的教师同名，没有导入：";
    for (const std::string& line : passedOver) text += "\n" + line;
    tell(text);
}

std::string SheetReader::teacherName(const spreadsheet::Sheet& s, int row, int column) const {
    if (const auto it = keptApart_.find(s.text(row, column)); it != keptApart_.end()) return *it;
    return CellName(s, row, column);
}

// Classes across row 0, courses down column 0, the teacher where they meet.
void SheetReader::assignments() {
    const spreadsheet::Sheet* s = sheet(kAssignmentSheet);
    if (!s) return;
    std::vector<std::string> courses;  // of rows 1..
    const int rows = std::min(s->rowCount(), kMaxAssignmentRows + 1);
    for (int row = 1; row < rows; ++row) courses.push_back(CellName(*s, row, 0));
    const int lastColumn = std::min(kLastAssignmentColumn, s->columnCount() - 1);
    for (int column = kFirstAssignmentColumn; column <= lastColumn; ++column) {
        const std::string className = NormaliseBrackets(RemoveAll(RemoveAll(CellName(*s, 0, column), "\r"), "\n"));
        if (className.empty()) continue;
        for (std::size_t i = 0; i < courses.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            const std::string teacher = teacherName(*s, row, column);
            if (courses[i].empty() || teacher.empty() || isZeroCell(*s, row, column)) continue;
            SchoolClass* c = m_.FindClass(className);
            if (!c) {
                tell("在教师任课表中的班级名称：" + className +
                     "不存在，班级名称格式为：年级名称+(序号)+班。比如一年级(3)班。请修改数据后重新导入。");
                continue;
            }
            if (!m_.FindGrade(c->gradeName)) continue;
            CourseHours* e = FindCourseHours(*c, courses[i]);
            if (!e) continue;
            e->teacher = teacher;
            m_.FindOrCreateTeacher(teacher);
        }
    }
}

// Each pair excludes each other; the list ends where either name is missing.
void SheetReader::exclusions() {
    const spreadsheet::Sheet* s = sheet(kExclusionSheet);
    if (!s) return;
    for (int row = 1;; ++row) {
        const std::string first = teacherName(*s, row, 0), second = teacherName(*s, row, 1);
        if (first.empty() || second.empty()) break;
        Teacher* a = m_.FindOrCreateTeacher(first);
        Teacher* b = m_.FindOrCreateTeacher(second);
        if (!a || !b) continue;
        a->excludedTeacher = second;
        b->excludedTeacher = first;
    }
}

void SheetReader::teacherBlocks() {
    const spreadsheet::Sheet* s = sheet(kTeacherBlockSheet);
    if (!s) return;
    for (int row = 1;; ++row) {
        const std::string name = teacherName(*s, row, 0);
        if (name.empty()) break;
        const int day = CellInt(*s, row, 1), period = CellInt(*s, row, 2);
        if (!isUsableSlot(day, period)) continue;
        if (Teacher* t = m_.FindOrCreateTeacher(name)) t->slotState.at(day, period) = kSlotBlocked;
    }
}

void SheetReader::classBlocks() {
    const spreadsheet::Sheet* s = sheet(kClassBlockSheet);
    if (!s) return;
    for (int row = 1;; ++row) {
        const std::string name = NormaliseBrackets(CellName(*s, row, 0));
        if (name.empty()) break;
        const int day = CellInt(*s, row, 1), period = CellInt(*s, row, 2);
        SchoolClass* c = m_.FindClass(name);
        if (c && isUsableSlot(day, period)) c->slotState.at(day, period) = kSlotBlocked;
    }
}

void SheetReader::consecutive() {
    const spreadsheet::Sheet* s = sheet(kConsecutiveSheet);
    if (!s) return;
    for (int row = 1;; ++row) {
        const std::string className = CellName(*s, row, 0);
        if (className.empty()) break;
        const int count = CellInt(*s, row, 2);
        CourseHours* e = entryOf(className, CellName(*s, row, 1));
        if (e && count >= 0) e->consecutive = count;
    }
}

// The sheet replaces the whole table.
void SheetReader::mergedGroups() {
    const spreadsheet::Sheet* s = sheet(kMergedSheet);
    if (!s) return;
    MergedGroupTable& table = m_.mergedGroups;
    table.clear();
    for (int row = 1; row <= MergedGroupTable::kMaxRowsInUse; ++row) {
        if (CellName(*s, row, 0).empty()) break;
        table.at(row, 0) = teacherName(*s, row, 0);
        for (int col = 1; col <= 6; ++col) table.at(row, col) = CellName(*s, row, col);
        table.setRowCount(row);
    }
}

// The flag is both the grade the scheduler uses and the characteristic kept.
void SheetReader::features() {
    const spreadsheet::Sheet* s = sheet(kFeatureSheet);
    if (!s) return;
    for (int row = 1;; ++row) {
        const std::string className = CellName(*s, row, 0);
        if (className.empty()) break;
        const int day = CellInt(*s, row, 2), period = CellInt(*s, row, 3);
        CourseHours* e = entryOf(className, CellName(*s, row, 1));
        if (!e || !isUsableSlot(day, period)) continue;
        const int value = FeatureFlagValue(CellName(*s, row, 4));
        e->slotGrade.at(day, period) = value;
        e->slotQuality.at(day, period) = value;
    }
}

void SheetReader::dayTexts() {
    const spreadsheet::Sheet* s = sheet(kDayTextSheet);
    if (!s) return;
    for (int row = 1;; ++row) {
        const std::string gradeName = CellName(*s, row, 0);
        if (gradeName.empty()) break;
        Grade* g = m_.FindGrade(gradeName);
        CourseHours* e = g ? FindCatalogueCourse(*g, CellName(*s, row, 1)) : nullptr;
        const int day = CellInt(*s, row, 2);
        if (e && IsValidDay(day)) e->dayTexts[day] = s->text(row, 3);
    }
}

int SheetReader::masterSheets() {
    ReadTeacherMasterSheet(m_, wb_, keptApart_);
    return ReadClassMasterSheet(m_, wb_, keptApart_);
}

void SheetReader::pending() {
    const spreadsheet::Sheet* s = sheet(kPendingSheet, "【待排课】表");
    if (!s) return;
    for (int row = 1;; ++row) {
        const std::string className = CellName(*s, row, 0);
        if (className.empty()) break;
        std::string text = CleanLessonText(s->text(row, 1), keptApart_);
        SchoolClass* c = m_.FindClass(className);
        if (c && !text.empty()) AddPending(*c, std::move(text));
    }
}

// Each row is pinned the way a project file's fixed lessons are: the class
// cell (the class timetable may already hold it), the fixed cell, the
// teachers' cells and the fixed marks. The recount at the end counts it.
void SheetReader::fixedLessons() {
    const spreadsheet::Sheet* s = sheet(kFixedSheet);
    if (!s) return;
    auto teacherOf = [this](std::string_view name) { return m_.FindOrCreateTeacher(name); };
    for (int row = 1;; ++row) {
        const std::string className = CellName(*s, row, 0);
        if (className.empty()) break;
        const int day = CellInt(*s, row, 1), period = CellInt(*s, row, 2);
        const std::string text = CleanLessonText(s->text(row, 3), keptApart_);
        SchoolClass* c = m_.FindClass(className);
        if (!c || text.empty() || !isUsableSlot(day, period)) continue;
        PinFixedLesson(*c, day, period, text, teacherOf);
    }
}

void SheetReader::rooms() {
    const spreadsheet::Sheet* s = sheet(kRoomSheet);
    if (!s) return;
    for (int row = 1;; ++row) {
        const std::string name = CellName(*s, row, 0);
        if (name.empty()) break;
        PublicRoom* room = m_.FindRoom(name);
        if (!room) {
            const int capacity = CellInt(*s, row, 1);
            if (capacity < 1 || capacity > kMaxRoomCapacity) continue;
            room = m_.AddRoom(name, capacity);
        }
        if (std::string c = CellName(*s, row, 2); !c.empty()) room->classes.push_back(std::move(c));
        if (std::string c = CellName(*s, row, 3); !c.empty()) room->courses.push_back(std::move(c));
    }
}

// Every lesson of the timetable counts once in its period's segment.
void SheetReader::recountPlaced() {
    for (SchoolClass& c : m_.classes) {
        c.forEachEntry([](CourseHours& e) {
            e.placed = 0;
            e.eveningPlaced = 0;
            e.earlyPlaced = 0;
        });
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxUsablePeriods; ++p)
                if (const std::string& text = c.timetable.at(d, p); !text.empty())
                    CountPlacedLesson(m_.info, c, p, text);
    }
}

}  // namespace kestrin::data_workbook
