// A school open in the class view's editing session, with the scripted
// prompter that answers its questions; the teacher view's session beside it
// sends its steps to the class view's history, as the pages do.
#pragma once

#include "editing/class_edit_session.h"
#include "editing/teacher_edit_session.h"
#include "support/scripted_prompter.h"

#include <memory>
#include <string>

namespace kestrin::testing {

struct ClassEditing {
    explicit ClassEditing(SchoolModel model) : m(std::move(model)) {}
    SchoolClass& cls(const char* name = "初一(1)班") { return *m.FindClass(name); }
    Teacher& teacher(const char* name) { return *m.FindTeacher(name); }
    const std::string& cell(int d, int p, const char* name = "初一(1)班") { return cls(name).timetable.at(d, p); }

    SchoolModel m;
    ScriptedPrompter prompter;
    ClassEditSession session{m, prompter};
};

struct TeacherEditing : ClassEditing {
    explicit TeacherEditing(SchoolModel model) : ClassEditing(std::move(model)) {}

    TeacherEditSession view{m, prompter, [this](std::unique_ptr<EditCommand> c) { session.pushCommand(std::move(c)); },
                            &session.rules()};
};

}  // namespace kestrin::testing
