/*
 * Implements the model's lookups, record creation, calendar setting and class renaming, plus
 * course-entry searches and class totals. Lookups use the RecordLists' name indexes, so matching
 * is exact and an empty name finds nothing. AddGrade, AddTeacher and AddRoom refuse a name that a
 * lookup already finds, while AddClass checks nothing. Returned pointers stay valid while other
 * records are added or removed, because each list owns its records one by one.
 */
#include "model/school_model.h"

#include "model/cell_text.h"

#include <cstdlib>

namespace kestrin {

// std::atoi skips leading white space and stops at the first character that is not a digit: "12
// rows" gives 12, and "" or "x3" gives 0.
int ParseLeadingInt(const std::string& text) { return std::atoi(text.c_str()); }

int Grade::mainCourseCount() const {
    int n = 0;
    for (const auto& c : courses) n += c.isMain == 1 ? 1 : 0;
    return n;
}

int Grade::minorCourseCount() const { return static_cast<int>(courses.size()) - mainCourseCount(); }

// A default SchoolInfo restores the calendar (5 days, 4 morning and 3 afternoon periods). Only the
// name, year and term are carried over, and defaultAccessCode is left as it is.
void SchoolModel::clear() {
    SchoolInfo fresh;
    fresh.schoolName = info.schoolName;
    fresh.schoolYear = info.schoolYear;
    fresh.term = info.term;
    info = fresh;
    teachers.clear();
    grades.clear();
    classes.clear();
    rooms.clear();
    mergedGroups.clear();
    syncGroups.clear();
    options = ScheduleOptions{};
    backupFolder.clear();
    templateFolder.clear();
    electives.clear();
}

// Each lookup is an exact match through the list's index. When names repeat, the first record in
// list order is answered.
Grade* SchoolModel::FindGrade(std::string_view name) { return grades.findByName(name); }
const Grade* SchoolModel::FindGrade(std::string_view name) const { return grades.findByName(name); }
SchoolClass* SchoolModel::FindClass(std::string_view name) { return classes.findByName(name); }
const SchoolClass* SchoolModel::FindClass(std::string_view name) const { return classes.findByName(name); }
Teacher* SchoolModel::FindTeacher(std::string_view name) { return teachers.findByName(name); }
const Teacher* SchoolModel::FindTeacher(std::string_view name) const { return teachers.findByName(name); }
PublicRoom* SchoolModel::FindRoom(std::string_view name) { return rooms.findByName(name); }

Expected<Grade*> SchoolModel::AddGrade(std::string_view name, int classCount, std::string_view /*extra*/) {
    // The checks run in order, so an empty name is reported before a zero class count.
    if (name.empty()) return Result::Fail("年级名称为空");
    if (classCount == 0) return Result::Fail("年级“" + std::string(name) + "”的班级数为0");
    if (FindGrade(name)) return Result::Fail("年级“" + std::string(name) + "”已经存在");
    Grade grade;
    grade.name = std::string(name);
    grade.classCount = classCount;
    return &grades.pushBack(std::move(grade));
}

Expected<Teacher*> SchoolModel::AddTeacher(std::string_view code, std::string_view name, std::string_view accessCode,
                                           std::string_view group, int locked) {
    // Only the name must be unique, so codes may repeat. Any nonzero locked value locks the
    // teacher.
    if (code.empty()) return Result::Fail("教师编号为空");
    if (name.empty()) return Result::Fail("教师姓名为空");
    if (FindTeacher(name)) return Result::Fail("教师“" + std::string(name) + "”已经存在");
    Teacher teacher;
    teacher.code = std::string(code);
    teacher.name = std::string(name);
    teacher.accessCode = std::string(accessCode);
    teacher.group = std::string(group);
    teacher.locked = locked;
    return &teachers.pushFront(std::move(teacher));
}

Teacher* SchoolModel::FindOrCreateTeacher(std::string_view name) {
    if (name.empty()) return nullptr;
    if (Teacher* t = FindTeacher(name)) return t;
    // Every teacher made here gets code "001". An existing teacher is returned above unchanged.
    const Expected<Teacher*> added = AddTeacher("001", name, defaultAccessCode, "", 0);
    return added ? *added : nullptr;
}

// Neither the name nor the grade is checked, so a repeated name is added. FindClass keeps
// answering the earlier class of that name.
SchoolClass& SchoolModel::AddClass(std::string_view gradeName, std::string_view name) {
    SchoolClass c;
    c.gradeName = std::string(gradeName);
    c.name = std::string(name);
    c.renameRecord = c.name;
    return classes.pushBack(std::move(c));
}

std::string ClassNameOf(std::string_view gradeName, int n) {
    return std::string(gradeName) + "(" + std::to_string(n) + ")班";
}

// Names already in the class list are skipped, whatever their grade. Raising the count from 3 to 5
// and calling again therefore adds only (4) and (5).
void SchoolModel::CreateClassesOfGrade(const Grade& grade) {
    for (int n = 1; n <= grade.classCount; ++n) {
        const std::string name = ClassNameOf(grade.name, n);
        if (!FindClass(name)) AddClass(grade.name, name);
    }
}

void SchoolModel::CreateAllClasses() {
    for (const auto& g : grades) CreateClassesOfGrade(g);
}

PublicRoom* SchoolModel::AddRoom(std::string_view name, int capacity) {
    if (name.empty() || FindRoom(name)) return nullptr;
    PublicRoom room;
    room.name = std::string(name);
    room.capacity = capacity;
    return &rooms.pushBack(std::move(room));
}

void SchoolModel::SetCalendar(int daysPerWeek, int earlyPeriods, int morningPeriods, int afternoonPeriods,
                              int eveningPeriods) {
    info.daysPerWeek = daysPerWeek;
    info.earlyPeriods = earlyPeriods;
    info.morningPeriods = morningPeriods;
    info.afternoonPeriods = afternoonPeriods;
    info.eveningPeriods = eveningPeriods;
    info.periodsPerDay = earlyPeriods + morningPeriods + afternoonPeriods + eveningPeriods;
    for (auto& g : grades)
        for (int d = 1; d <= kMaxDays; ++d) g.dayPeriods[d] = d <= daysPerWeek ? info.periodsPerDay : 0;
}

// rename() drops the list's name index, which the next lookup rebuilds. The record keeps its first
// name: the text up to and including the first ':' found from FirstCharLength(record) onward
// stays, and the rest is replaced. "高一(1)班" renamed to "实验班" becomes "高一(1)班:实验班", and a second
// rename to "A班" gives "高一(1)班:A班".
void SchoolModel::RenameClass(SchoolClass& schoolClass, std::string_view newName) {
    classes.rename(schoolClass, newName);
    std::string& record = schoolClass.renameRecord;
    const auto colon = record.find(':', FirstCharLength(record));
    if (!record.empty() && colon != std::string::npos)
        record = record.substr(0, colon + 1) + std::string(newName);
    else
        record += ":" + std::string(newName);
}

// A course held in both lists is answered from the main list. An empty course name finds nothing.
CourseHours* FindCourseHours(SchoolClass& c, std::string_view course) {
    if (course.empty()) return nullptr;
    auto same = [&](const CourseHours& e) { return e.course == course; };
    if (CourseHours* e = c.mainCourses.findIf(same)) return e;
    return c.minorCourses.findIf(same);
}

const CourseHours* FindCourseHours(const SchoolClass& c, std::string_view course) {
    return FindCourseHours(const_cast<SchoolClass&>(c), course);
}

CourseHours* FindCatalogueCourse(Grade& grade, std::string_view course) {
    if (course.empty()) return nullptr;
    return grade.courses.findIf([&](const CourseHours& e) { return e.course == course; });
}

CourseHours* AddCatalogueCourse(Grade& grade, std::string_view course, float weeklyHours, bool isMain, int capacity) {
    if (course.empty() || FindCatalogueCourse(grade, course)) return nullptr;
    CourseHours entry;
    entry.course = std::string(course);
    entry.weeklyHours = weeklyHours;
    entry.isMain = isMain;
    entry.capacity = capacity;
    return &grade.courses.pushBack(std::move(entry));
}

// There is no duplicate check, and isMain alone picks the list.
CourseHours& AddClassEntry(SchoolClass& c, CourseHours entry) {
    return entry.isMain == 1 ? c.mainCourses.pushBack(std::move(entry)) : c.minorCourses.pushBack(std::move(entry));
}

float TotalWeeklyHours(const SchoolClass& c) {
    float sum = 0;
    c.forEachEntry([&](const CourseHours& e) { sum += e.weeklyHours; });
    return sum;
}

float TotalEveningHours(const SchoolClass& c) {
    float sum = 0;
    c.forEachEntry([&](const CourseHours& e) { sum += e.eveningHours; });
    return sum;
}

// Entries are counted, not hours, so an entry with 0.5 evening hours counts as one.
int EntriesWithEveningHours(const SchoolClass& c) {
    int n = 0;
    c.forEachEntry([&](const CourseHours& e) { n += e.eveningHours > 0 ? 1 : 0; });
    return n;
}

int EntriesWithEarlyHours(const SchoolClass& c) {
    int n = 0;
    c.forEachEntry([&](const CourseHours& e) { n += e.earlyHours > 0 ? 1 : 0; });
    return n;
}

}  // namespace kestrin
