/*
 * Applies a lesson text to a class's course counters, or pins it as a fixed lesson in the class
 * grids and in the grids of the teachers it names. Teachers are resolved through the caller's
 * TeacherSource.
 */
#include "model/lesson_text_ops.h"
#include "model/cell_text.h"

namespace kestrin {

void CountPlacedLesson(const SchoolInfo& info, SchoolClass& c, int period, std::string_view text) {
    ForEachLessonCourse(text, [&](std::string_view course) {
        CourseHours* e = FindCourseHours(c, course);
        if (!e) return;
        // The early test comes first, so a period that is both early and evening counts only as
        // early. A course the class does not have is skipped.
        if (info.isEarlyPeriod(period)) {
            if (e->earlyPlaced < e->earlyHours) e->earlyPlaced += 1;
        } else if (info.isEveningPeriod(period)) {
            if (e->eveningPlaced < e->eveningHours) e->eveningPlaced += 1;
        } else if (e->placed < e->weeklyHours) {
            e->placed += 1;
        }
    });
}

bool PinFixedLesson(SchoolClass& c, int day, int period, const std::string& text, const TeacherSource& teacherOf) {
    const bool alreadyThere = c.timetable.at(day, period) == text;
    // put clears the cell before storing, so the class count stays right when a different lesson
    // is replaced.
    if (!alreadyThere) c.timetable.put(day, period, text);
    c.fixedLessons.put(day, period, text);
    c.slotState.at(day, period) = kSlotFixed;

    auto pin = [&](std::string_view teacherName, std::string cell) {
        Teacher* t = teacherOf(teacherName);
        if (!t) return;
        t->timetable.put(day, period, std::move(cell));
        t->slotState.at(day, period) = kSlotFixed;
    };
    PairParts pair;
    if (HasOddEvenMarker(text) && SplitPairCell(text, pair)) {
        const std::string first(pair.course1), second(pair.course2);
        if (pair.teacher1 == pair.teacher2) {
            // When one teacher takes both halves, that teacher gets one pair cell, such as
            // "初一(1)班-语文单周:初一(1)班-数学双周". Two separate cells would overwrite each other at the same
            // slot.
            pin(pair.teacher1, MakePairCell(c.name, first, c.name, second));
        } else {
            pin(pair.teacher1, MakeTeacherCell(c.name, first));
            pin(pair.teacher2, MakeTeacherCell(c.name, second));
        }
    } else if (const CellParts parts = SplitCell(text); parts.hasColon) {
        pin(parts.head, MakeTeacherCell(c.name, parts.tail));
    }
    return alreadyThere;
}

}  // namespace kestrin
