// What the timetables must satisfy after every edit, whatever made them:
// every class course holds exactly its weekly lessons between timetable and
// pending area; class and teacher timetables agree; no lesson stands on a
// slot the user blocked; fixed lessons stand in the timetable; and the slot
// marks say what the conditions say (a timetable edit never sets or clears
// a user's block). Each finding is one line naming the class, teacher,
// course or slot.
#pragma once

#include "model/school_model.h"
#include "rules/counting.h"

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace kestrin {

// The class courses holding more lessons (timetable and pending area) than
// their weekly hours, one line each naming the class, the course and how many over.
std::vector<std::string> SurplusLessons(const SchoolModel& m);

// The slots the user blocked (slot mark 0), of classes and teachers, as the
// conditions stood when the picture was taken.
struct SlotConditions {
    enum class Owner { Class, Teacher };
    std::set<std::tuple<Owner, std::string, int, int>> blocked;
};
SlotConditions CaptureSlotConditions(const SchoolModel& m);

// Every broken rule, one line each; empty when all hold. With `conditions`
// the blocks are compared with the ones captured before the edits. Without
// `countMissing` a course short of lessons is not named (a project not yet
// scheduled lacks them all); a surplus always is.
std::vector<std::string> CheckInvariants(const SchoolModel& m, const SlotConditions* conditions = nullptr,
                                         bool countMissing = true);

}  // namespace kestrin
