// The teacher page's lock column: a locked teacher's lessons stay where they
// are in hand moves; the toggle is a step of the history like a move.
#include "common/text_format.h"
#include "editing/project_step.h"
#include "editing/teacher_edit_session.h"

namespace kestrin {

bool TeacherEditSession::toggleLock(std::string_view teacherName) {
    Teacher* t = model_.FindTeacher(teacherName);
    if (!t) return false;
    const std::string name = Format(t->locked ? "解锁教师 %s" : "锁定教师 %s", t->name.c_str());
    bool done = false;
    std::unique_ptr<EditCommand> step = RecordProjectStep(
        model_, name, ModelSection::Teachers,
        [&] {
            t->locked = !t->locked;
            return true;
        },
        done);
    if (step) record_(std::move(step));
    resetClicks();
    return done;
}

}  // namespace kestrin
