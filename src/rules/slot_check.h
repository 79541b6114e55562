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

// The verdicts of the rule checks, in the order the rules are tested. The
// numbers are the codes the user sees (`why`): a pass is 1, a refusal 0 or
// below.
enum class SlotCode : int {
    Ok = 1,
    NoTeacher = 0,
    SameLesson = -2,
    ExcludedTeacherBusy = -3,
    ClassBlocked = -4,
    TeacherBlocked = -5,
    CourseNever = -6,
    GradeTooLow = -7,
    CourseDayLimit = -8,
    CoursePeriodLimit = -9,
    TeacherDayLimit = -10,
    TeacherPeriodLimit = -11,
    Progress = -12,
    AmPm = -13,
    Concentrate = -14,
    Disperse = -15,
    ClassBusy = -16,
    TeacherBusy = -17,
    RoomFull = -18,
};

// The number shown for a code.
constexpr int CodeNumber(SlotCode code) { return static_cast<int>(code); }

// The reason text of a code ("" for SlotCode::Ok).
std::string_view SlotReason(SlotCode code);

// A verdict with its reason; the reason is a fixed text (nothing allocated).
struct SlotVerdict {
    SlotCode code = SlotCode::Ok;
    std::string_view reason;

    bool ok() const { return code == SlotCode::Ok; }
};

// One lesson (a class's course entry) asked about at one slot.
struct CheckSlotQuery {
    const SchoolClass& schoolClass;
    const CourseHours& entry;
    int day = 0;
    int period = 0;
    // The lowest placement grade the slot may have.
    int minGrade = 0;
    // The class cell must be free (and must not hold this very lesson).
    bool testClassCell = false;
    // The teacher's cell must be free.
    bool testTeacherCell = false;
    // The slot the lesson holds now when it is being moved (0 when it is not
    // placed): its own day and period are not counted against the daily and
    // per-period maxima.
    int ownDay = 0;
    int ownPeriod = 0;
    RuleContext context{};
};

// The full rule check.
SlotVerdict CheckSlot(const SchoolModel& m, const CheckSlotQuery& query);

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

// A merged-class move verdict; its reason names the class, teacher, course
// and slot.
struct MoveTargetVerdict {
    SlotCode code = SlotCode::Ok;
    std::string reason;

    bool ok() const { return code == SlotCode::Ok; }
};

// The check for each class of a merged group: the class cell may be taken
// (merged moves are swaps).
MoveTargetVerdict CheckMoveTarget(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, int day,
                                  int period);

// Whether the cell holds exactly teacher ":" course.
bool IsLessonText(std::string_view cell, std::string_view teacher, std::string_view course);
// The placement grade of the entry at the slot; periods beyond the course
// grid count as never.
int SlotGradeAt(const CourseHours& entry, int day, int period);

}  // namespace kestrin
