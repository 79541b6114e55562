// One school day of four periods and three classes of 初一: 王芳 teaches
// 语文, 李强 数学 and 赵敏 英语 in every class. Grades and maxima are opened
// wide, so that a test's own cells and blocks decide what may move.
#pragma once

#include "model/school_model.h"
#include "support/school_builder.h"

namespace kestrin::testing {

inline SchoolBuilder ExchangeSchoolBuilder() {
    SchoolBuilder b;
    b.calendar(1, 0, 4, 0, 0)
        .grade("初一", 3)
        .course("初一", "语文", 5)
        .course("初一", "数学", 5)
        .course("初一", "英语", 5);
    for (const char* c : {"初一(1)班", "初一(2)班", "初一(3)班"})
        b.teach(c, "语文", "王芳").teach(c, "数学", "李强").teach(c, "英语", "赵敏");
    return b;
}

// Every course fits everywhere and no maximum or spread rule interferes.
inline void OpenAllRules(SchoolModel& m) {
    m.options.concentrateMode = ConcentrateMode::PreferTogether;
    for (auto& c : m.classes)
        c.forEachEntry([](CourseHours& e) {
            e.slotGrade.fill(kGradeGood);
            e.maxPerDay.fill(kMaxUsablePeriods);
            e.maxPerPeriod.fill(kMaxUsablePeriods);
        });
    for (auto& t : m.teachers) {
        t.maxPerDay.fill(kMaxUsablePeriods);
        t.maxPerPeriod.fill(kMaxUsablePeriods);
    }
}

inline SchoolModel Built(SchoolBuilder& b) {
    SchoolModel m = b.build();
    OpenAllRules(m);
    return m;
}

}  // namespace kestrin::testing
