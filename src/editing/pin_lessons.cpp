/*
 * Pins and unpins single lessons of a class timetable and marks pinned cells in displayed
 * timetables. A class cell counts as pinned when its fixed-lessons cell holds text and its slot
 * state is kSlotFixed. A teacher cell counts as pinned when the teacher's slot state is kSlotFixed
 * and the teacher has a lesson there. PinLesson sets the fixed text and both slot states.
 * UnpinLesson either clears them or passes pairs, merged lessons, lessons without a teacher and
 * lessons fixed on the fixed-lesson page to ConvertFixedLesson.
 */
#include "editing/pin_lessons.h"

#include "common/text_format.h"
#include "editing/block_moves.h"
#include "editing/fixed_lessons.h"
#include "model/cell_text.h"
#include "rules/counting.h"
#include "rules/merged_lessons.h"
#include "rules/slot_check.h"

namespace kestrin {

namespace {

bool refuse(Prompter& prompter, const std::string& text) {
    prompter.inform(text, kReminderTitle);
    return false;
}

}  // namespace

bool IsPinned(const SchoolClass& c, int day, int period) {
    // Both parts are required: text in the fixed-lessons grid with a slot state other than
    // kSlotFixed does not count as pinned.
    return IsValidSlot(day, period) && !c.fixedLessons.at(day, period).empty() &&
           c.slotState.at(day, period) == kSlotFixed;
}

bool IsPinnedForTeacher(const Teacher& t, int day, int period) {
    return IsValidSlot(day, period) && t.slotState.at(day, period) == kSlotFixed &&
           !t.timetable.at(day, period).empty();
}

std::string WithFixedMark(const std::string& text, bool pinned) {
    // Empty cells get no mark, so a pinned slot with no text stays blank.
    return pinned && !text.empty() ? kFixedMark + text : text;
}

namespace {

template <typename IsFixed>
void markCells(TimetableDisplay& d, IsFixed&& isFixed) {
    // Rows are periods and columns are days: row 0 is period 1 and column 0 is day 1. A row
    // shorter than d.days is walked only as far as it reaches.
    for (std::size_t row = 0; row < d.cells.size(); ++row)
        for (int day = 1; day <= d.days && day <= static_cast<int>(d.cells[row].size()); ++day) {
            std::string& text = d.cells[row][day - 1];
            text = WithFixedMark(text, isFixed(day, static_cast<int>(row) + 1));
        }
}

}  // namespace

void MarkFixedLessons(const SchoolClass& c, TimetableDisplay& d) {
    markCells(d, [&](int day, int period) { return IsPinned(c, day, period); });
}

void MarkFixedLessons(const Teacher& t, TimetableDisplay& d) {
    markCells(d, [&](int day, int period) { return IsPinnedForTeacher(t, day, period); });
}

std::string FixedLessonClickText(const SchoolClass& c, int day, int period) {
    return Format(
        "班级：%s在星期：%d第%d节是固定课（%s），不能参与调课。要调整这节课，请先在课表上右击选择“取消固定”，"
        "或到固定课表中把它转为普通课",
        c.name.c_str(), day, period, c.fixedLessons.at(day, period).c_str());
}

bool PinLesson(SchoolModel& m, std::string_view className, int day, int period, Prompter& prompter) {
    SchoolClass* c = m.FindClass(className);
    if (!c || !IsValidSlot(day, period)) return false;
    const std::string lesson = c->timetable.at(day, period);
    const char* cn = c->name.c_str();
    // The checks run in a fixed order, and each refusal shows its message and changes nothing.
    if (lesson.empty()) return refuse(prompter, Format("班级：%s星期：%d第%d节没有课，不能固定", cn, day, period));
    if (IsPinned(*c, day, period))
        return refuse(prompter, Format("班级：%s星期：%d第%d节已经是固定课", cn, day, period));
    const CellParts parts = SplitCell(lesson);
    // Pairs, merged lessons and cells with no teacher part are refused here and left to the
    // fixed-lesson page.
    if (HasOddEvenMarker(lesson) || !parts.hasColon || FindMergedGroup(m, c->name, parts.tail) != 0)
        return refuse(prompter, "单双周课、合班课和无教师的课请在固定课表中固定");
    if (!IsOpen(c->slotState.at(day, period)))
        return refuse(prompter, Format("班级：%s在星期：%d第%d节限制排课，不能固定", cn, day, period));
    const CourseHours* e = FindCourseHours(*c, parts.tail);
    Teacher* t = m.FindTeacher(parts.head);
    if (!e || !t)
        return refuse(prompter, Format("班级：%s没有%s这门课或找不到它的教师", cn, std::string(parts.tail).c_str()));
    if (!IsOpen(t->slotState.at(day, period)))
        return refuse(prompter, Format("教师%s在星期%d第%d节限制排课，不能固定", t->name.c_str(), day, period));
    const char* co = e->course.c_str();
    const int grade = SlotGradeAt(*e, day, period);
    // kGradeNever refuses outright. kGradeWorst and kGradeFair only ask, and a "no" answer stops
    // without any change.
    if (grade == kGradeNever)
        return refuse(prompter, Format("课程%s指定星期:%d 节次%d不排课，不能在这里固定", co, day, period));
    if ((grade == kGradeWorst || grade == kGradeFair) &&
        !prompter.askYesNo(Format("课程%s指定星期:%d 节次%d排课质量不好，确定要在该节课固定吗？", co, day, period),
                           "提醒"))
        return false;
    // The lesson itself is already in the period's count.
    if (CoursePeriodCount(*c, e->course, period) - 1 >= e->maxPerPeriod[period - 1] &&
        !prompter.askYesNo(Format("课程：%s在节次：%d上的排课次数超过最大限制，确定要固定该门课程吗？", co, period),
                           "固定课提醒"))
        return false;
    // Reached only once every check has passed or been confirmed. For example, with a period
    // maximum of 2 and the course three times in that period including this lesson, 3 - 1 = 2
    // reaches the limit, so the user has been asked.
    c->fixedLessons.put(day, period, lesson);
    c->slotState.at(day, period) = kSlotFixed;
    // The teacher's slot is fixed as well, which is what IsPinnedForTeacher reads.
    t->slotState.at(day, period) = kSlotFixed;
    return true;
}

bool UnpinLesson(SchoolModel& m, std::string_view className, int day, int period, Prompter& prompter) {
    SchoolClass* c = m.FindClass(className);
    if (!c || !IsValidSlot(day, period)) return false;
    if (!IsPinned(*c, day, period)) return refuse(prompter, "该节不是固定课，不用取消");
    // A lesson in a block period is shared by the whole grade, so it cannot be unpinned on its
    // own.
    if (BlockAtClassCell(m, *c, {day, period}))
        return refuse(
            prompter,
            "走班时段的课是全年级一起上的课，不能单独取消固定；要换节次请把它拖到别的节次，整个走班时段一起调整");
    const std::string lesson = c->fixedLessons.at(day, period);
    const CellParts parts = SplitCell(lesson);
    const CourseHours* e = FindCourseHours(*c, parts.tail);
    // A lesson the fixed-lesson page fixed (its course marked 不排 there),
    // a pair, a merged lesson or one without a teacher converts as that page does.
    if (HasOddEvenMarker(lesson) || !parts.hasColon || FindMergedGroup(m, c->name, parts.tail) != 0 ||
        (e && SlotGradeAt(*e, day, period) == kGradeNever))
        return ConvertFixedLesson(m, className, day, period, prompter);
    // For a plain lesson the fixed copy is removed and the class slot is freed; the timetable cell
    // keeps the lesson.
    c->fixedLessons.clear(day, period);
    c->slotState.at(day, period) = kSlotFree;
    // Only a kSlotFixed teacher state is reset, so any other state of the teacher's slot stays as
    // it was.
    if (Teacher* t = m.FindTeacher(parts.head); t && t->slotState.at(day, period) == kSlotFixed)
        t->slotState.at(day, period) = kSlotFree;
    return true;
}

}  // namespace kestrin
