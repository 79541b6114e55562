// Builds a school in a few lines, so that a test shows its fixture:
//
//   SchoolModel m = SchoolBuilder()
//       .calendar(5, 0, 4, 3, 0)
//       .grade("初一", 2)
//       .course("初一", "语文", 5)           // every class of the grade
//       .teach("初一(1)班", "语文", "王芳")
//       .lesson("初一(1)班", 1, 1, "语文")   // class and teacher cell
//       .build();
#pragma once

#include "model/school_model.h"

#include <string>

namespace kestrin::testing {

class SchoolBuilder {
public:
    SchoolBuilder();

    // Days per week and the four segment counts; periods per day is their sum.
    SchoolBuilder& calendar(int days, int early, int morning, int afternoon, int evening);
    // A grade with its classes "grade(n)班".
    SchoolBuilder& grade(const std::string& name, int classCount);
    // A catalogue course of the grade, and an entry in every class of it.
    SchoolBuilder& course(const std::string& grade, const std::string& course, float weeklyHours, int isMain = 1,
                          int capacity = 0);
    // An entry of one class only.
    SchoolBuilder& entry(const std::string& className, const std::string& course, float weeklyHours, int isMain = 1);
    SchoolBuilder& hours(const std::string& className, const std::string& course, float eveningHours, float earlyHours);
    SchoolBuilder& teacher(const std::string& name, const std::string& group = "");
    // The teacher gives the course in the class (the teacher is added if new).
    SchoolBuilder& teach(const std::string& className, const std::string& course, const std::string& teacher);
    // The course's lesson in the class at (day, period): class cell, teacher
    // cell and the entry's placed counter.
    SchoolBuilder& lesson(const std::string& className, int day, int period, const std::string& course);
    // A fixed lesson: like lesson(), plus the fixed-lesson cell and slot marks.
    SchoolBuilder& fixedLesson(const std::string& className, int day, int period, const std::string& course);
    SchoolBuilder& pending(const std::string& className, const std::string& text);
    SchoolBuilder& blockClass(const std::string& className, int day, int period);
    SchoolBuilder& blockTeacher(const std::string& teacher, int day, int period);

    // Default placement grades and course maxima for every class, then the model.
    SchoolModel build();
    SchoolModel& model() { return m_; }

private:
    SchoolClass& cls(const std::string& name);
    CourseHours& entryOf(SchoolClass& c, const std::string& course);
    SchoolModel m_;
};

}  // namespace kestrin::testing
