#include "scheduler/completion_start.h"

namespace kestrin {

namespace {

// Places the lesson at the slot if it keeps every rule there.
bool placeFitting(TimetableView& v, int id, int day, int period) {
    const ViewLesson& l = v.lessons[id];
    if (v.classAt(l.cls, day, period) != kSlotFreeOfLessons ||
        v.teacherAt(l.teacher, day, period) != kSlotFreeOfLessons)
        return false;
    std::string_view reason;
    if (!v.fits(id, day, period, reason)) return false;
    v.place(id, day, period);
    return true;
}

// Sends back to the pending area every lesson of the start that no longer
// keeps the rules once its neighbours stand, until all that stay do.
void dropLessonsThatFail(TimetableView& v, std::vector<int>& placed) {
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (int& id : placed) {
            if (id < 0) continue;
            const ViewLesson& l = v.lessons[id];
            if (v.stands(id) && v.dayKeepsConcentration(l.cls, *l.entry, l.day)) continue;
            v.remove(id);
            id = -1;
            dropped = true;
        }
    }
}

}  // namespace

bool StartFromSolverTimetable(TimetableView& v, const FloorProblem& problem, const std::vector<double>& values) {
    const std::size_t mark = v.mark();
    for (const FloorProblem::Group& g : problem.groups)
        for (const int id : g.lessons)
            if (v.lessons[id].day != 0) v.remove(id);
    std::vector<std::size_t> nextOfGroup(problem.groups.size(), 0);
    std::vector<int> placed;
    for (std::size_t k = 0; k < values.size() && k < problem.columns.size(); ++k) {
        if (values[k] < 0.5) continue;
        const FloorProblem::Column& col = problem.columns[k];
        const FloorProblem::Group& g = problem.groups[col.group];
        std::size_t& next = nextOfGroup[col.group];
        if (next >= g.lessons.size()) continue;
        const int id = g.lessons[next];
        if (placeFitting(v, id, col.day, col.period)) {
            ++next;
            placed.push_back(id);
        }
    }
    dropLessonsThatFail(v, placed);
    if (v.overfullClasses() == 0) return true;
    v.rollback(mark);
    return false;
}

}  // namespace kestrin
