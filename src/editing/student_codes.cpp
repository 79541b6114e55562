/*
 * Gives a look-up code to each student whose code is not a valid access code, either directly or
 * as an undoable history step. The step records each student's code before and after, finds
 * students again by id, and carries the two texts shown when a student is gone or the code has
 * since changed.
 */
#include "editing/student_codes.h"

#include "editing/code_change_step.h"
#include "exchange/publication.h"

#include <algorithm>
#include <vector>

namespace kestrin {

namespace {

using StudentCodesStep = CodeChangeStep<Student>;

Student* studentById(SchoolModel& m, const std::string& id) {
    auto it = std::find_if(m.electives.students.begin(), m.electives.students.end(),
                           [&](const Student& s) { return s.id == id; });
    return it == m.electives.students.end() ? nullptr : &*it;
}

}  // namespace

bool NeedsStudentCode(const Student& student) { return !IsAccessCode(student.accessCode); }

bool AnyNeedsStudentCode(const SchoolModel& model) {
    return std::any_of(model.electives.students.begin(), model.electives.students.end(), NeedsStudentCode);
}

int AssignStudentCodes(SchoolModel& model, const CodeSource& draw) {
    int given = 0;
    for (Student& s : model.electives.students)
        if (NeedsStudentCode(s)) {
            s.accessCode = DrawCode(draw, {});
            ++given;
        }
    return given;
}

std::unique_ptr<EditCommand> AssignStudentCodesStep(SchoolModel& model, const CodeSource& draw) {
    std::vector<StudentCodesStep::Change> changes;
    for (Student& s : model.electives.students)
        if (NeedsStudentCode(s)) {
            // The previous text is kept so that undo can put it back.
            const std::string before = s.accessCode;
            s.accessCode = DrawCode(draw, {});
            changes.push_back({s.id, before, s.accessCode});
        }
    // An empty step would add a history entry that does nothing, so the caller gets null instead.
    if (changes.empty()) return nullptr;
    StudentCodesStep::Holders students{studentById,
                                       [](const std::string& id) { return "学号" + id + "的学生已不存在，无法撤销"; },
                                       [](const std::string& id) { return "学号" + id + "的查询码已经改变"; }};
    return std::make_unique<StudentCodesStep>(kStudentCodesLabel, std::move(changes), std::move(students));
}

}  // namespace kestrin
