/*
 * Builds a SchoolModel step by step for tests, and every setter returns the builder so that calls
 * can be chained. The calendar has to come before grades, because grade() copies the current days
 * and periods into each grade's day table. course() and teach() fill class entries that lesson()
 * and fixedLesson() then place. Each placement writes the class cell, the teacher's cell and the
 * entry's counters by hand. Any name that cannot be found throws invalid_argument. build() fills
 * in the default rules and returns a copy, while model() gives access to the model being built.
 */
#include "support/school_builder.h"

#include "model/cell_ops.h"
#include "scheduler/default_rules.h"

#include <stdexcept>

namespace kestrin::testing {

// The default week is 5 days of 0 early, 4 morning, 3 afternoon and 0 evening periods, which makes
// 7 periods a day.
SchoolBuilder::SchoolBuilder() { calendar(5, 0, 4, 3, 0); }

SchoolBuilder& SchoolBuilder::calendar(int days, int early, int morning, int afternoon, int evening) {
    m_.SetCalendar(days, early, morning, afternoon, evening);
    return *this;
}

SchoolBuilder& SchoolBuilder::grade(const std::string& name, int classCount) {
    const Expected<Grade*> added = m_.AddGrade(name, classCount);
    if (!added) throw std::invalid_argument("grade refused: " + added.reason());
    Grade& g = **added;
    // Days inside the week get all of the day's periods and the days after it get 0; with the
    // default calendar, days 1 to 5 get 7 and the rest get 0.
    for (int d = 1; d <= kMaxDays; ++d) g.dayPeriods[d] = d <= m_.info.daysPerWeek ? m_.info.periodsPerDay : 0;
    m_.CreateClassesOfGrade(g);
    return *this;
}

SchoolClass& SchoolBuilder::cls(const std::string& name) {
    SchoolClass* c = m_.FindClass(name);
    if (!c) throw std::invalid_argument("no class " + name);
    return *c;
}

CourseHours& SchoolBuilder::entryOf(SchoolClass& c, const std::string& course) {
    CourseHours* e = FindCourseHours(c, course);
    if (!e) throw std::invalid_argument("no course " + course + " in " + c.name);
    return *e;
}

SchoolBuilder& SchoolBuilder::course(const std::string& grade, const std::string& course, float weeklyHours, int isMain,
                                     int capacity) {
    Grade* g = m_.FindGrade(grade);
    if (!g) throw std::invalid_argument("no grade " + grade);
    AddCatalogueCourse(*g, course, weeklyHours, isMain, capacity);
    for (auto& c : m_.classes)
        if (c.gradeName == grade) entry(c.name, course, weeklyHours, isMain);
    return *this;
}

SchoolBuilder& SchoolBuilder::entry(const std::string& className, const std::string& course, float weeklyHours,
                                    int isMain) {
    CourseHours e;
    e.course = course;
    e.weeklyHours = weeklyHours;
    e.isMain = isMain;
    AddClassEntry(cls(className), std::move(e));
    return *this;
}

SchoolBuilder& SchoolBuilder::hours(const std::string& className, const std::string& course, float eveningHours,
                                    float earlyHours) {
    CourseHours& e = entryOf(cls(className), course);
    e.eveningHours = eveningHours;
    e.earlyHours = earlyHours;
    return *this;
}

SchoolBuilder& SchoolBuilder::teacher(const std::string& name, const std::string& group) {
    (void)m_.AddTeacher("001", name, m_.defaultAccessCode, group, 0);  // a teacher named twice is one teacher
    return *this;
}

SchoolBuilder& SchoolBuilder::teach(const std::string& className, const std::string& course,
                                    const std::string& teacherName) {
    // Adds the teacher first if needed, so that lesson() can find them and fill in their cell.
    if (!m_.FindTeacher(teacherName)) teacher(teacherName);
    entryOf(cls(className), course).teacher = teacherName;
    return *this;
}

SchoolBuilder& SchoolBuilder::lesson(const std::string& className, int day, int period, const std::string& course) {
    SchoolClass& c = cls(className);
    CourseHours& e = entryOf(c, course);
    // The class cell holds "teacher:course" and the teacher's cell holds "class:course"; an entry
    // without a teacher gets only the class cell.
    c.timetable.put(day, period, e.teacher + ":" + course);
    if (Teacher* t = m_.FindTeacher(e.teacher)) t->timetable.put(day, period, c.name + ":" + course);
    const SchoolInfo& i = m_.info;
    // Only the counter for the segment the period falls in goes up, so early and evening lessons
    // count apart from day-time ones.
    if (i.isEarlyPeriod(period))
        e.earlyPlaced += 1;
    else if (i.isEveningPeriod(period))
        e.eveningPlaced += 1;
    else
        e.placed += 1;
    return *this;
}

SchoolBuilder& SchoolBuilder::fixedLesson(const std::string& className, int day, int period,
                                          const std::string& course) {
    SchoolClass& c = cls(className);
    CourseHours& e = entryOf(c, course);
    const std::string text = e.teacher + ":" + course;
    c.timetable.put(day, period, text);
    c.fixedLessons.put(day, period, text);
    // Both the class and the teacher slots are marked fixed, and the fixed-lesson table holds the
    // same text as the timetable.
    c.slotState.at(day, period) = kSlotFixed;
    if (Teacher* t = m_.FindTeacher(e.teacher)) {
        t->timetable.put(day, period, c.name + ":" + course);
        t->slotState.at(day, period) = kSlotFixed;
    }
    // A fixed lesson always counts toward placed, whatever segment its period is in.
    e.placed += 1;
    return *this;
}

SchoolBuilder& SchoolBuilder::pending(const std::string& className, const std::string& text) {
    // Adding to a class's pending area can fail when the area is full; the builder turns that into
    // an exception.
    if (!AddPending(cls(className), text)) throw std::invalid_argument("pending area full");
    return *this;
}

SchoolBuilder& SchoolBuilder::blockClass(const std::string& className, int day, int period) {
    cls(className).slotState.at(day, period) = kSlotBlocked;
    return *this;
}

SchoolBuilder& SchoolBuilder::blockTeacher(const std::string& teacherName, int day, int period) {
    if (!m_.FindTeacher(teacherName)) teacher(teacherName);
    // Makes sure the teacher exists before marking the slot, because a blocked teacher may never
    // be given a course.
    m_.FindTeacher(teacherName)->slotState.at(day, period) = kSlotBlocked;
    return *this;
}

SchoolModel SchoolBuilder::build() {
    // The defaults are generated only here, so entries added earlier are all covered; the builder
    // keeps its own model after the copy is returned.
    GenerateAllClassDefaults(m_);
    return m_;
}

}  // namespace kestrin::testing
