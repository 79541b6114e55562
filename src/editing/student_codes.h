// Students' look-up codes (学生查询码): with the published timetables a
// student finds the own week by 学号 and a six-digit code, as teachers do by
// name and code. Codes are drawn like the teachers' and kept in the project;
// giving them is one step of the history.
#pragma once

#include "editing/access_codes.h"
#include "editing/project_history.h"
#include "model/school_model.h"

#include <memory>
#include <string>

namespace kestrin {

inline constexpr const char* kStudentCodesLabel = "生成学生查询码";

// True when the student's code must be given before publication.
bool NeedsStudentCode(const Student& student);
bool AnyNeedsStudentCode(const SchoolModel& model);

// Gives every student without a six-digit code a new one; returns how many.
int AssignStudentCodes(SchoolModel& model, const CodeSource& draw);

// AssignStudentCodes as one step of the history; undo takes the codes back.
// Null when every student had a code.
std::unique_ptr<EditCommand> AssignStudentCodesStep(SchoolModel& model, const CodeSource& draw);

}  // namespace kestrin
