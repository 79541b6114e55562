/*
 * Records timetable edits as ChangeSetCommand objects and judges whether they can still be undone
 * or redone. RecordEdit captures the timetables, runs the edit and keeps the difference as
 * TimetableChange entries with before and after texts. Undo first requires every change to hold
 * its after side and then restores the before side; redo does the reverse. TimetableRefusal turns
 * the first change that no longer holds into the page's wording.
 */
#include "editing/edit_history.h"

#include "common/text_format.h"
#include "model/time_grid.h"
#include "rules/counting.h"

namespace kestrin {

namespace {

using Field = TimetableChange::Field;

// Empty text is shown as a fixed word rather than as empty quotes.
std::string shown(const std::string& text) { return text.empty() ? "空" : "“" + text + "”"; }

// Why a change can no longer be taken back, in the words of the page.
std::string whyChanged(const SchoolModel& m, const TimetableChange& ch) {
    const std::string now = CurrentText(m, ch);
    switch (ch.field) {
        case Field::TeacherCell:
            if (!m.FindTeacher(ch.owner)) return Format("教师：%s已经不存在", ch.owner.c_str());
            // An empty after means the change cleared this cell, so a cell that no longer holds it
            // has since been given another lesson.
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

// Why a change can no longer be made again.
std::string whyChangedSinceUndo(const SchoolModel& m, const TimetableChange& ch) {
    // Only cell changes name the slot and the text that redo needs back.
    if (ch.field == Field::ClassCell || ch.field == Field::TeacherCell)
        return Format("%s在星期%d第%d节的课后来又调整过（现在是%s，重做需要%s）", ch.owner.c_str(), ch.day, ch.period,
                      shown(CurrentText(m, ch)).c_str(), shown(ch.before).c_str());
    return Format("%s的课表后来又调整过", ch.owner.c_str());
}

bool isTeacherField(Field f) { return f == Field::TeacherCell || f == Field::TeacherSlotState; }

std::string slotName(int day, int period) {
    // Day 0 and days beyond the name table get no day name, only the period.
    const std::string_view dayName = day >= 1 && day < int(kDayNames.size()) ? kDayNames[day] : "";
    return Format("%s第%d节", std::string(dayName).c_str(), period);
}

}  // namespace

std::string MoveRecord::text() const {
    // A move in class X from day 1 period 2 to day 3 period 4 reads "X:1,2-3,4".
    return Format("%s:%d,%d-%d,%d", className.c_str(), day1, period1, day2, period2);
}

std::optional<std::string> TimetableRefusal(const SchoolModel& m, const std::vector<TimetableChange>& changes,
                                            ChangeSide from) {
    const auto why = [&](const TimetableChange& ch) {
        // ChangeSide::After is checked before an undo, and Before before a redo.
        return from == ChangeSide::After ? whyChanged(m, ch) : whyChangedSinceUndo(m, ch);
    };
    // Teacher cells first: a lesson given meanwhile is the likeliest reason.
    for (const Field first : {Field::TeacherCell, Field::ClassCell})
        for (const TimetableChange& ch : changes)
            if (ch.field == first && !Holds(m, ch, from)) return why(ch);
    // Other fields are reported only after both kinds of cell pass.
    for (const TimetableChange& ch : changes)
        if (!Holds(m, ch, from)) return why(ch);
    return std::nullopt;
}

void RestoreTimetables(SchoolModel& m, const std::vector<TimetableChange>& changes, ChangeSide to) {
    for (const TimetableChange& ch : changes) Restore(m, ch, to);
}

ChangeFlags TimetableFlags(const std::vector<TimetableChange>& changes) {
    ChangeFlags f;
    for (const TimetableChange& ch : changes) {
        if (ch.field == Field::BlockSlots) continue;  // the grade's class cells name the classes
        (isTeacherField(ch.field) ? f.teachers : f.classes).insert(ch.owner);
        if (ch.field == Field::ClassSlotState || ch.field == Field::TeacherSlotState) f.conditions = true;
    }
    return f;
}

ChangeSetCommand::ChangeSetCommand(std::string label, std::vector<TimetableChange> changes,
                                   std::optional<MoveRecord> move)
    : label_(std::move(label)), changes_(std::move(changes)), move_(std::move(move)) {}

std::string ChangeSetCommand::text() const { return move_ ? move_->text() : label_; }

std::string ChangeSetCommand::title() const {
    if (!move_) return label_;
    // The lesson that left the first slot; for a lesson out of the pending
    // column, the one that arrived.
    std::string course;
    for (const TimetableChange& ch : changes_) {
        if (ch.field != Field::ClassCell || ch.owner != move_->className) continue;
        // first marks the move's starting slot; text prefers what was there before the move, else
        // what arrived.
        const bool first = ch.day == move_->day1 && ch.period == move_->period1;
        const std::string& text = ch.before.empty() ? ch.after : ch.before;
        // The starting slot's course replaces any course found earlier; other slots only fill a
        // course that is still empty.
        if (!text.empty() && (first || course.empty())) course = std::string(CoursePart(text));
        // Once the starting slot is found to have held a lesson, nothing later can replace its
        // course.
        if (first && !ch.before.empty()) break;
    }
    // Day 0 stands for the pending column.
    const auto place = [](int day, int period) { return day ? slotName(day, period) : std::string("待排课"); };
    const std::string from = place(move_->day1, move_->period1);
    const std::string to = place(move_->day2, move_->period2);
    return Format("移动 %s %s %s→%s", move_->className.c_str(), course.c_str(), from.c_str(), to.c_str());
}

UndoResult ChangeSetCommand::undo(SchoolModel& m) {
    // Nothing is restored unless every change still holds, so an undo is never carried out in
    // part.
    if (auto why = TimetableRefusal(m, changes_, ChangeSide::After)) return {false, *why};
    RestoreTimetables(m, changes_, ChangeSide::Before);
    return {true, {}};
}

UndoResult ChangeSetCommand::redo(SchoolModel& m) {
    if (auto why = TimetableRefusal(m, changes_, ChangeSide::Before)) return {false, *why};
    RestoreTimetables(m, changes_, ChangeSide::After);
    return {true, {}};
}

std::unique_ptr<ChangeSetCommand> RecordEdit(SchoolModel& m, std::string label, std::optional<MoveRecord> move,
                                             const std::function<bool()>& edit) {
    const TimetableState before = CaptureTimetables(m);
    // A false edit, or one that changed no timetable, gives null, so nothing is recorded.
    if (!edit()) return nullptr;
    std::vector<TimetableChange> changes = DiffTimetables(before, m);
    if (changes.empty()) return nullptr;
    return std::make_unique<ChangeSetCommand>(std::move(label), std::move(changes), std::move(move));
}

}  // namespace kestrin
