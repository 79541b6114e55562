// Renaming a class from the "修改班级名称" dialog: the refusals of the
// dialog, the rename itself and every place that names the class by its
// old name (teacher cells, merged-class and synchronised-course rows,
// public-room bindings).
#pragma once

#include "model/school_model.h"

#include <string>
#include <string_view>

namespace kestrin {

inline constexpr const char* kRenameNoClass = "请在班级列表中选择需要修改的班级";
inline constexpr const char* kRenameEmptyName = "请在文本框中输入新的班级名称";
inline constexpr const char* kRenameUnchanged = "班级名称没有发生改变，不用修改";
inline constexpr const char* kRenameNameInUse =
    "需要修改的班级名称已经存在，不能添加相同的班级名称，请修改班级名称后再执行修改操作";

// Renames the selected class, or fails with the refusal to show.
Result RenameClassEverywhere(SchoolModel& m, std::string_view selected, std::string_view newName);

// A teacher cell that names the old class, rewritten to name the new one
// ("初一(1)班:语文", or the combined "初一(1)班-单周语文:初一(1)班-双周数学");
// other texts come back unchanged.
std::string RenameClassInTeacherCell(std::string_view cell, std::string_view oldName, std::string_view newName);

}  // namespace kestrin
