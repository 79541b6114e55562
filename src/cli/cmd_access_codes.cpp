// `kestrin-cli access-codes FILE [-o OUT] [--students]`: every teacher's
// look-up code as "name<TAB>code", oldest teacher first, or with --students
// every student's as "学号<TAB>姓名<TAB>行政班<TAB>code". Those without a
// code (teachers also with the shared default code) first get a random
// six-digit one; the codes are saved in the project (OUT, or FILE after its
// backup).
#include "cli/access_code_save.h"
#include "cli/commands.h"
#include "cli/project_io.h"
#include "cli/timetable_output.h"

#include "editing/access_codes.h"
#include "editing/student_codes.h"

#include <algorithm>
#include <iostream>

namespace kestrin::cli {

void addAccessCodesCommand(CLI::App& app, CliOutcome& outcome) {
    auto* cmd = app.add_subcommand("access-codes",
                                   "列出每位教师的课表查询码（姓名<TAB>查询码），缺少或为默认值的换成随机六位数");
    // The options are bound through shared pointers because the callback runs after parsing, once
    // this function has returned, and still needs them.
    auto file = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    auto students = std::make_shared<bool>(false);
    cmd->add_option("FILE", *file, "项目文件 (.qvtbx / .qvtb)")->required();
    cmd->add_option("-o,--output", *out, "新查询码保存到此项目文件（默认覆盖 FILE，先备份）");
    cmd->add_flag("--students", *students,
                  "列出选班排课学生的查询码（学号<TAB>姓名<TAB>行政班<TAB>查询码），没有的先生成；学生凭学号和查询码"
                  "在查询页面看自己的课表");
    // outcome.code carries the exit status: 1 when the project cannot be opened, has no students
    // for --students, or cannot be backed up or saved, and 0 once the codes are listed.
    cmd->callback([file, out, students, &outcome] {
        SchoolModel model;
        if (!OpenProject(model, *file)) {
            outcome.code = 1;
            return;
        }
        if (*students) {
            if (model.electives.students.empty()) {
                std::cerr << "项目中没有学生选科数据\n";
                outcome.code = 1;
                return;
            }
            // The need is checked before codes are given, so the backup is written while the
            // project is unchanged; when no student needs a code, the file is neither backed up
            // nor saved.
            const bool studentsNeed = AnyNeedsStudentCode(model);
            if (studentsNeed && !PrepareCodeSave(model, *file, *out)) {
                outcome.code = 1;
                return;
            }
            // The returned count is used only for the closing note on stderr, so stdout holds
            // nothing but the list.
            const int given = AssignStudentCodes(model, SystemCodeSource());
            if (studentsNeed && !SaveAccessCodes(model, *file, *out)) {
                outcome.code = 1;
                return;
            }
            for (const Student& s : model.electives.students)
                std::cout << s.id << "\t" << s.name << "\t" << s.className << "\t" << s.accessCode << "\n";
            if (given > 0) std::cerr << "已为 " << given << " 名学生生成新的查询码\n";
            outcome.code = 0;
            return;
        }
        // The teacher branch follows the same order: check, backup, assign, save, then list.
        const bool needed = AnyNeedsNewAccessCode(model);
        if (needed && !PrepareCodeSave(model, *file, *out)) {
            outcome.code = 1;
            return;
        }
        auto changed = AssignAccessCodes(model, SystemCodeSource());
        if (needed && !SaveAccessCodes(model, *file, *out)) {
            outcome.code = 1;
            return;
        }
        // Listed from the last teacher in the model to the first, the same order
        // WriteAccessCodeFile uses.
        for (std::size_t i = model.teachers.size(); i-- > 0;)
            std::cout << model.teachers[i].name << "\t" << model.teachers[i].accessCode << "\n";
        if (!changed.empty()) std::cerr << "已为 " << changed.size() << " 位教师生成新的查询码\n";
        outcome.code = 0;
    });
}

}  // namespace kestrin::cli
