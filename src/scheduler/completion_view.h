// The timetable as the completion pass sees it: every plain lesson of the
// school with an id, which of them the pass may move, and who occupies each
// class and teacher slot. Placing and removing a lesson writes the class and
// teacher cells of the model at once and records the step in a journal, so
// that any stretch of the search can be rolled back.
#pragma once

#include "model/school_model.h"
#include "scheduler/completion_rules.h"

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kestrin {

inline constexpr int kSlotFreeOfLessons = -1;
// A slot taken by something the pass never moves (a fixed, merged,
// synchronised or odd/even lesson, a locked teacher's lesson, a double).
inline constexpr int kSlotHeld = -2;

struct ViewLesson {
    int cls = 0;      // index into classes
    int teacher = 0;  // index into teachers
    CourseHours* entry = nullptr;
    int day = 0;  // 0 while pending
    int period = 0;
    int firstPeriod = 0;  // the band the lesson belongs to (day-time, early or evening)
    int lastPeriod = 0;
    bool movable = false;
    bool mustStand = false;  // held to the rules after every change near it (moved lessons always are)
    Relaxation relaxed = Relaxation::None;
    int startDay = 0;  // where the lesson stood when the pass began
    int startPeriod = 0;
    int pendingSlot = 0;  // its pending slot when it began in the pending area
};

class TimetableView {
public:
    TimetableView(SchoolModel& m, const CompletionRules& rules);

    SchoolModel& model() { return m_; }
    const SchoolModel& model() const { return m_; }
    const CompletionRules& rules() const { return rules_; }
    std::vector<SchoolClass*> classes;
    std::vector<Teacher*> teachers;
    std::vector<ViewLesson> lessons;
    // Per teacher: the teachers whose exclusion names it.
    std::vector<std::vector<const Teacher*>> excluders;

    int classAt(int cls, int day, int period) const { return classOcc_[index(cls, day, period)]; }
    int teacherAt(int t, int day, int period) const { return teacherOcc_[index(t, day, period)]; }
    SchoolClass& classOf(const ViewLesson& l) { return *classes[l.cls]; }
    Teacher& teacherOf(const ViewLesson& l) { return *teachers[l.teacher]; }

    // Writes the lesson into its class and teacher cells (both empty); it
    // stands there under the rules relaxed as far as `level`.
    void place(int id, int day, int period, Relaxation level = Relaxation::None);
    // Takes the placed lesson out of both cells; it is pending afterwards.
    void remove(int id);

    // Whether the lesson fits at (day, period) under the rules relaxed as
    // far as `level`; the lesson is pending and both cells there are empty.
    bool fits(int id, int day, int period, std::string_view& reason, Relaxation level = Relaxation::None);
    // Whether the placed lesson still fits where it stands.
    bool stands(int id);
    // Whether the lessons of the course in the class on the day keep the
    // concentration rule (every one beside the day's first other lesson).
    bool dayKeepsConcentration(int cls, const CourseHours& entry, int day) const;

    int pendingCount() const { return pendingCount_; }
    // Placed lessons that stand under relaxed rules.
    int relaxedCount() const { return relaxedCount_; }
    // Classes whose pending area would overflow (more than its 34 slots).
    int overfullClasses() const { return overfull_; }
    std::size_t mark() const { return journal_.size(); }
    void rollback(std::size_t mark);

    // Class cells and teacher cells the pass has touched, with their texts
    // when it began: {owner index, day, period} → text.
    using CellKey = std::pair<int, int>;  // owner, day * 16 + period
    const std::map<CellKey, std::string>& classCellsBefore() const { return classBefore_; }
    const std::map<CellKey, std::string>& teacherCellsBefore() const { return teacherBefore_; }

    // One placement or removal, in the order the search made them.
    struct Step {
        int id;
        int fromDay, fromPeriod;  // 0: was pending
        int toDay, toPeriod;      // 0: went pending
        bool mustStandBefore;
        Relaxation relaxedBefore;
    };
    const std::vector<Step>& journal() const { return journal_; }

private:
    std::size_t index(int owner, int day, int period) const {
        return (static_cast<std::size_t>(owner) * kGridRows + day) * kGridCols + period;
    }
    void build();
    void addPlacedLesson(int cls, int day, int period);
    void addPendingLessons(int cls);
    void write(int id, int day, int period);
    void erase(int id);
    void rememberCells(const ViewLesson& l, int day, int period);
    void countPending(int cls, int delta);
    int teacherIndex(std::string_view name) const;  // -1 when unknown

    SchoolModel& m_;
    CompletionRules rules_;
    std::unordered_map<std::string, int> teacherIndex_;
    std::vector<int> classOcc_;
    std::vector<int> teacherOcc_;
    std::vector<int> classPending_;  // pending lessons per class, all texts counted
    int pendingCount_ = 0;
    int relaxedCount_ = 0;
    int overfull_ = 0;
    std::vector<Step> journal_;
    std::vector<char> classRemembered_;  // per cell: in classBefore_ already
    std::vector<char> teacherRemembered_;
    std::map<CellKey, std::string> classBefore_;
    std::map<CellKey, std::string> teacherBefore_;
};

}  // namespace kestrin
