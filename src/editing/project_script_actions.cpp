// Edit-script actions beyond the timetable pages: redo, the teacher lock,
// a teacher entered in the wizard, the condition pages and the options.
// Each runs as the window runs it, as one named step of the project's
// history, so that a script can change every page, undo and redo it.
#include "editing/conditions/blocked_slots.h"
#include "editing/conditions/double_periods.h"
#include "editing/conditions/exclusions.h"
#include "editing/conditions/merged_classes.h"
#include "editing/data_entry_session.h"
#include "editing/edit_script.h"
#include "editing/options_form.h"

namespace kestrin {

namespace {

// An empty string means the line is accepted, which is what every check lambda returns on success.
// Otherwise the usage text comes back. For example, `add-teacher` with 3 arguments falls outside
// [1, 2] and gets its usage.
std::string wordCount(const ScriptLine& line, std::size_t low, std::size_t high, const char* usage) {
    return line.args.size() < low || line.args.size() > high ? "写法应为 " + std::string(usage) : std::string();
}

// Records into the script's history; a recorded step gets the result saved.
StepRecorder scriptRecorder(EditScriptContext& x) {
    // The lambda holds x by reference, so the recorder must not outlive the context. dataChanged
    // is set only when the edit reports success.
    return [&x](const std::string& name, SectionSet sections, const std::function<bool()>& edit) {
        const bool done = x.classView.projectHistory().record(x.model, name, sections, edit);
        if (done) x.dataChanged = true;
        return done;
    };
}

// Runs the edit as one step of the script's history.
void recordStep(EditScriptContext& x, const std::string& name, SectionSet sections, const std::function<bool()>& edit) {
    // The result is not used here, because the recorder has already set dataChanged.
    scriptRecorder(x)(name, sections, edit);
}

std::vector<std::string> argsFrom(const ScriptLine& line, std::size_t first) {
    // Copies the arguments from index `first` to the end. The checks of double and merge make sure
    // there are at least 3 and 4 arguments, so index 2 is always in range.
    return {line.args.begin() + static_cast<std::ptrdiff_t>(first), line.args.end()};
}

}  // namespace

void AddProjectActions(EditActionTable& table) {
    // Redo goes through the class view's own redo and is not recorded as a new step. dataChanged
    // is set only when something was redone.
    table.add({"redo", "redo", [](const ScriptLine& line, const SchoolModel&) { return wordCount(line, 0, 0, "redo"); },
               [](const ScriptLine&, EditScriptContext& x) {
                   if (x.classView.redo()) x.dataChanged = true;
               }});
    // The check and the action both use line.rest, the whole remainder of the line, as the
    // teacher's name.
    table.add({"lock", "lock 教师姓名",
               [](const ScriptLine& line, const SchoolModel& m) {
                   if (line.rest.empty()) return std::string("写法应为 lock 教师姓名");
                   return m.FindTeacher(line.rest) ? std::string() : "没有这位教师：" + line.rest;
               },
               [](const ScriptLine& line, EditScriptContext& x) {
                   // Without a teacher view the line does nothing at all.
                   if (!x.teacherView) return;
                   if (x.teacherView->toggleLock(line.rest)) x.dataChanged = true;
               }});
    table.add(
        {"add-teacher", "add-teacher 姓名 [教研组]",
         [](const ScriptLine& line, const SchoolModel&) { return wordCount(line, 1, 2, "add-teacher 姓名 [教研组]"); },
         [](const ScriptLine& line, EditScriptContext& x) {
             // The step records the teacher list itself, so that it outlives this wizard.
             const std::string group = line.args.size() > 1 ? line.args[1] : std::string();
             // The wizard is created inside the edit, so all it changes in the teacher list falls
             // within the one recorded step.
             recordStep(x, "录入：添加教师", ModelSection::Teachers, [&] {
                 DataEntrySession wizard(x.model, x.prompter);
                 return wizard.teachers().add(line.args[0], group);
             });
         }});
    table.add({"exclude", "exclude 教师1 教师2",
               [](const ScriptLine& line, const SchoolModel&) { return wordCount(line, 2, 2, "exclude 教师1 教师2"); },
               [](const ScriptLine& line, EditScriptContext& x) {
                   // The second teacher is added only when the first add succeeded. Either way the
                   // step holds whatever the page changed.
                   ExclusionSession page(x.model, x.prompter);
                   recordStep(x, "互斥设置：添加", ModelSection::Teachers,
                              [&] { return page.add(line.args[0]) && page.add(line.args[1]); });
               }});
    table.add({"double", "double 课程 次数 班级 …",
               [](const ScriptLine& line, const SchoolModel&) {
                   if (line.args.size() < 3) return std::string("写法应为 double 课程 次数 班级 …");
                   // This range check is what makes it valid for the action to dereference
                   // ScriptNumber without testing it.
                   return CheckScriptRange(line.args[1], 0, kMostDoublePeriods, "连堂次数");
               },
               [](const ScriptLine& line, EditScriptContext& x) {
                   // The page is given the script's recorder, so it records its own steps and
                   // dataChanged follows them.
                   DoublePeriodSession page(x.model, x.prompter, scriptRecorder(x));
                   page.set(line.args[0], *ScriptNumber(line.args[1]), argsFrom(line, 2));
               }});
    table.add({"merge", "merge 教师 课程 班级 …",
               [](const ScriptLine& line, const SchoolModel&) {
                   // A teacher, a course and at least two class names are required.
                   return line.args.size() < 4 ? std::string("写法应为 merge 教师 课程 班级 …") : std::string();
               },
               [](const ScriptLine& line, EditScriptContext& x) {
                   MergedClassSession page(x.model, x.prompter, scriptRecorder(x));
                   page.add(line.args[0], line.args[1], argsFrom(line, 2));
               }});
    table.add({"block-class", "block-class 班级 D P",
               [](const ScriptLine& line, const SchoolModel& m) {
                   if (line.args.size() != 3) return std::string("写法应为 block-class 班级 D P");
                   if (!m.FindClass(line.args[0])) return "没有这个班级：" + line.args[0];
                   // The day and period are checked starting from argument index 1, after the
                   // class name.
                   return CheckScriptSlot(line, 1, "block-class 班级 D P");
               },
               [](const ScriptLine& line, EditScriptContext& x) {
                   BlockedSlotsSession page(x.model, x.prompter, SlotOwner::Class);
                   page.select(line.args[0]);
                   // Only the named class is ticked before the click, and the step records both
                   // classes and teachers.
                   page.setTicked({line.args[0]});
                   recordStep(x, "班级不排", ModelSection::Classes | ModelSection::Teachers,
                              [&] { return page.click(*ScriptNumber(line.args[1]), *ScriptNumber(line.args[2])); });
               }});
    table.add({"quality", "quality 0|1|2",
               [](const ScriptLine& line, const SchoolModel&) {
                   if (line.args.size() != 1) return std::string("写法应为 quality 0|1|2");
                   return CheckScriptRange(line.args[0], 0, 2, "排课质量");
               },
               [](const ScriptLine& line, EditScriptContext& x) {
                   recordStep(x, "更多设置", ModelSection::Options | ModelSection::Folders, [&] {
                       // The same export mode is used to read and to apply the options, so the
                       // form comes back as it was read except for qualityMode.
                       const auto mode = spreadsheet::TimetableExportMode::FilePerTimetable;
                       OptionsForm form = CurrentOptions(x.model, mode);
                       form.qualityMode = *ScriptNumber(line.args[0]);
                       ApplyOptions(x.model, mode, form, x.prompter);
                       // The edit always reports success, so the step is recorded whenever
                       // ApplyOptions changed something.
                       return true;
                   });
               }});
}

}  // namespace kestrin
