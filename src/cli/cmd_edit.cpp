// `kestrin-cli edit FILE [-o OUT] [--script FILE]`: the class timetable
// view's clicks, undo and automatic placement replayed from a script
// through the same editing session as the window, every text the window
// would show printed one per line; then the conflict check, a one-line
// summary, and the result saved like `schedule` saves it.
#include "cli/commands.h"
#include "cli/project_io.h"
#include "cli/timetable_output.h"

#include "editing/class_edit_session.h"
#include "editing/edit_script.h"
#include "editing/timetable_changes.h"
#include "model/cell_ops.h"
#include "reports/conflict_check.h"
#include "reports/invariant_check.h"
#include "scheduler/unplaced_lessons.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace kestrin::cli {

namespace {

// verify switches on the integrity check after every script line.
struct EditArgs {
    std::string file;
    std::string out;
    std::string script;
    bool verify = false;
};

// Multi-line texts (a clash report) keep their lines; "\r\n" becomes "\n".
void printText(const std::string& text) {
    // Every '\r' is dropped, not only those before '\n', and trailing newlines are trimmed so
    // exactly one ends the output; "a\r\nb\n\n" prints "a\nb\n".
    std::string out;
    for (char ch : text)
        if (ch != '\r') out += ch;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    std::cout << out << "\n";
}

std::optional<std::string> readScript(const std::string& path) {
    // An empty path or "-" reads all of stdin as the script.
    if (path.empty() || path == "-") {
        return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    }
    std::error_code error;
    // A directory is rejected explicitly rather than relying on the stream to fail on it.
    if (std::filesystem::is_directory(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Exactly one of three texts is printed, clashes first, then a failed sync, otherwise the
// all-clear.
void printConflicts(const ConflictReport& report) {
    if (report.result == kClashes)
        printText("冲突检测：班级课表与教师课表冲突\n" + report.clashes);
    else if (report.result == kSyncFailed)
        printText("冲突检测：同步课程没有成功\n" + report.syncReport);
    else
        printText("冲突检测：没有检测到课表冲突");
}

// For example, 120 placed, 3 pending, no surplus and 2 undos give "已排120节，待排3节，撤销(2)"; the surplus
// part appears only when it is positive.
std::string summary(const SchoolModel& m, int undoCount) {
    const LessonTally lessons = TallyLessons(m);
    std::string line = "已排" + std::to_string(lessons.placed) + "节，待排" + std::to_string(lessons.pending) + "节";
    if (lessons.surplus > 0) line += "，多出" + std::to_string(lessons.surplus) + "节";
    return line + "，撤销(" + std::to_string(undoCount) + ")";
}

int runEdit(const EditArgs& a) {
    // The script is read before the project is opened, so an unreadable script fails without
    // touching the project.
    const std::optional<std::string> script = readScript(a.script);
    if (!script) {
        std::cerr << "无法读取脚本：" << a.script << "\n";
        return 1;
    }
    SchoolModel model;
    if (!OpenProject(model, a.file)) return 1;
    // All four action groups are registered before parsing, and the whole script is parsed before
    // any session exists, so an unknown action or class stops the command before any change.
    EditActionTable actions;
    AddClassViewActions(actions);
    AddTeacherViewActions(actions);
    AddFixedLessonActions(actions);
    AddProjectActions(actions);
    const ParsedScript parsed = ParseEditScript(*script, actions, model);
    if (parsed.error) {
        std::cerr << "第" << parsed.error->line << "行：" << parsed.error->reason << "\n";
        return 1;
    }

    // This copy is taken before any line runs; the backup is later written from it, so the backup
    // holds the project as it was before the script.
    const SchoolModel original = model;
    // The timetable snapshot is compared afterwards to decide whether anything needs saving.
    const TimetableState before = CaptureTimetables(model);
    ScriptPrompter prompter(printText);
    ClassEditSession classView(model, prompter);
    // Commands from the teacher view are pushed onto the class view's stack and share its rules,
    // so one undo history and classView.undoCount cover both views.
    TeacherEditSession teacherView(
        model, prompter, [&classView](std::unique_ptr<EditCommand> c) { classView.pushCommand(std::move(c)); },
        &classView.rules());
    FixedLessonPage fixedPage(model, prompter);
    EditScriptContext context{model, prompter, classView, &teacherView, &fixedPage};
    // Findings the project had before the script are not the script's doing.
    const SlotConditions conditions = CaptureSlotConditions(model);
    // The baseline of existing findings is computed only under --verify, against the same slot
    // conditions used after each line.
    const std::vector<std::string> foundBefore =
        a.verify ? CheckInvariants(model, &conditions) : std::vector<std::string>{};
    std::optional<ScriptError> broken;
    // The callback receives each executed line. Without --verify it always returns true; with
    // --verify it returns false once a new finding has been recorded.
    RunEditScript(parsed, actions, context, [&](const ScriptLine& line) {
        if (!a.verify) return true;
        for (const std::string& finding : CheckInvariants(model, &conditions))
            if (std::find(foundBefore.begin(), foundBefore.end(), finding) == foundBefore.end()) {
                broken = ScriptError{line.number, finding};
                break;
            }
        return !broken;
    });
    // A broken integrity check ends with 1 before the conflict report and before any saving.
    if (broken) {
        std::cerr << "第" << broken->line << "行之后课表完整性被破坏：" << broken->reason << "\n";
        return 1;
    }

    printConflicts(CheckConflicts(model, false, nullptr));
    std::cout << summary(model, classView.undoCount()) << "\n";
    // Nothing is saved unless a page changed data or the timetables differ from the snapshot taken
    // before the script.
    if (!context.dataChanged && DiffTimetables(before, model).empty()) {
        std::cout << "课表没有改变，没有保存\n";
        return 0;
    }
    StderrPrompter stderrPrompter;
    // The backup is taken from the unedited copy and uses a stderr prompter, because the script
    // prompter answers only from the script.
    if (!BackupBeforeReplacing(original, a.out, stderrPrompter)) return 1;
    return SaveTimetableResult(model, a.file, a.out) ? 0 : 1;
}

}  // namespace

void addEditCommand(CLI::App& app, CliOutcome& outcome) {
    // The shared arguments stay alive for the callback that CLI11 runs after parsing.
    auto args = std::make_shared<EditArgs>();
    auto* cmd = app.add_subcommand(
        "edit",
        "按脚本调整课表：与窗口中的班级课表、教师课表、固定课表相同的点击、撤销、待排课自动放入、代"
        "课，逐行输出窗口会显示的提示"
        "（提问后附所用的回答），最后输出冲突检测结果和一行汇总。\n"
        "脚本每行一个操作（# 之后为注释）：\n"
        "  class 班级名称        选择班级\n"
        "  click D P             点击星期D第P节\n"
        "  click pending N       点击待排课列第N行（1为最上一行）\n"
        "  why D P | why pending N  选中的课调到该格会怎样：可调、需确认：提问，或不可调：原因\n"
        "  pin D P               固定这节课：该格的课在原处成为固定课\n"
        "  unpin D P             取消固定：该格的固定课成为可调整的普通课\n"
        "  undo                  撤销按钮\n"
        "  place-pending         待排课自动放入\n"
        "  ignore-limits on|off  勾选或取消“忽略课时限制和课程质量”\n"
        "  answer yes|no         下一个提问的回答（没有预先给出回答的提问按“否”回答）\n"
        "  answer-text 文字      下一个要求输入文字的提问的回答（如教师姓名）\n"
        "教师课表与代课：\n"
        "  teacher 教师姓名      选择教师\n"
        "  tclick D P            点击教师课表星期D第P节（班级课表随之显示该课的班级）\n"
        "  substitute 班级 课程 教师  代课：该教师接替班级的这门课程\n"
        "固定课表：\n"
        "  fix-classes 班级 …    只勾选这些班级（第一个为点击的班级）\n"
        "  no-teacher on|off     勾选或取消“无教师”\n"
        "  fix D P 课程          点击星期D第P节并在下拉列表中选择课程\n"
        "  unfix D P             右击星期D第P节的固定课（转为普通课）\n"
        "  to-ordinary           “转普通课”：所勾选班级的全部固定课\n"
        "其他页面（每个操作是一步，undo 与 redo 对所有页面的操作都有效）：\n"
        "  redo                  重做上一次撤销的一步\n"
        "  lock 教师姓名         锁定或解锁教师（教师课表的锁列）\n"
        "  add-teacher 姓名 [教研组]  录入数据：添加教师\n"
        "  exclude 教师1 教师2   互斥设置：添加一对互斥教师\n"
        "  double 课程 次数 班级 …  连堂设置：这些班级的课程连堂次数\n"
        "  merge 教师 课程 班级 …   合班设置：添加合班\n"
        "  block-class 班级 D P  班级不排：点击星期D第P节\n"
        "  quality 0|1|2         更多设置：排课质量\n"
        "课表有改变时保存：给 -o 时写入 OUT，否则先写自动备份再覆盖原文件；没有改变时不保存。\n"
        "退出码：0 脚本全部执行（被拒绝的调整是正常输出），1 "
        "文件无法读写、脚本中有未知操作或班级、--verify 发现问题（行号和原因见标准错误），2 用法错误。\n"
        "详见 docs/edit-command.md");
    cmd->add_option("FILE", args->file, "项目文件 (.qvtbx / .qvtb)")->required();
    cmd->add_option("-o,--output", args->out, "结果写入此文件，原文件不变");
    cmd->add_option("--script", args->script, "脚本文件（不给或为 - 时从标准输入读取）");
    // With --verify a problem that was present before the script does not count; only new ones
    // stop the run.
    cmd->add_flag("--verify", args->verify,
                  "每执行一行后检查课表完整性（课时数、班级与教师课表一致、不排课节次、固定课、不排课设置），"
                  "发现脚本开始前没有的问题时在标准错误给出行号和该问题，退出码1，不保存");
    cmd->callback([args, &outcome] { outcome.code = runEdit(*args); });
}

}  // namespace kestrin::cli
