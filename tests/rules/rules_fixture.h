// A small school for the placement rules: 初一 with two classes; 王芳 teaches
// 语文 in both, 李强 数学 in both, 周杰 音乐(单周) and 吴敏 美术(双周) in
// class 1. The lesson under test is 初一(1)班's 语文 at Tuesday period 3.
#pragma once

#include "model/cell_ops.h"
#include "support/school_builder.h"

namespace kestrin::testing {

inline SchoolModel RulesSchool() {
    return SchoolBuilder()
        .grade("初一", 2)
        .course("初一", "语文", 5)
        .course("初一", "数学", 5)
        .entry("初一(1)班", "音乐(单周)", 0.5, 0)
        .entry("初一(1)班", "美术(双周)", 0.5, 0)
        .teach("初一(1)班", "语文", "王芳")
        .teach("初一(2)班", "语文", "王芳")
        .teach("初一(1)班", "数学", "李强")
        .teach("初一(2)班", "数学", "李强")
        .teach("初一(1)班", "音乐(单周)", "周杰")
        .teach("初一(1)班", "美术(双周)", "吴敏")
        .build();
}

struct RulesRefs {
    SchoolModel& m;
    SchoolClass& c1;
    SchoolClass& c2;
    CourseHours& chinese;  // 初一(1)班 语文
    Teacher& wang;         // 王芳
    Teacher& li;           // 李强
};

inline RulesRefs Refs(SchoolModel& m) {
    SchoolClass& c1 = *m.FindClass("初一(1)班");
    return {
        m, c1, *m.FindClass("初一(2)班"), *FindCourseHours(c1, "语文"), *m.FindTeacher("王芳"), *m.FindTeacher("李强")};
}

}  // namespace kestrin::testing
