// The small school of the editing tests: two classes of 初一, seven
// day-time periods on five days.
//   初一(1)班: 王芳 语文 (1,1), 张伟 数学 (1,2), 李娜 英语 (2,1)
//   初一(2)班: 张伟 数学 (1,3), 赵强 语文 (3,3)
#pragma once

#include "rules/exchange_fixture.h"
#include "support/school_builder.h"

namespace kestrin::testing {

inline SchoolBuilder TwoClassSchoolBuilder() {
    SchoolBuilder b;
    b.calendar(5, 0, 4, 3, 0)
        .grade("初一", 2)
        .course("初一", "语文", 5)
        .course("初一", "数学", 5)
        .course("初一", "英语", 4)
        .teach("初一(1)班", "语文", "王芳")
        .teach("初一(1)班", "数学", "张伟")
        .teach("初一(1)班", "英语", "李娜")
        .teach("初一(2)班", "语文", "赵强")
        .teach("初一(2)班", "数学", "张伟")
        .teach("初一(2)班", "英语", "李娜")
        .lesson("初一(1)班", 1, 1, "语文")
        .lesson("初一(1)班", 1, 2, "数学")
        .lesson("初一(1)班", 2, 1, "英语")
        .lesson("初一(2)班", 1, 3, "数学")
        .lesson("初一(2)班", 3, 3, "语文");
    return b;
}

// The school built with grades and maxima open, so that a case's own cells
// and settings decide what may move.
inline SchoolModel OpenedSchool(SchoolBuilder b) {
    SchoolModel m = b.build();
    OpenAllRules(m);
    return m;
}

}  // namespace kestrin::testing
