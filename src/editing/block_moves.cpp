/*
 * Moves one slot of an elective block to another slot for every class of the elective grade at
 * once. MoveBlock finds the block by name and hands it to a BlockMove. BlockMove gathers the
 * grade's classes and the distinct teachers of the block's teaching classes, checks slots, classes
 * and teachers, then asks the user. It then runs the per-lesson and teacher-limit confirmations,
 * and applies the change only after that. The lesson each class has at the target is displaced to
 * the slot the block leaves, and its teacher goes with it. Nothing in the model changes until
 * every check and question has passed.
 */
#include "editing/block_moves.h"

#include "common/text_format.h"
#include "editing/timetable_display.h"
#include "model/cell_ops.h"
#include "model/cell_text.h"
#include "reports/student_week.h"
#include "rules/counting.h"
#include "rules/hand_checks.h"
#include "rules/merged_lessons.h"
#include "rules/pending_transfer.h"
#include "scheduler/block_lessons.h"

#include <algorithm>
#include <vector>

namespace kestrin {

namespace {

// The text appended to both teacher-limit questions: answering yes goes on with the move.
const char* kLimitTail = "，继续调课请点击是，取消调课请点击否（要忽略该提示请勾选[忽略课时限制和课程质量]复选框）";

// The weekday name followed by the period number, as used in every message here.
std::string slotText(DayPeriod s) { return Format("%s第%d节", std::string(kDayNames[s.day]).c_str(), s.period); }

// Informs the user and returns false, so that a check can end with return refuse(...).
bool refuse(Prompter& prompter, const std::string& text) {
    prompter.inform(text, kReminderTitle);
    return false;
}

// A lesson of one of the grade's classes standing at the target: it goes to
// the slot the block leaves, its teacher with it.
struct Displaced {
    // The class whose lesson at the target gives way to the block.
    SchoolClass* schoolClass;
    // The teacher found from the lesson's cell; it moves with the lesson.
    Teacher* teacher;
    // The course part of the displaced lesson's cell text.
    std::string course;
};

// Everything the move touches, found before anything changes.
class BlockMove {
public:
    // classes_ are the elective grade's classes. teachers_ holds each teacher of the block's
    // teaching classes once; names that match no teacher are left out.
    BlockMove(SchoolModel& m, ElectiveBlock& b, DayPeriod from, DayPeriod to, Prompter& prompter,
              const RuleContext& context)
        : m_(m),
          b_(b),
          from_(from),
          to_(to),
          prompter_(prompter),
          context_(context),
          classes_(ElectiveGradeClasses(m)) {
        // The linear search keeps each teacher once even when the teacher teaches several teaching
        // classes of the block.
        for (const TeachingClass& t : m.electives.teachingClasses)
            if (t.block == b.name)
                if (Teacher* teacher = m.FindTeacher(t.teacher);
                    teacher && std::find(teachers_.begin(), teachers_.end(), teacher) == teachers_.end())
                    teachers_.push_back(teacher);
    }

    // The hard rules first, so that nothing is asked about a move that
    // cannot be made; then the question and the soft rules.
    bool run() {
        // Any hard-rule refusal ends the move before the user is asked anything.
        if (!checkSlots() || !checkClasses() || !checkTeachers()) return false;
        if (!prompter_.askYesNo(question(), kReminderTitle)) return false;
        // Each displaced lesson is checked against the course rules for leaving the target and
        // landing on the old slot, with the user asked where a soft rule is hit.
        for (const Displaced& d : displaced_)
            if (!ConfirmCourseSlot(m_, *d.schoolClass, d.course, true, to_.day, to_.period, from_.day, from_.period,
                                   prompter_, context_))
                return false;
        if (!confirmTeacherLimits()) return false;
        apply();
        return true;
    }

private:
    bool isBlockTeacher(const Teacher* t) const {
        return std::find(teachers_.begin(), teachers_.end(), t) != teachers_.end();
    }
    bool isGradeClass(std::string_view name) const {
        return std::any_of(classes_.begin(), classes_.end(), [&](const SchoolClass* c) { return c->name == name; });
    }

    bool checkSlots() {
        const auto has = [&](DayPeriod s) {
            // Block slots are stored as (day, period) pairs.
            return std::find(b_.slots.begin(), b_.slots.end(), std::pair{s.day, s.period}) != b_.slots.end();
        };
        if (!has(from_))
            return refuse(prompter_, Format("走班时段“%s”在%s没有课", b_.name.c_str(), slotText(from_).c_str()));
        // The target must lie within the school week and be a regular teaching period.
        if (to_.day < 1 || to_.day > m_.info.daysPerWeek || !m_.info.isRegularPeriod(to_.period))
            return refuse(prompter_, Format("%s不是上课的节次，走班时段不能调到这里", slotText(to_).c_str()));
        if (has(to_))
            return refuse(prompter_, Format("走班时段“%s”在%s已经有课", b_.name.c_str(), slotText(to_).c_str()));
        // A slot held by another block is refused, since two blocks cannot swap places.
        for (const ElectiveBlock& other : m_.electives.blocks)
            if (&other != &b_ &&
                std::find(other.slots.begin(), other.slots.end(), std::pair{to_.day, to_.period}) != other.slots.end())
                return refuse(prompter_, Format("%s是走班时段“%s”的课，两个走班时段不能对调", slotText(to_).c_str(),
                                                other.name.c_str()));
        return true;
    }

    // Every class of the grade is open at the target, and the lesson it has
    // there can take the slot the block leaves.
    bool checkClasses() {
        for (SchoolClass* c : classes_) {
            const char* name = c->name.c_str();
            // A fixed lesson or a restricted slot at the target keeps the block out of that class.
            if (!c->fixedLessons.at(to_.day, to_.period).empty())
                return refuse(prompter_,
                              Format("班级：%s在%s是固定课，走班时段不能调到这里", name, slotText(to_).c_str()));
            if (!IsOpen(c->slotState.at(to_.day, to_.period)))
                return refuse(prompter_,
                              Format("班级：%s在%s限制排课，走班时段不能调到这里", name, slotText(to_).c_str()));
            const std::string y = c->timetable.at(to_.day, to_.period);
            // A class with nothing at the target displaces nothing.
            if (y.empty()) continue;
            // Odd/even-week lessons and merged-class lessons cannot be displaced.
            if (IsPairText(y) || HasOddEvenMarker(y))
                return refuse(prompter_,
                              Format("班级：%s在%s是单双周课，不能与走班时段对调", name, slotText(to_).c_str()));
            const std::string course(CoursePart(y));
            if (FindMergedGroup(m_, c->name, course) != 0)
                return refuse(prompter_,
                              Format("班级：%s在%s是合班课，不能与走班时段对调", name, slotText(to_).c_str()));
            // The teacher is named by the head of the class cell's text.
            Teacher* o = m_.FindTeacher(SplitCell(y).head);
            if (!o)
                return refuse(prompter_, Format("班级：%s在%s的课没有找到教师，请核查", name, slotText(to_).c_str()));
            if (!followsToSource(*o)) return false;
            // The room check is made at the old slot, where the displaced lesson will land.
            if (!CheckRoomCapacity(m_, *c, course, from_.day, from_.period))
                return refuse(prompter_, RoomFullText(course, from_));
            displaced_.push_back({c, o, course});
        }
        return true;
    }

    // The teacher of a displaced lesson is free at the block's old slot
    // (a teacher of the block leaves it with the block).
    bool followsToSource(const Teacher& o) {
        const char* who = o.name.c_str();
        // A locked teacher refuses the move, whether or not the teacher is one of the block's.
        if (o.locked) return refuse(prompter_, Format("教师%s已经被锁定，不能参与调课", who));
        // A block teacher's old slot is vacated by the block itself, so it needs no check.
        if (isBlockTeacher(&o)) return true;
        if (!IsOpen(o.slotState.at(from_.day, from_.period)))
            return refuse(prompter_, Format("教师：%s在%s限制排课，不可调课", who, slotText(from_).c_str()));
        if (!o.timetable.at(from_.day, from_.period).empty())
            return refuse(prompter_, Format("教师：%s在%s有课，不可调课", who, slotText(from_).c_str()));
        return true;
    }

    // Every teacher of the block is open at the target; a lesson the teacher
    // has there must be one of the grade's, which changes places with the block.
    bool checkTeachers() {
        for (const Teacher* t : teachers_) {
            const char* who = t->name.c_str();
            if (t->locked) return refuse(prompter_, Format("教师%s已经被锁定，不能参与调课", who));
            const std::string& there = t->timetable.at(to_.day, to_.period);
            // A block teacher who already teaches at the target passes only when that lesson
            // belongs to one of the grade's classes. That lesson is then displaced into the slot
            // the teacher leaves.
            if (!there.empty()) {
                const std::string className = ClassOfTeacherCell(m_, there);
                if (className.empty() || !isGradeClass(className))
                    return refuse(prompter_, Format("教师：%s在%s有课，不可调课", who, slotText(to_).c_str()));
                continue;  // the lesson swaps with the block; the slot stays the teacher's
            }
            if (!IsOpen(t->slotState.at(to_.day, to_.period)))
                return refuse(prompter_, Format("教师：%s在%s限制排课，不可调课", who, slotText(to_).c_str()));
        }
        return true;
    }

    // Teachers over their daily or per-period maximum at the new slot are
    // asked about once, all together.
    bool confirmTeacherLimits() {
        // The limit questions are skipped altogether when limits are ignored.
        if (context_.ignoreLimits) return true;
        std::vector<std::string> overDay, overPeriod;
        auto weigh = [&](const Teacher& t, DayPeriod was, DayPeriod now) {
            if (!t.timetable.at(now.day, now.period).empty()) return;  // a swap keeps the counts
            // maxPerDay and maxPerPeriod are indexed from zero, days and periods from one. A
            // teacher whose day or period does not change is not weighed for it.
            if (now.day != was.day && TeacherDayCount(m_.info, t, now.day) >= t.maxPerDay[now.day - 1])
                overDay.push_back(t.name);
            if (now.period != was.period && TeacherPeriodCount(t, now.period) >= t.maxPerPeriod[now.period - 1])
                overPeriod.push_back(t.name);
        };
        for (const Teacher* t : teachers_) weigh(*t, from_, to_);
        // Block teachers were already weighed above, so they are not weighed again for a displaced
        // lesson.
        for (const Displaced& d : displaced_)
            if (!isBlockTeacher(d.teacher)) weigh(*d.teacher, to_, from_);
        auto join = [](const std::vector<std::string>& names) {
            std::string out;
            // Names are joined with the Chinese enumeration comma.
            for (const auto& n : names) out += (out.empty() ? "" : "、") + n;
            return out;
        };
        // All teachers over a daily maximum share one question, and all over a per-period maximum
        // share another.
        if (!overDay.empty() && !prompter_.askYesNo(Format("教师：%s在调整后的那一天排课次数超过最大次数限制%s",
                                                           join(overDay).c_str(), kLimitTail),
                                                    kReminderTitle))
            return false;
        if (!overPeriod.empty() && !prompter_.askYesNo(Format("教师：%s在调整后的节次上排课次数超过最大次数限制%s",
                                                              join(overPeriod).c_str(), kLimitTail),
                                                       kReminderTitle))
            return false;
        return true;
    }

    std::string question() const {
        return Format(
            "“%s”是走班时段，调整这节课将把本年级%d个班级和%d位任课教师在%s的走班课一起调到%s，"
            "这些班级在%s的课调到%s，是否继续？",
            b_.name.c_str(), static_cast<int>(classes_.size()), static_cast<int>(teachers_.size()),
            slotText(from_).c_str(), slotText(to_).c_str(), slotText(to_).c_str(), slotText(from_).c_str());
    }

    // Model changes are made in this order: block teachers, then displaced teachers, then classes,
    // then the block's slot list.
    void apply() {
        // The block's teachers let go of the old slot first, so that a
        // teacher who also has a displaced lesson can take it there.
        std::vector<std::pair<Teacher*, std::string>> held;
        for (Teacher* t : teachers_) {
            held.emplace_back(t, t->timetable.at(from_.day, from_.period));
            ClearTeacherCell(*t, from_.day, from_.period);
            // A block teacher's old slot turns free again only when it had been fixed.
            if (t->slotState.at(from_.day, from_.period) == kSlotFixed)
                t->slotState.at(from_.day, from_.period) = kSlotFree;
        }
        // Each displaced lesson moves in its teacher's timetable from the target to the old slot.
        for (const Displaced& d : displaced_) d.teacher->timetable.move(to_.day, to_.period, from_.day, from_.period);
        for (auto& [t, text] : held) {
            // A block teacher with nothing at the old slot gains nothing at the target.
            if (text.empty()) continue;
            SetTeacherCell(*t, to_.day, to_.period, text);
            // The block's lesson is fixed at its new slot for its teacher, as it was before.
            t->slotState.at(to_.day, to_.period) = kSlotFixed;
        }
        for (SchoolClass* c : classes_) {
            // Both cell texts are read before either cell is cleared, since the cells are
            // rewritten in place.
            const std::string block = c->fixedLessons.at(from_.day, from_.period);
            const std::string lesson = c->timetable.at(to_.day, to_.period);
            ClearFixedCell(*c, from_.day, from_.period);
            ClearClassCell(*c, from_.day, from_.period);
            c->slotState.at(from_.day, from_.period) = kSlotFree;
            ClearClassCell(*c, to_.day, to_.period);
            if (!lesson.empty()) SetClassCell(*c, from_.day, from_.period, lesson);
            // A class with no fixed block text at the old slot only has its lesson moved.
            if (!block.empty()) {
                SetFixedCell(*c, to_.day, to_.period, block);
                SetClassCell(*c, to_.day, to_.period, block);
                c->slotState.at(to_.day, to_.period) = kSlotFixed;
            }
        }
        // Only the moved slot is rewritten; the block's other slots stay.
        for (auto& s : b_.slots)
            if (s == std::pair{from_.day, from_.period}) s = {to_.day, to_.period};
    }

    SchoolModel& m_;
    ElectiveBlock& b_;
    DayPeriod from_, to_;
    Prompter& prompter_;
    const RuleContext& context_;
    std::vector<SchoolClass*> classes_;
    std::vector<Teacher*> teachers_;
    std::vector<Displaced> displaced_;
};

// The first block with that name, or null.
ElectiveBlock* findBlock(SchoolModel& m, std::string_view name) {
    for (ElectiveBlock& b : m.electives.blocks)
        if (b.name == name) return &b;
    return nullptr;
}

}  // namespace

// The block shown in the class's cell, if any. There is none when the school has no blocks or the
// slot is not valid.
const ElectiveBlock* BlockAtClassCell(const SchoolModel& m, const SchoolClass& c, DayPeriod slot) {
    if (m.electives.blocks.empty() || !IsValidSlot(slot.day, slot.period)) return nullptr;
    return BlockOfClassCell(m.electives, c.timetable.at(slot.day, slot.period));
}

const ElectiveBlock* BlockAtTeacherCell(const SchoolModel& m, const Teacher& t, DayPeriod slot) {
    if (m.electives.blocks.empty() || !IsValidSlot(slot.day, slot.period)) return nullptr;
    const CellParts parts = SplitCell(t.timetable.at(slot.day, slot.period));
    const TeachingClass* tc = parts.hasColon ? m.electives.findTeachingClass(parts.head) : nullptr;
    // Only a cell whose head before the colon names a teaching class taught by this very teacher
    // counts as that block's.
    return tc && tc->teacher == t.name ? m.electives.findBlock(tc->block) : nullptr;
}

// An unknown block name is refused. Otherwise the whole outcome of the move comes from
// BlockMove::run.
bool MoveBlock(SchoolModel& m, std::string_view blockName, DayPeriod from, DayPeriod to, Prompter& prompter,
               const RuleContext& context) {
    ElectiveBlock* b = findBlock(m, blockName);
    if (!b) return refuse(prompter, Format("走班时段“%s”不存在", std::string(blockName).c_str()));
    return BlockMove(m, *b, from, to, prompter, context).run();
}

}  // namespace kestrin
