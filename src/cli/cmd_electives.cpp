// `kestrin-cli electives FILE [--section -o OUT]`: the grade's subject
// combinations, teaching classes and blocks; with --section a new
// sectioning, saved to OUT. A student's week, a roster, and the student
// workbooks and roster workbook of the stored teaching classes.
#include "cli/cli_prompter.h"
#include "cli/commands.h"
#include "cli/project_io.h"

#include "exchange/student_workbooks.h"
#include "persist/project_archive.h"
#include "persist/user_folders.h"
#include "reports/electives_check.h"
#include "reports/student_week.h"
#include "scheduler/elective_defaults.h"
#include "scheduler/sectioning.h"
#include "scheduler/sectioning_report.h"

#include <iostream>
#include <memory>

namespace kestrin::cli {

namespace {

// greedyOnly is kept apart from options and becomes options.exact (its negation) only when the
// command runs.
struct ElectivesArgs {
    std::string file;
    bool section = false;
    std::string out;
    SectioningOptions options;
    bool greedyOnly = false;
    std::string student;
    std::string roster;
    std::string studentBooks;
    std::string rosterBook;
    std::string templateFile;
};

void print(const std::vector<std::string>& lines) {
    for (const auto& l : lines) std::cout << l << "\n";
}

// One student's week or one teaching class's roster.
int printWeekOrRoster(const SchoolModel& model, const ElectivesArgs& a) {
    // --student and --roster may both be given and are printed in that order; an unknown student
    // returns 1 before the roster is looked up.
    if (!a.student.empty()) {
        const Student* s = model.electives.findStudent(a.student);
        if (!s) {
            std::cerr << "没有学号为" << a.student << "的学生\n";
            return 1;
        }
        print(StudentWeekLines(model, *s));
    }
    if (!a.roster.empty()) {
        const TeachingClass* t = model.electives.findTeachingClass(a.roster);
        if (!t) {
            std::cerr << "没有名为“" << a.roster << "”的教学班\n";
            return 1;
        }
        print(RosterLines(model, *t));
    }
    return 0;
}

// The student workbooks in the school's template, and the roster workbook.
int writeWorkbooks(const SchoolModel& model, const ElectivesArgs& a) {
    namespace fs = std::filesystem;
    using namespace kestrin::spreadsheet;
    // Workbooks are built only from teaching classes already stored in the project, never from a
    // trial sectioning.
    if (model.electives.teachingClasses.empty()) {
        std::cerr << "还没有教学班：请先用 --section 分班\n";
        return 1;
    }
    // code collects failures, so a failed student workbook does not prevent the roster workbook
    // from being attempted.
    int code = 0;
    if (!a.studentBooks.empty()) {
        CliPrompter prompter;
        Workbook book;
        TemplateLayout layout;
        // The template comes from --template, otherwise from the project's template folder with
        // DefaultTemplateFolder() as the fallback that EffectiveFolder picks.
        TemplateLocation location{a.templateFile, EffectiveFolder(model.templateFolder, DefaultTemplateFolder())};
        const LocatedTemplate located = LocateTemplate(book, layout, location, model.info, prompter);
        // If locating or completing the template fails, the command returns 1 at once and the
        // roster workbook is not written.
        if (!located.ok || !CompleteTemplate(book, layout, model.info, located.path, prompter)) return 1;
        const StudentBooksResult result = WriteStudentWorkbooks(model, book, layout, a.studentBooks);
        for (const auto& f : result.failures) std::cerr << f << "\n";
        std::cout << "已保存" << result.written << "个工作簿（每个行政班的学生课表，走班教室课表）到："
                  << a.studentBooks << "\n";
        // Some workbooks may have been written even when this sets 1; each failure was already
        // listed on stderr.
        if (!result.ok()) code = 1;
    }
    if (!a.rosterBook.empty()) {
        if (const SaveResult saved = WriteRosterWorkbook(model, a.rosterBook); saved) {
            std::cout << "已保存教学班名单：" << a.rosterBook << "\n";
        } else {
            std::cerr << "保存教学班名单失败：" << saved.error << "\n";
            code = 1;
        }
    }
    return code;
}

// The modes are tried in order: workbooks, then week or roster, then the report on stored classes,
// then sectioning. The arguments are non-const because options.exact is set here.
int electives(ElectivesArgs& a) {
    SchoolModel model;
    if (!OpenProject(model, a.file)) return 1;
    // Every mode needs student choices, so a project without students ends here with 1.
    if (model.electives.students.empty()) {
        std::cerr << "项目中没有学生选科数据\n";
        return 1;
    }
    a.options.exact = !a.greedyOnly;
    if (!a.studentBooks.empty() || !a.rosterBook.empty()) {
        if (const int code = writeWorkbooks(model, a); code != 0) return code;
        // After the workbooks the command stops, unless --student or --roster was also asked for.
        if (a.student.empty() && a.roster.empty()) return 0;
    }
    if (!a.student.empty() || !a.roster.empty()) return printWeekOrRoster(model, a);
    // With stored teaching classes and no --section, the command only reports and checks, exiting
    // with 4 when there are problems; no sectioning is run.
    if (!a.section && !model.electives.teachingClasses.empty()) {
        print(ElectivesReport(model.electives, nullptr));
        const ElectivesCheck check = CheckElectives(model);
        for (const auto& p : check.problems) std::cout << "问题：" << p << "\n";
        return check.ok() ? 0 : 4;
    }
    // The default settings are added to the in-memory model only; they reach a file only through
    // the --section save.
    if (const int added = AddDefaultElectiveSettings(model); added > 0)
        std::cout << "有" << added << "门课程（层次）没有走班设置，已按缺省值设置（见 docs/electives.md）\n";
    // Without --section, a trial sectioning is run and reported, then dropped without being
    // applied or saved.
    const SectioningOutcome outcome = SectionStudents(model, a.options);
    print(ElectivesReport(model.electives, &outcome));
    if (!a.section) return 0;
    // The outcome is applied to the model before the save, so the saved file holds the new
    // teaching classes.
    ApplySectioning(model, outcome);
    const ArchiveResult saved = SaveProject(model, a.out);
    if (!saved) {
        std::cerr << "保存项目失败：" << saved.path.string() << "\n" << saved.reason << "\n";
        return 1;
    }
    std::cout << "已保存：" << saved.path.string() << "\n";
    return 0;
}

}  // namespace

void addElectivesCommand(CLI::App& app, CliOutcome& outcome) {
    auto* cmd =
        app.add_subcommand("electives",
                           "选班排课：列出学生的选科组合、教学班和走班时段；没有教学班时试排一次。\n"
                           "退出码：0 成功，4 已有的教学班有问题（学生冲突、人数超限等），1 文件无法打开或没有学生");
    auto a = std::make_shared<ElectivesArgs>();
    cmd->add_option("FILE", a->file, "项目文件 (.qvtbx / .qvtb)")->required();
    auto* section = cmd->add_flag("--section", a->section, "重新分班并划分走班时段（锁定的教学班保留），结果保存到 -o");
    cmd->add_option("-o,--output", a->out, "分班后要写入的项目文件")->needs(section);
    cmd->add_option("--seconds", a->options.seconds, "分班可用的时间（秒）")->capture_default_str();
    cmd->add_option("--seed", a->options.seed, "启发式算法的随机种子")->capture_default_str();
    cmd->add_flag("--greedy", a->greedyOnly, "不用整数规划，只用启发式算法");
    cmd->add_option("--student", a->student,
                    "输出这个学号的学生课表（行政班课表，走班节次换成他的教学班、教师和教室）");
    cmd->add_option("--roster", a->roster, "输出这个教学班的学生名单");
    cmd->add_option("--student-workbooks", a->studentBooks,
                    "按课表模版把每个学生的课表写入文件夹：每个行政班一个工作簿（学生课表/<班级>学生课表.xls），"
                    "每个学生一张工作表；另有走班教室课表.xls");
    cmd->add_option("--roster-workbook", a->rosterBook,
                    "把全部教学班名单写入这个工作簿（.xls 或 .xlsx），每个教学班一张工作表");
    cmd->add_option("--template", a->templateFile,
                    "学生课表用的课表模版；默认为模版文件夹中的“课表模版.xls”，没有时自动创建");
    // Together with needs(section) on -o, this makes --section and -o require each other, so the
    // save always has a target.
    section->needs(cmd->get_option("--output"));
    cmd->callback([a, &outcome] { outcome.code = electives(*a); });
}

}  // namespace kestrin::cli
