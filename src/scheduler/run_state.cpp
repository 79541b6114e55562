/*
 * Holds the helpers of a run's shared state. RunWeekOf fits the school's week into the grid
 * limits. TeacherEntryIndex builds a teacher-to-entries map on its first call. The run seeds its
 * generator, routes pending texts and keeps a per-class count of lessons that found no pending
 * slot.
 */
#include "scheduler/run_state.h"

#include "model/cell_ops.h"

#include <algorithm>

namespace kestrin {

RunWeek RunWeekOf(const SchoolInfo& info) {
    RunWeek w;
    // For example, 9 days become kMaxDays, while 0 days keep the default of 5.
    if (info.daysPerWeek > 0) w.days = std::min(info.daysPerWeek, kMaxDays);
    if (info.periodsPerDay > 0) w.periods = std::min(info.periodsPerDay, kMaxPeriods);
    return w;
}

const std::vector<const CourseHours*>& TeacherEntryIndex::of(const SchoolModel& m, std::string_view teacher) {
    // The index is built once, so teachers or entries added to the model later are not seen. The
    // stored pointers rely on entries keeping their addresses.
    if (!built_) {
        for (const SchoolClass& c : m.classes)
            c.forEachEntry([&](const CourseHours& e) {
                if (!e.teacher.empty()) entries_[e.teacher].push_back(&e);
            });
        built_ = true;
    }
    // A static empty list gives unknown teachers a reference that stays valid.
    static const std::vector<const CourseHours*> kNone;
    const auto it = entries_.find(std::string(teacher));
    return it == entries_.end() ? kNone : it->second;
}

void SchedulingRun::reseed() {
    // Without an injected seed, the clock's seconds are cut to 32 bits, so two runs started in the
    // same second draw the same sequence.
    random.seed(settings.seed ? *settings.seed : static_cast<std::uint32_t>(clock.seconds()));
}

bool SchedulingRun::addPending(SchoolClass& c, std::string text) {
    if (AddPending(c, std::move(text))) return true;
    // Classes are matched by address, so each class has at most one counter in `lost`.
    auto it = std::find_if(lost.begin(), lost.end(), [&](const LostLessons& l) { return l.schoolClass == &c; });
    if (it == lost.end()) it = lost.insert(lost.end(), LostLessons{&c, 0});
    ++it->count;
    return false;
}

int SchedulingRun::lostOf(const SchoolClass& c) const {
    for (const LostLessons& l : lost)
        if (l.schoolClass == &c) return l.count;
    return 0;
}

}  // namespace kestrin
