/*
 * Builds a two-class 初一 school with one lesson per class, gives both teachers fixed access codes
 * and publishes it with a fixed time, so each call yields the same publication.
 */
#include "support/small_publication.h"

#include "support/school_builder.h"

namespace kestrin::testing {

// The course names only 初一(1)班's subject; 初一(2)班 always has 英语.
Publication SmallPublication(const std::string& course) {
    SchoolModel m = SchoolBuilder()
                        .calendar(5, 0, 4, 3, 0)
                        .grade("初一", 2)
                        .course("初一", course, 5)
                        .course("初一", "英语", 4)
                        .teach("初一(1)班", course, "王芳")
                        .teach("初一(2)班", "英语", "李雷")
                        .lesson("初一(1)班", 1, 1, course)
                        .lesson("初一(2)班", 3, 2, "英语")
                        .build();
    m.info.schoolName = "砚川第一中学";
    m.FindTeacher("王芳")->accessCode = "123456";
    m.FindTeacher("李雷")->accessCode = "654321";
    return BuildPublication(m, "2026-12-14 08:00");
}

}  // namespace kestrin::testing
