#include "editing/student_codes.h"

#include "exchange/publication.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace kestrin {

namespace {

std::string drawCode(const CodeSource& draw) {
    char text[8];
    std::snprintf(text, sizeof text, "%06d", draw() % 1000000);
    return text;
}

// The codes a step gave, by 学号, with the code before and after.
class StudentCodesCommand final : public EditCommand {
public:
    struct Change {
        std::string student, before, after;
    };
    explicit StudentCodesCommand(std::vector<Change> changes) : changes_(std::move(changes)) {}
    std::string text() const override { return kStudentCodesLabel; }
    UndoResult undo(SchoolModel& m) override { return put(m, &Change::after, &Change::before); }
    UndoResult redo(SchoolModel& m) override { return put(m, &Change::before, &Change::after); }
    ChangeFlags flags() const override {
        ChangeFlags f;
        f.entries = true;
        return f;
    }

private:
    // Refuses, changing nothing, unless every student still holds the code `from`.
    UndoResult put(SchoolModel& m, std::string Change::*from, std::string Change::*to) {
        std::vector<Student*> students;
        for (const Change& c : changes_) {
            auto it = std::find_if(m.electives.students.begin(), m.electives.students.end(),
                                   [&](const Student& s) { return s.id == c.student; });
            if (it == m.electives.students.end()) return {false, "学号" + c.student + "的学生已不存在，无法撤销"};
            if (it->accessCode != c.*from) return {false, "学号" + c.student + "的查询码已经改变"};
            students.push_back(&*it);
        }
        for (std::size_t i = 0; i < changes_.size(); ++i) students[i]->accessCode = changes_[i].*to;
        return {true, {}};
    }

    std::vector<Change> changes_;
};

}  // namespace

bool NeedsStudentCode(const Student& student) { return !IsAccessCode(student.accessCode); }

bool AnyNeedsStudentCode(const SchoolModel& model) {
    return std::any_of(model.electives.students.begin(), model.electives.students.end(), NeedsStudentCode);
}

int AssignStudentCodes(SchoolModel& model, const CodeSource& draw) {
    int given = 0;
    for (Student& s : model.electives.students)
        if (NeedsStudentCode(s)) {
            s.accessCode = drawCode(draw);
            ++given;
        }
    return given;
}

std::unique_ptr<EditCommand> AssignStudentCodesStep(SchoolModel& model, const CodeSource& draw) {
    std::vector<StudentCodesCommand::Change> changes;
    for (Student& s : model.electives.students)
        if (NeedsStudentCode(s)) {
            const std::string before = s.accessCode;
            s.accessCode = drawCode(draw);
            changes.push_back({s.id, before, s.accessCode});
        }
    if (changes.empty()) return nullptr;
    return std::make_unique<StudentCodesCommand>(std::move(changes));
}

}  // namespace kestrin
