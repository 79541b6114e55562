// Whether a lesson may stand at a slot. One rule set serves the scheduler
// (CanArrange), the exchange search and the views (CheckSlot) and merged-class
// moves (CheckMoveTarget). None of them changes the model or shows anything;
// a refusal comes with its code and reason.
#pragma once

#include <array>

#include "model/school_model.h"
#include "rules/rule_context.h"

#include <string>
#include <string_view>

namespace kestrin {

// Codes of CheckSlot, in the order the rules are tested; below 1 refuses.
enum SlotCode : int {
    kSlotOk = 1,
    kCodeNoTeacher = 0,
    kCodeSameLesson = -2,
    kCodeExcludedTeacherBusy = -3,
    kCodeClassBlocked = -4,
    kCodeTeacherBlocked = -5,
    kCodeCourseNever = -6,
    kCodeGradeTooLow = -7,
    kCodeCourseDayLimit = -8,
    kCodeCoursePeriodLimit = -9,
    kCodeTeacherDayLimit = -10,
    kCodeTeacherPeriodLimit = -11,
    kCodeProgress = -12,
    kCodeAmPm = -13,
    kCodeConcentrate = -14,
    kCodeDisperse = -15,
    kCodeClassBusy = -16,
    kCodeTeacherBusy = -17,
    kCodeRoomFull = -18,
};

// The reason text of a code ("" for kSlotOk).
std::string_view SlotReason(int code);

// The full rule check. ownDay/ownPeriod: the slot the lesson holds now when
// it is being moved (0 when it is not placed): its own day and period are not
// counted against the daily and per-period maxima.
int CheckSlot(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, int minGrade, int day, int period,
              std::string_view& reason, bool checkClassCell, bool checkTeacherCell, int ownDay = 0, int ownPeriod = 0,
              const RuleContext& context = {});

// The scheduler's check: the same rules, with the lesson's own text always
// tested, no own-slot exemptions, no teacher maxima for a half-hour course,
// the room capacity before the cell tests, and a half-hour course allowed
// beside its teacher's lesson of the complementary week.
bool CanArrange(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, int minGrade, int day, int period,
                std::string_view& reason, bool checkCells, const RuleContext& context = {});

// CanArrange with the cells tested and the default context, for every slot
// of the first `days` days and `periods` periods: the same answers, with what
// the rules count per day or per period counted once.
struct ArrangeableWeek {
    std::array<std::array<bool, kGridCols>, kGridRows> at{};
};
ArrangeableWeek ArrangeableSlots(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, int minGrade,
                                 int days, int periods);

// The check for each class of a merged group: the class cell may be taken
// (merged moves are swaps). Reasons name the class, teacher, course and slot.
int CheckMoveTarget(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, int day, int period,
                    std::string& reason);

// Whether the cell holds exactly teacher ":" course.
bool IsLessonText(std::string_view cell, std::string_view teacher, std::string_view course);
// The placement grade of the entry at the slot; periods beyond the course
// grid count as never.
int SlotGradeAt(const CourseHours& entry, int day, int period);

}  // namespace kestrin
