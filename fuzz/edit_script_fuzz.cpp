// The edit-script reader and the editing sessions it drives, on a small
// generated school with filled timetables: any script is refused with a line
// and a reason or runs to its end, and the class and teacher timetables
// still agree afterwards.
#include "edit_school.h"

#include "editing/class_edit_session.h"
#include "editing/edit_script.h"
#include "editing/fixed_lesson_page.h"
#include "editing/teacher_edit_session.h"
#include "reports/conflict_check.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {

using namespace kestrin;

const EditActionTable& allActions() {
    static const EditActionTable table = [] {
        EditActionTable t;
        AddClassViewActions(t);
        AddTeacherViewActions(t);
        AddFixedLessonActions(t);
        return t;
    }();
    return table;
}

// The school before any edit, and whether its timetables agreed.
struct Start {
    SchoolModel school = fuzz::EditSchool();
    bool agreed = CheckConflicts(school, false, nullptr).result != kClashes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Start start;
    SchoolModel model = start.school;
    const ParsedScript parsed =
        ParseEditScript(std::string_view(reinterpret_cast<const char*>(data), size), allActions(), model);
    if (parsed.error) return 0;
    ScriptPrompter prompter([](const std::string&) {});
    ClassEditSession classView(model, prompter);
    TeacherEditSession teacherView(
        model, prompter, [&classView](std::unique_ptr<EditCommand> c) { classView.pushCommand(std::move(c)); },
        &classView.rules());
    FixedLessonPage fixedPage(model, prompter);
    EditScriptContext context{model, prompter, classView, &teacherView, &fixedPage};
    RunEditScript(parsed, allActions(), context);
    // No edit makes the class and teacher timetables disagree.
    if (start.agreed && CheckConflicts(model, false, nullptr).result == kClashes) __builtin_trap();
    return 0;
}
