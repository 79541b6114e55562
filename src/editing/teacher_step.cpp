/*
 * Backs the wizard's teacher step, reading and editing the model's teachers through ctx_. It keeps
 * groups_, the group box list: reload seeds it with the usual groups and then the teachers'
 * groups, and add and modify extend it through noteGroup. Refusals go through ctx_.refuse and
 * questions through ctx_.ask.
 */
#include "editing/teacher_step.h"

#include "common/text_format.h"
#include "editing/class_lists.h"
#include "editing/entry_messages.h"
#include "editing/entry_names.h"
#include "editing/entry_references.h"
#include "model/cell_ops.h"

#include <algorithm>

namespace kestrin {
namespace t = entry_text;
namespace {

// Offered in the group box of a new school.
constexpr const char* kUsualGroups[] = {"语文组", "数学组", "英语组", "理化生组", "政史地组", "音体美组", "信息技术组"};

}  // namespace

// Empty and duplicate groups are skipped, so the list keeps first-seen order.
void TeacherStep::noteGroup(const std::string& group) {
    if (!group.empty() && std::find(groups_.begin(), groups_.end(), group) == groups_.end()) groups_.push_back(group);
}

// The usual groups come first; a teacher's group is added only if not already among them.
void TeacherStep::reload() {
    groups_.clear();
    for (const char* g : kUsualGroups) noteGroup(g);
    for (const Teacher& teacher : ctx_.model.teachers) noteGroup(teacher.group);
}

std::vector<TeacherRow> TeacherStep::teachers() const {
    std::vector<TeacherRow> rows;
    // The model stores the lock as a number; any nonzero value counts as locked.
    for (const Teacher& teacher : ctx_.model.teachers)
        rows.push_back({teacher.name, teacher.group, teacher.locked != 0, teacher.accessCode});
    return rows;
}

bool TeacherStep::add(const std::string& typedName, const std::string& typedGroup) {
    const std::string name = RemoveBlanks(typedName);
    const std::string group = RemoveBlanks(typedGroup);
    if (name.empty()) return false;
    SchoolModel& m = ctx_.model;
    // A failure from AddTeacher is reported with the name, and no group is noted.
    if (!m.AddTeacher("001", name, m.defaultAccessCode, group, 0).ok())
        return ctx_.refuse(Format(t::kTeacherAddFailed, name.c_str()));
    noteGroup(group);
    return true;
}

bool TeacherStep::modify(const std::vector<std::string>& names, const std::string& typedName,
                         const std::string& typedGroup) {
    if (names.empty()) return ctx_.refuse(t::kTeacherModifyNoSelection);
    SchoolModel& m = ctx_.model;
    const std::string group = RemoveBlanks(typedGroup);
    // With several names only the group changes, and names unknown to the model are skipped. An
    // empty group is written to the teachers but not added to the list.
    if (names.size() > 1) {
        for (const std::string& name : names)
            if (Teacher* teacher = m.FindTeacher(name)) teacher->group = group;
        noteGroup(group);
        return true;
    }
    Teacher* teacher = m.FindTeacher(names.front());
    if (!teacher) return false;
    std::string newName = RemoveBlanks(typedName);
    // An empty typed name keeps the old one, so only the group may change. An unchanged name and
    // group is refused.
    if (newName.empty()) newName = teacher->name;
    if (newName == teacher->name && group == teacher->group) return ctx_.refuse(t::kTeacherUnchanged);
    if (newName != teacher->name && m.FindTeacher(newName))
        return ctx_.refuse(Format(t::kTeacherNameInUse, newName.c_str()));
    teacher->group = group;
    noteGroup(group);
    // The group is set before the rename. The old name is passed as a copy because it comes from
    // the teacher being renamed.
    RenameTeacherEverywhere(m, std::string(teacher->name), newName);
    return true;
}

bool TeacherStep::remove(const std::vector<std::string>& names) {
    if (names.empty()) return ctx_.refuse(t::kTeacherNoSelection);
    // One question covers every name; a no removes nobody.
    if (!ctx_.ask(Format(t::kTeacherDeleteQuestion, JoinNames(names).c_str()), t::kDeleteTitle)) return false;
    SchoolModel& m = ctx_.model;
    bool removedAny = false;
    for (const std::string& name : names) {
        const Teacher* teacher = m.FindTeacher(name);
        if (!teacher) continue;
        // A filled cell may be only a restricted mark, so the cells are scanned. Only a non-empty
        // cell other than kRestrictedCell counts as a lesson, and both loops stop at the first
        // one.
        if (teacher->timetable.countFilled() > 0) {
            bool lessons = false;  // a "ristrict" mark is no lesson
            for (int d = 1; d <= kMaxDays && !lessons; ++d)
                for (int p = 1; p <= kMaxPeriods && !lessons; ++p)
                    lessons = !teacher->timetable.at(d, p).empty() && teacher->timetable.at(d, p) != kRestrictedCell;
            if (lessons) {
                ctx_.refuse(Format(t::kTeacherHasLessons, name.c_str()));
                continue;
            }
        }
        // A teacher named in any class's pending area stays, and the first such class is named.
        const SchoolClass* waiting =
            m.classes.findIf([&](const SchoolClass& c) { return PendingNamesTeacher(c, name); });
        if (waiting) {
            ctx_.refuse(Format(t::kTeacherHasPending, name.c_str(), waiting->name.c_str()));
            continue;
        }
        // A possible loss is asked about per teacher; a no skips only that teacher.
        if (const auto losses = TeacherRemovalLosses(m, name);
            !losses.empty() &&
            !ctx_.ask(Format(t::kRemovalLossQuestion, RemovalLossText(losses).c_str()), t::kDeleteTitle))
            continue;
        RemoveTeacherEverywhere(m, name);
        removedAny = true;
    }
    // True when at least one teacher was removed.
    return removedAny;
}

void TeacherStep::setLocked(const std::string& name, bool locked) {
    if (Teacher* teacher = ctx_.model.FindTeacher(name)) teacher->locked = locked ? 1 : 0;
}

std::string TeacherStep::summary() const {
    return Format(t::kTeacherSummary, static_cast<int>(ctx_.model.teachers.size()));
}

bool TeacherStep::leave() {
    // For example, 30 classes and 28 teachers is refused.
    if (ctx_.model.teachers.size() < ctx_.model.classes.size()) return ctx_.refuse(t::kTooFewTeachers);
    return true;
}

}  // namespace kestrin
