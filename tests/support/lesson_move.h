// A move made as a user makes it in the class view: the first lesson of the
// shown class (from period `firstPeriod` on) that has a target asking
// nothing, clicked, then that target clicked.
#pragma once

#include "editing/class_edit_session.h"

namespace kestrin::testing {

inline bool MoveOneLesson(ClassEditSession& s, const SchoolInfo& info, int firstPeriod = 1) {
    for (int d = 1; d <= info.daysPerWeek; ++d)
        for (int p = firstPeriod; p <= info.periodsPerDay; ++p) {
            if (s.cellText(EditCell::slot(d, p)).empty() || s.click(d, p) != ClickOutcome::Selected) continue;
            for (int d2 = 1; d2 <= info.daysPerWeek; ++d2)
                for (int p2 = 1; p2 <= info.periodsPerDay; ++p2)
                    if (s.isTarget(EditCell::slot(d2, p2)) && !s.asksAt(EditCell::slot(d2, p2)))
                        return s.click(d2, p2) == ClickOutcome::Changed;
            s.cancel();
        }
    return false;
}

}  // namespace kestrin::testing
