// Proving that the two views of one timetable agree: every lesson of a class
// stands in its teacher's timetable at the same slot naming that class, and
// the reverse; and that every synchronised course group was placed at the
// same slots in all of its classes.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <array>
#include <string>
#include <vector>

namespace kestrin {

enum class ConflictResult : int { Clashes = -1, SyncFailed = 0, NoConflicts = 1 };
inline constexpr ConflictResult kClashes = ConflictResult::Clashes;
inline constexpr ConflictResult kSyncFailed = ConflictResult::SyncFailed;
inline constexpr ConflictResult kNoConflicts = ConflictResult::NoConflicts;

struct ConflictReport {
    ConflictResult result = kNoConflicts;
    std::string clashes;     // one line per clash, each ending in "\r\n"
    std::string syncReport;  // one line per slot a synchronised class lacks
    // Teacher cells holding two odd-week or two even-week lessons.
    std::vector<std::string> doubledWeekMarkers;
};

// Verbose: every finding is shown through the prompter, as the user's own
// check does ("没有检测到课表冲突" when the cross-check is clean). Silent (the
// check after loading, after a run, after bulk edits): nothing is shown; the
// caller gets the result and the texts. `prompter` may be null when silent.
ConflictReport CheckConflicts(const SchoolModel& m, bool verbose, Prompter* prompter);

struct SlotList {
    static constexpr int kCapacity = 35;
    struct Slot {
        int day = 0;
        int period = 0;
    };
    std::array<Slot, kCapacity> slots{};
    int count = 0;
    bool contains(int day, int period) const;
};

// A slot at which a class of a synchronised group holds its course while the
// group's first class does not.
struct SyncFailure {
    std::string className;
    std::string course;
    int day = 0;
    int period = 0;
};
// Every such slot, group by group (rows with their first two classes and
// courses filled; classes 3..5 as far as they exist with the course).
std::vector<SyncFailure> FindSyncFailures(const SchoolModel& m);

// The day-time slots at which the class holds exactly this entry's lesson
// (teacher ":" course); at most 35.
SlotList FindCourseSlots(const SchoolInfo& info, const CourseHours& entry, const SchoolClass& c);

}  // namespace kestrin
