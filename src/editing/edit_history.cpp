#include "editing/edit_history.h"

#include "common/text_format.h"

namespace kestrin {

namespace {

using Field = TimetableChange::Field;

std::string shown(const std::string& text) { return text.empty() ? "空" : "“" + text + "”"; }

// Why a change can no longer be taken back, in the words of the page.
std::string whyChanged(const SchoolModel& m, const TimetableChange& ch) {
    const std::string now = CurrentText(m, ch);
    switch (ch.field) {
        case Field::TeacherCell:
            if (!m.FindTeacher(ch.owner)) return Format("教师：%s已经不存在", ch.owner.c_str());
            if (ch.after.empty())
                return Format("教师：%s在星期%d第%d节后来排了别的课（%s），撤销会把这节课挤掉；请先把这节课调开再撤销",
                              ch.owner.c_str(), ch.day, ch.period, now.c_str());
            return Format("教师：%s在星期%d第%d节的课后来又调整过（现在是%s，撤销需要%s）", ch.owner.c_str(), ch.day,
                          ch.period, shown(now).c_str(), shown(ch.after).c_str());
        case Field::ClassCell:
            if (!m.FindClass(ch.owner)) return Format("班级：%s已经不存在", ch.owner.c_str());
            return Format("班级：%s在星期%d第%d节的课后来又调整过（现在是%s，撤销需要%s）；请先恢复这一节再撤销",
                          ch.owner.c_str(), ch.day, ch.period, shown(now).c_str(), shown(ch.after).c_str());
        case Field::Pending: return Format("班级：%s的待排课后来又调整过", ch.owner.c_str());
        default: return Format("%s的课表后来又调整过", ch.owner.c_str());
    }
}

}  // namespace

std::string MoveRecord::text() const {
    return Format("%s:%d,%d-%d,%d", className.c_str(), day1, period1, day2, period2);
}

ChangeSetCommand::ChangeSetCommand(std::string label, std::vector<TimetableChange> changes,
                                   std::optional<MoveRecord> move)
    : label_(std::move(label)), changes_(std::move(changes)), move_(std::move(move)) {}

std::string ChangeSetCommand::text() const { return move_ ? move_->text() : label_; }

UndoResult ChangeSetCommand::undo(SchoolModel& m) {
    // Teacher cells first: a lesson given meanwhile is the likeliest reason.
    for (const Field first : {Field::TeacherCell, Field::ClassCell})
        for (const TimetableChange& ch : changes_)
            if (ch.field == first && !HoldsAfter(m, ch)) return {false, whyChanged(m, ch)};
    for (const TimetableChange& ch : changes_)
        if (!HoldsAfter(m, ch)) return {false, whyChanged(m, ch)};
    for (const TimetableChange& ch : changes_) RestoreBefore(m, ch);
    return {true, {}};
}

std::unique_ptr<ChangeSetCommand> RecordEdit(SchoolModel& m, std::string label, std::optional<MoveRecord> move,
                                             const std::function<bool()>& edit) {
    const TimetableState before = CaptureTimetables(m);
    if (!edit()) return nullptr;
    std::vector<TimetableChange> changes = DiffTimetables(before, m);
    if (changes.empty()) return nullptr;
    return std::make_unique<ChangeSetCommand>(std::move(label), std::move(changes), std::move(move));
}

void EditHistory::push(std::unique_ptr<EditCommand> command) {
    if (!command) return;
    if (count() >= kCapacity) commands_.pop_front();
    commands_.push_back(std::move(command));
}

UndoResult EditHistory::undoLast(SchoolModel& m) {
    if (commands_.empty()) return {false, {}};
    UndoResult r = commands_.back()->undo(m);
    if (r.done) commands_.pop_back();
    return r;
}

}  // namespace kestrin
