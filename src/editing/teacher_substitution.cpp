/*
 * Checks that the class, the course entry and the new teacher exist, telling each miss under
 * kAppTitle, then lets SubstituteTeacher rewrite the timetables. The course entry names the new
 * teacher only after that succeeds.
 */
#include "editing/teacher_substitution.h"

#include "editing/substitute_teacher.h"

#include "common/text_format.h"

namespace kestrin {

bool SubstituteInClass(SchoolModel& m, std::string_view className, std::string_view course, std::string_view newName,
                       Prompter& prompter) {
    SchoolClass* c = m.FindClass(className);
    if (!c) {
        prompter.inform("选择的班级不存在", kAppTitle);
        return false;
    }
    CourseHours* entry = FindCourseHours(*c, course);
    if (!entry) {
        prompter.inform(Format("%s指定课程：%s不存在，请核查！", c->name.c_str(), std::string(course).c_str()),
                        kAppTitle);
        return false;
    }
    if (!m.FindTeacher(newName)) {
        prompter.inform("指定教师不存在，请核查", kAppTitle);
        return false;
    }
    const std::string oldName = entry->teacher;
    // Substituting a teacher for themselves does nothing and shows no message.
    if (oldName == newName) return false;
    if (!SubstituteTeacher(m, *c, *entry, oldName, newName, prompter)) return false;
    entry->teacher = std::string(newName);
    return true;
}

}  // namespace kestrin
