// Teachers' look-up codes. The code a loader gives a teacher it creates is
// the same for every such teacher, so anyone could guess it: before the
// timetables are published, every teacher holding that code, no code or a
// code that is not six digits gets a random six-digit one.
#pragma once

#include "editing/edit_history.h"
#include "model/school_model.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kestrin {

// Draws a number in 0..999999; the default reads the system's random device.
using CodeSource = std::function<int()>;
CodeSource SystemCodeSource();
// A six-digit code from the source that is not `avoid` (the shared default
// code a loader gives, or nothing).
std::string DrawCode(const CodeSource& draw, const std::string& avoid);

// True when the teacher's code must be replaced before publication.
bool NeedsNewAccessCode(const Teacher& teacher, const std::string& defaultCode);
// True when any teacher of the school needs a new code.
bool AnyNeedsNewAccessCode(const SchoolModel& model);

// Gives every teacher that needs one a new code, distinct from the default;
// returns the names of the teachers whose code changed.
std::vector<std::string> AssignAccessCodes(SchoolModel& model, const CodeSource& draw);

// A new random code for one teacher; false for an unknown name.
bool RenewAccessCode(SchoolModel& model, const std::string& teacher, const CodeSource& draw);
// New codes for the named teachers as one step of the history
// ("更换教师查询码"). Null when none of them exists.
std::unique_ptr<EditCommand> RenewAccessCodesStep(SchoolModel& model, const std::vector<std::string>& teachers,
                                                  const CodeSource& draw);

// AssignAccessCodes as one step of the history ("生成教师查询码"): undo puts
// the earlier codes back. Null when no teacher needed a code.
std::unique_ptr<EditCommand> AssignAccessCodesStep(SchoolModel& model, const CodeSource& draw);

// Earlier versions kept the codes beside the project, in FILE.codes ("name<TAB>code"
// lines). When no teacher of the opened project holds a code, the six-digit
// codes of that file are put on the teachers it names; saving then keeps
// them in the project. True when the file gave any code.
bool ReadAccessCodesBeside(SchoolModel& model, const std::filesystem::path& project);

}  // namespace kestrin
