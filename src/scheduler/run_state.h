// What one scheduling run carries from phase to phase: the model, the
// candidate grid every slot search fills, the run's own random generator,
// the stop request, and the lessons the pending area could not take.
#pragma once

#include "common/clock.h"
#include "common/prompter.h"
#include "model/school_model.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestrin {

// The C library's linear congruential generator: state × 214013 + 2531011,
// results 0..32767 from bits 16..30. A new run starts at state 1.
class RunRandom {
public:
    void seed(std::uint32_t s) { state_ = s; }
    int next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7fffu);
    }
    std::uint32_t state() const { return state_; }

private:
    std::uint32_t state_ = 1;
};

// Flags for day 1..7 × period 1..15 and how many are set.
class CandidateGrid {
public:
    void clear() {
        for (auto& row : flags_) row.fill(false);
        count_ = 0;
    }
    void set(int day, int period) {
        if (!flags_[day][period]) {
            flags_[day][period] = true;
            ++count_;
        }
    }
    bool at(int day, int period) const { return flags_[day][period]; }
    int count() const { return count_; }

private:
    std::array<std::array<bool, kGridCols>, kGridRows> flags_{};
    int count_ = 0;
};

// The days and periods a run walks: a day count or a period count that is
// not positive counts as 5 days or 7 periods.
struct RunWeek {
    int days = 5;
    int periods = 7;
};
RunWeek RunWeekOf(const SchoolInfo& info);

// Choices the user makes for one run (none of them is saved).
struct SchedulingSettings {
    // Used in place of the clock's seconds at every seeding of the generator.
    std::optional<std::uint32_t> seed;
    // "课程排不下去时允许忽略最大排课次数限制": the final pending rounds may
    // pass over the course and teacher maxima.
    bool ignoreMaximaWhenStuck = true;
    // Folder or address of the help pages that ship with the program.
    std::string helpBase = "docs/help";
};

// The course entries of every teacher, in model order (classes, then main
// before minor entries). Entries keep their teacher and their address for
// the whole run, so the index is built once, on first use.
class TeacherEntryIndex {
public:
    const std::vector<const CourseHours*>& of(const SchoolModel& m, std::string_view teacher);

private:
    bool built_ = false;
    std::unordered_map<std::string, std::vector<const CourseHours*>> entries_;
};

// Lessons of one class that found no room in its pending area.
struct LostLessons {
    const SchoolClass* schoolClass = nullptr;
    int count = 0;
};

struct SchedulingRun {
    SchedulingRun(SchoolModel& m, Prompter& p, const Clock& c, SchedulingSettings s = {}, std::stop_token st = {})
        : model(m), prompter(p), clock(c), settings(std::move(s)), stop(std::move(st)) {}

    SchoolModel& model;
    Prompter& prompter;
    const Clock& clock;
    SchedulingSettings settings;
    std::stop_token stop;
    CandidateGrid grid;
    RunRandom random;
    std::vector<LostLessons> lost;
    TeacherEntryIndex teacherEntries;
    // Findings of the phases for the run's message list.
    std::vector<std::string> notes;

    // Seeds the generator from the clock, or from the injected seed.
    void reseed();
    bool stopRequested() const { return stop.stop_requested(); }
    // Puts a lesson into the class's pending area; a lesson that finds no
    // free slot is counted as lost for the class. False when lost.
    bool addPending(SchoolClass& c, std::string text);
    // Lessons of the class lost so far.
    int lostOf(const SchoolClass& c) const;
};

}  // namespace kestrin
