/*
 * Totals placed and pending lessons over every class and turns them, together with the conflict
 * check's clash count, into the status texts.
 */
#include "editing/run_outcome.h"

#include "common/text_format.h"
#include "model/cell_ops.h"
#include "reports/conflict_check.h"
#include "rules/counting.h"

namespace kestrin {

RunOutcome SummariseRun(const SchoolModel& m) {
    RunOutcome out;
    std::string where;
    for (const SchoolClass& c : m.classes) {
        const LessonTally lessons = TallyLessons(c);
        out.placed += lessons.placed;
        const int waiting = lessons.pending;
        if (waiting == 0) continue;
        out.pending += waiting;
        where += (where.empty() ? "" : "、") + c.name + std::to_string(waiting) + "节";
    }
    const ConflictReport report = CheckConflicts(m, false, nullptr);
    // Each "\r\n" in the clash report counts as one clash; searching on from at + 2 steps past the
    // pair just found.
    for (std::size_t at = report.clashes.find("\r\n"); at != std::string::npos;
         at = report.clashes.find("\r\n", at + 2))
        ++out.clashes;
    out.statusLine = Format("排课结束：已排%d节，待排%d节，冲突%d处", out.placed, out.pending, out.clashes);
    if (out.pending > 0)
        out.pendingMessage = Format(
            "还有%d节课没有排入课表（%s），它们在“班级课表”页面右侧的“待排课”列中。可以点击“待排课自动放入”，"
            "或者先点击一节待排课，再点击课表中以“可调”颜色显示的节次，把它调入课表。",
            out.pending, where.c_str());
    return out;
}

std::string LessonCountLine(const SchoolModel& m) {
    int placed = 0, pending = 0;
    for (const SchoolClass& c : m.classes) {
        const LessonTally lessons = TallyLessons(c);
        placed += lessons.placed;
        pending += lessons.pending;
    }
    // With no lessons at all, the status bar gets "".
    if (placed + pending == 0) return {};
    return Format("课表：已排%d节，待排%d节", placed, pending);
}

}  // namespace kestrin
