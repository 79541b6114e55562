// The edit-script actions of the teacher timetable view and of the
// fixed-lesson page. They drive the same sessions as the window; an action
// of a page the command did not open is skipped.
#include "common/text_format.h"
#include "editing/edit_script.h"
#include "editing/teacher_substitution.h"
#include "model/school_model.h"

namespace kestrin {

namespace {

// A word ScriptNumber cannot read counts as 0.
int number(const std::string& word) { return ScriptNumber(word).value_or(0); }

// Accepts exactly one argument, "on" or "off". An empty result means the line is acceptable;
// otherwise the usage text is returned.
std::string onOff(const ScriptLine& line, const char* usage) {
    if (line.args.size() == 1 && (line.args[0] == "on" || line.args[0] == "off")) return {};
    return Format("写法应为 %s", usage);
}

std::string noArguments(const ScriptLine& line, const SchoolModel&) {
    return line.args.empty() ? std::string() : Format("%s 不带参数", line.action.c_str());
}

// Exactly two arguments, with the slot checked by CheckScriptSlot starting at argument 0.
std::string slotOnly(const ScriptLine& line, const char* usage) {
    if (line.args.size() != 2) return Format("写法应为 %s", usage);
    return CheckScriptSlot(line, 0, usage);
}

// The class view follows the teacher view: it shows the class last named.
void followClass(EditScriptContext& x) {
    // takeClassToShow hands the class over once, so a click that names no class leaves the class
    // view as it was.
    if (const auto name = x.teacherView->takeClassToShow()) x.classView.selectClass(*name);
}

}  // namespace

// Each entry holds a name, a usage text, a check that returns "" to accept or a message to reject,
// and an action. The actions test teacherView and do nothing when that page was not opened.
void AddTeacherViewActions(EditActionTable& table) {
    table.add({"teacher", "teacher 教师姓名",
               [](const ScriptLine& line, const SchoolModel& m) {
                   if (line.rest.empty()) return std::string("写法应为 teacher 教师姓名");
                   // The name is the whole rest of the line, so a name containing spaces stays
                   // whole.
                   return m.FindTeacher(line.rest) ? std::string() : "没有这个教师：" + line.rest;
               },
               [](const ScriptLine& line, EditScriptContext& x) {
                   if (x.teacherView) x.teacherView->selectTeacher(line.rest);
               }});
    table.add({"tclick", "tclick D P",
               [](const ScriptLine& line, const SchoolModel&) { return slotOnly(line, "tclick D P"); },
               [](const ScriptLine& line, EditScriptContext& x) {
                   if (!x.teacherView) return;
                   // followClass runs after the click so that the class view shows the class a
                   // first click named.
                   x.teacherView->click(number(line.args[0]), number(line.args[1]));
                   followClass(x);
               }});
    table.add({"substitute", "substitute 班级 课程 教师",
               [](const ScriptLine& line, const SchoolModel& m) {
                   if (line.args.size() != 3) return std::string("写法应为 substitute 班级 课程 教师");
                   const SchoolClass* c = m.FindClass(line.args[0]);
                   if (!c) return "没有这个班级：" + line.args[0];
                   if (!FindCourseHours(*c, line.args[1])) return c->name + "没有这门课程：" + line.args[1];
                   return m.FindTeacher(line.args[2]) ? std::string() : "没有这个教师：" + line.args[2];
               },
               [](const ScriptLine& line, EditScriptContext& x) {
                   // dataChanged is set only when the substitution went through. Both views
                   // refresh either way.
                   if (SubstituteInClass(x.model, line.args[0], line.args[1], line.args[2], x.prompter))
                       x.dataChanged = true;
                   if (x.teacherView) x.teacherView->refreshSelection();
                   x.classView.refreshSelection();
               }});
    // The text is queued on the prompter for a later text question.
    table.add({"answer-text", "answer-text 文字",
               [](const ScriptLine& line, const SchoolModel&) {
                   return line.rest.empty() ? std::string("写法应为 answer-text 文字") : std::string();
               },
               [](const ScriptLine& line, EditScriptContext& x) { x.prompter.queueText(line.rest); }});
}

void AddFixedLessonActions(EditActionTable& table) {
    table.add({"fix-classes", "fix-classes 班级 [班级 …]",
               [](const ScriptLine& line, const SchoolModel& m) {
                   if (line.args.empty()) return std::string("写法应为 fix-classes 班级 [班级 …]");
                   // Every class named must exist; the first unknown one is reported.
                   for (const std::string& name : line.args)
                       if (!m.FindClass(name)) return "没有这个班级：" + name;
                   return std::string();
               },
               [](const ScriptLine& line, EditScriptContext& x) {
                   if (x.fixedPage) x.fixedPage->tickOnly(line.args);
               }});
    table.add({"no-teacher", "no-teacher on|off",
               [](const ScriptLine& line, const SchoolModel&) { return onOff(line, "no-teacher on|off"); },
               [](const ScriptLine& line, EditScriptContext& x) {
                   // The check already limited args[0] to "on" or "off", so anything but "on"
                   // means off.
                   if (x.fixedPage) x.fixedPage->setNoTeacher(line.args[0] == "on");
               }});
    table.add({"fix", "fix D P 课程",
               [](const ScriptLine& line, const SchoolModel& m) {
                   if (line.args.size() != 3) return std::string("写法应为 fix D P 课程");
                   // The slot words are checked first, then the slot against the model's week. The
                   // course must be offered by at least one class; `known` accumulates over all
                   // classes.
                   if (std::string r = CheckScriptSlot(line, 0, "fix D P 课程"); !r.empty()) return r;
                   if (std::string r = CheckScriptWeekSlot(line, 0, m); !r.empty()) return r;
                   bool known = false;
                   for (const SchoolClass& c : m.classes) known = known || FindCourseHours(c, line.args[2]);
                   return known ? std::string() : "没有哪个班级开设课程：" + line.args[2];
               },
               [](const ScriptLine& line, EditScriptContext& x) {
                   // chooseCourse returns a count, and data counts as changed only when it is
                   // above zero.
                   if (x.fixedPage &&
                       x.fixedPage->chooseCourse(number(line.args[0]), number(line.args[1]), line.args[2]) > 0)
                       x.dataChanged = true;
               }});
    table.add({"unfix", "unfix D P",
               [](const ScriptLine& line, const SchoolModel&) { return slotOnly(line, "unfix D P"); },
               [](const ScriptLine& line, EditScriptContext& x) {
                   if (x.fixedPage && x.fixedPage->removeAt(number(line.args[0]), number(line.args[1])))
                       x.dataChanged = true;
               }});
    // noArguments serves directly as the check and accepts only a bare line.
    table.add({"to-ordinary", "to-ordinary", noArguments, [](const ScriptLine&, EditScriptContext& x) {
                   if (x.fixedPage && x.fixedPage->convertAll()) x.dataChanged = true;
               }});
}

}  // namespace kestrin
